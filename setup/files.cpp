// KRX.CFG read at start-up, KRX.CFG and KRX.BAT written on F3, both beside the
// program.
#include "dos/file.h"
#include "dos/regs.h"
#include "dos/str.h"
#include "dos/time.h"
#include "setup/config.h"
#include "setup/setup.h"

using textscr::Script;

namespace {

// KRX.CFG through a small buffer, so a file of any length is read to its end.
struct FileSrc : ByteSrc {
    int h;
    u8 buf[64];
    u8 n, i;
};
s16 file_get(ByteSrc* s) {
    FileSrc* f = static_cast<FileSrc*>(s);
    if (f->i == f->n) {
        int r = dos::read(f->h, f->buf, sizeof f->buf);
        if (r <= 0) return -1;
        f->n = u8(r), f->i = 0;
    }
    return f->buf[f->i++];
}

constexpr auto CREATE_MSG = Script<32>(0, 0, 0).text("Create KRX.BAT ...").end();
// 07h is written into the screen buffer as its glyph; it does not sound.
constexpr auto ERROR_MSG = Script<32>(0, 0, 0).text("\a   Disk ERROR !!  ").end();

void disk_error(u16 seconds) {
    show_win(ERROR_MSG.data());
    wait_s(seconds);
}

// Whether the drive of a path has a free cluster (INT 21h AH=36h): a file of
// ours takes one.  Some DOS's FAT code, writing to a full disk, puts the data
// where no cluster is, and the temporary file's entry outlives its removal.
bool room(const char* path) {
    Regs r;
    r.ah = 0x36;
    r.dl = u8(path[0] - 'A' + 1);
    int21(r);
    return r.ax == 0xFFFF || r.bx != 0;  // an unknown drive: let the create say so
}

// Writes one file's text whole, or leaves the old file as it was: the text goes
// into a file beside it (KRX.CF$, KRX.BA$) that then takes its name, so a full
// disk cannot leave a half-written KRX.BAT.  A file marked read-only (or a
// directory of that name) is not replaced, and nothing is written to a full
// disk; the temporary file is removed after any failure.  A failure shows the
// error window and is kept for the exit.  False when the next file should not
// be tried (the file could not be created or take its name, as opposed to a
// write error).
bool write_file(const char* path, const char* text, u16 len) {
    bool go_on = false;
    int e = dos::attributes(path);
    if (e >= 0) e = e & (dos::ATTR_READ_ONLY | dos::ATTR_DIR) ? dos::E_DENIED : 0;
    if (e == dos::E_NOFILE) e = 0;
    if (!e && !room(path)) e = dos::E_FULL, go_on = true;
    char tmp[NAME_SIZE];
    strcpy(tmp, path);
    tmp[strlen(tmp) - 1] = '$';
    if (!e) {
        int h = e = dos::create(tmp);
        if (h >= 0) {
            e = dos::write_all(h, text, len);
            int c = dos::close(h);
            if (!e) e = c;
            go_on = e;
            if (!e) e = dos::remove(path);
            if (e == dos::E_NOFILE) e = 0;
            if (!e) e = dos::rename(tmp, path);
            if (e) dos::remove(tmp);
        }
    }
    if (!e) return true;
    disk_error(go_on ? 1 : 3);
    if (!failed_err) failed_err = e, failed_file = path;
    return go_on;
}

}  // namespace

const char* failed_file;
int failed_err;

void read_cfg() {
    FileSrc s;
    s.get = file_get;
    s.h = dos::open(krxccc, dos::READ);
    if (s.h < 0) return;  // no record yet: the defaults stay
    s.n = s.i = 0;
    cfg_read(s);
    dos::close(s.h);
}

int creat_file() {
    static char cfg[CFG_SIZE], bat[BAT_SIZE];
    u16 cn = cfg_line(cfg), bn = bat_text(bat);
    show_win(CREATE_MSG.data());
    if (write_file(krxccc, cfg, cn)) write_file(krxname, bat, bn);
    return failed_err;
}
