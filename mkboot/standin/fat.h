// What the FORMAT stand-in writes, worked out without the disk: its command
// line, the existing format it renews, and the sectors of a fresh file system.
#pragma once
#include "dos/types.h"

namespace fat {

constexpr u16 SECTOR = 512;
constexpr u8 LABEL_LEN = 11;

// "a:/q/s/v:krxboot": the drive, /Q, /S and /V:label, in any order and case.
struct Request {
    char drive = 0;               // 'A' or 'B'
    bool quick = false, system = false;
    char label[LABEL_LEN + 1] = {};  // upper case; empty for none
};
// nullptr, or the message that says what is wrong with the command line.
const char* parse(const char* tail, Request& r);

// The existing format, from the boot sector's parameter block.
struct Layout {
    u16 sectors_per_track, heads;
    u16 fats, fat_sectors;        // copies, sectors of each
    u16 fat_start, root_start, root_sectors, data_start;
    u32 total;                    // sectors on the disk
    u8 media;
    bool fat12;
    bool extended;                // the block has a serial number and a label
};
// False when the sector holds no parameter block a floppy can have.
bool layout(const u8* boot, Layout& l);

// The sectors of the fresh file system, in place in a 512-byte buffer.
// The first sector of each FAT: the media byte and the two reserved entries.
void fat_first(u8* sec, const Layout& l);
// The first root directory sector: the volume label entry, when there is one.
void root_first(u8* sec, const char* label, u16 time, u16 date);
// The boot sector keeps its code and parameters; a block that holds them gets
// the new label ("NO NAME" without one) and serial number.
void renew_boot(u8* boot, const Layout& l, const char* label, u32 serial);

// Cylinder, head and sector (1-based) of a sector number, for the BIOS.
struct Chs {
    u16 cylinder;
    u8 head, sector;
};
Chs chs(u32 lba, const Layout& l);

}  // namespace fat
