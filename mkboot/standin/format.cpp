// A FORMAT of the suite's own for trying mkboot in an emulator, which has none:
// it renews the file system of the floppy in A: or B: through the BIOS, as
// asked (/Q quick, /V:label), and says what it did.  It has no DOS of its own
// to put on the disk, so /S transfers nothing and says so.
#include "dos/file.h"
#include "dos/format.h"
#include "dos/process.h"
#include "dos/regs.h"
#include "dos/str.h"
#include "mkboot/standin/fat.h"

namespace {

constexpr u8 BIOS_READ = 0x02, BIOS_WRITE = 0x03;

// The DOS error that matches a BIOS disk status, for its words.
int dos_error(u8 status) {
    switch (status) {
    case 0x03: return -0x13;  // write-protected
    case 0x04: return -0x1B;  // sector not found
    case 0x80: return -0x15;  // not ready
    default: return -0x1F;    // general failure
    }
}

// One sector through INT 13h, tried three times with a reset between (a
// floppy drive's motor may still be starting); 0 or the BIOS status.
u8 sector_io(u8 op, u8 unit, const fat::Chs& at, u8* buf) {
    u8 status = 0;
    for (u8 tries = 0; tries < 3; ++tries) {
        Regs r;
        r.ah = op;
        r.al = 1;
        r.ch = u8(at.cylinder);
        r.cl = u8(at.sector | (at.cylinder >> 2 & 0xC0));
        r.dh = at.head;
        r.dl = unit;
        r.bx = u16(u32(buf));
        int13(r);
        if (!r.cf()) return 0;
        status = r.ah ? r.ah : 0xFF;
        Regs reset;
        reset.ah = 0x00;
        reset.dl = unit;
        int13(reset);
    }
    return status;
}

u8 sec[fat::SECTOR];

// Writes sectors first..first+count-1: the first from sec as it is, the rest
// cleared.  0 or the BIOS status.
u8 write_run(u8 unit, const fat::Layout& l, u32 first, u32 count) {
    for (u32 i = 0; i < count; ++i) {
        if (i == 1) memset(sec, 0, sizeof sec);
        if (u8 st = sector_io(BIOS_WRITE, unit, fat::chs(first + i, l), sec)) return st;
    }
    return 0;
}

// DOS writes out and forgets what it holds of the disk, before and after.
void disk_reset() {
    Regs r;
    r.ah = 0x0D;
    int21(r);
}

// The label's time and date in the directory's form, and a serial number
// made from them as DOS makes one.
void stamp(u16& time, u16& date, u32& serial) {
    Regs d, t;
    d.ah = 0x2A;
    int21(d);
    t.ah = 0x2C;
    int21(t);
    date = u16((d.cx - 1980) << 9 | d.dh << 5 | d.dl);
    time = u16(t.ch << 11 | t.cl << 5 | t.dh / 2);
    serial = (u32(u16(d.dx + t.dx)) << 16) | u16(d.cx + t.cx);
}

int fail(const char* what, char drive, u8 status) {
    dos::print("Cannot %s drive %c: (%s)\nFormat terminated.\n", what, drive, dos::error_text(dos_error(status)));
    return 4;
}

u8 format(u8 unit, const fat::Layout& l, const fat::Request& rq) {
    u16 time, date;
    u32 serial;
    stamp(time, date, serial);
    u8 st = 0;
    if (!rq.quick) {  // the whole data area cleared as well
        memset(sec, 0, sizeof sec);
        st = write_run(unit, l, l.data_start, l.total - l.data_start);
    }
    for (u16 f = 0; f < l.fats && !st; ++f) {
        fat::fat_first(sec, l);
        st = write_run(unit, l, l.fat_start + u32(f) * l.fat_sectors, l.fat_sectors);
    }
    if (!st) {
        fat::root_first(sec, rq.label, time, date);
        st = write_run(unit, l, l.root_start, l.root_sectors);
    }
    if (!st) st = sector_io(BIOS_READ, unit, fat::chs(0, l), sec);
    if (!st) {
        fat::renew_boot(sec, l, rq.label, serial);
        st = sector_io(BIOS_WRITE, unit, fat::chs(0, l), sec);
    }
    return st;
}

}  // namespace

int main() {
    char tail[128];
    dos::cmd_tail(tail);
    fat::Request rq;
    dos::print("FORMAT stand-in of the Korvex suite (no system files of its own)\n");
    if (const char* why = fat::parse(tail, rq)) {
        dos::print("%s:%s\nUse: FORMAT A: [/Q] [/S] [/V:label]\n", why, tail);
        return 4;
    }
    u8 unit = u8(rq.drive - 'A');
    disk_reset();
    fat::Layout l;
    // Sector 1 of track 0 holds the parameter block on any floppy format.
    if (u8 st = sector_io(BIOS_READ, unit, {0, 0, 1}, sec)) return fail("read", rq.drive, st);
    if (!fat::layout(sec, l)) {
        dos::print("Drive %c: holds no FAT format; this stand-in only renews an existing one.\n", rq.drive);
        return 4;
    }
    dos::print("%s of drive %c: (%lu KB)\n", rq.quick ? "Quick format" : "Format", rq.drive, l.total / 2);
    u8 st = format(unit, l, rq);
    disk_reset();
    if (st) return fail("write", rq.drive, st);
    dos::print("Format complete.\n");
    if (*rq.label) dos::print("Volume label is %s\n", rq.label);
    if (rq.system) dos::print("No system transferred: put your DOS's on the disk (SYS %c:).\n", rq.drive);
    return 0;
}
