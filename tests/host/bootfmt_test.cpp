// The FORMAT stand-in's command line, the formats it accepts to renew, and the
// BIOS addresses of its sectors.
#include <gtest/gtest.h>
#include <string>
#include "mkboot/standin/fat.h"

namespace {

// Each row is one command tail. A refused row is compared only by its message, so its drive,
// switches and label are fillers; an accepted row has all four fields compared.
TEST(BootFormat, CommandLines) {
    struct Case {
        const char* tail;
        const char* error;  // nullptr: accepted
        char drive;
        bool quick, system;
        // As the parser leaves it: ASCII letters in upper case, bytes from 80h unchanged, empty
        // when no label is given.
        const char* label;
    } cases[] = {
        {" a:/q/s/v:krxboot", nullptr, 'A', true, true, "KRXBOOT"},
        {" B: /V:my disk /Q", nullptr, 'B', true, false, "MY DISK"},
        {" a: /v:", nullptr, 'A', false, false, ""},
        {" a: /v:ELEVENCHARS", nullptr, 'A', false, false, "ELEVENCHARS"},
        {" a: /v:\x82t\xE9 \xA4\xA4\xFF", nullptr, 'A', false, false, "\x82T\xE9 \xA4\xA4\xFF"},  // bytes from 80h as they are
        {" \xC1: /q", "Invalid parameter", 0, false, false, ""},  // A with the top bit is no drive
        {" a: /v:TWELVE_CHARS", "Volume label too long (at most 11 characters)", 0, false, false, ""},
        {" a: /v:A.B", "Invalid characters in volume label", 0, false, false, ""},
        {" a: /v:A*", "Invalid characters in volume label", 0, false, false, ""},
        {" c:/q", "This stand-in formats floppy disks only (A: or B:)", 0, false, false, ""},
        {" a: b:", "Invalid parameter", 0, false, false, ""},
        {" a", "Invalid parameter", 0, false, false, ""},
        {" a: /u", "Invalid switch", 0, false, false, ""},
        {" /q", "Required parameter missing (the drive)", 0, false, false, ""},
        {"", "Required parameter missing (the drive)", 0, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        fat::Request r;
        const char* why = fat::parse(c.tail, r);
        if (c.error) {
            ASSERT_NE(nullptr, why);
            EXPECT_STREQ(c.error, why);
            continue;
        }
        // A refusal here ends the whole test, because the fields read below mean something only
        // after an accepted parse.
        ASSERT_EQ(nullptr, why) << why;
        EXPECT_EQ(c.drive, r.drive);
        EXPECT_EQ(c.quick, r.quick);
        EXPECT_EQ(c.system, r.system);
        EXPECT_STREQ(c.label, r.label);
    }
}

// The parameter block of a 1.44 MB floppy as mformat writes it.
std::string floppy144() {
    // Whatever is not set below stays zero, including the high byte of the head count at 1Bh.
    std::string b(512, '\0');
    // Words are stored low byte first. From 0Bh on: 512 bytes a sector, 1 sector a cluster, 1
    // reserved sector, 2 FATs, 224 root entries, 2880 sectors, media byte F0h, 9 sectors a FAT, 18
    // sectors a track, 2 heads.
    const unsigned char bpb[] = {0xEB, 0x3C, 0x90, 'M', 'T', 'O', 'O', '4', '0', '3', '2', 0x00, 0x02, 0x01,
                                 0x01, 0x00, 0x02, 0xE0, 0x00, 0x40, 0x0B, 0xF0, 0x09, 0x00, 0x12, 0x00, 0x02};
    b.replace(0, sizeof bpb, reinterpret_cast<const char*>(bpb), sizeof bpb);
    // The extended boot signature: it says that a serial number at 27h and a label at 2Bh follow.
    b[0x26] = 0x29;
    return b;
}
// The pointer is into the string's own storage, so the string must outlive its use.
const u8* bytes(const std::string& s) { return reinterpret_cast<const u8*>(s.data()); }

TEST(BootFormat, LayoutOfAFloppyAndWhatIsNoFloppyFormat) {
    std::string b = floppy144();
    fat::Layout l;
    ASSERT_TRUE(fat::layout(bytes(b), l));
    // The areas follow one another: 1 reserved sector, then 2 FATs of 9 put the root at 19; 224
    // entries of 32 bytes fill 14 sectors, so data starts at 33. The 2847 clusters left are few
    // enough for FAT12.
    EXPECT_EQ(2880u, l.total);
    EXPECT_EQ(1, l.fat_start);
    EXPECT_EQ(19, l.root_start);
    EXPECT_EQ(14, l.root_sectors);
    EXPECT_EQ(33, l.data_start);
    EXPECT_TRUE(l.fat12);
    EXPECT_TRUE(l.extended);
    // Each of these makes it something this stand-in must not write over.
    const std::pair<size_t, std::string> spoiled[] = {
        {0x0B, std::string("\x00\x04", 2)},  // 1024-byte sectors
        {0x0D, "\x03"},                        // 3 sectors a cluster
        {0x10, std::string("\x00", 1)},        // no FAT
        {0x11, "\x07"},                        // 263 root entries: not whole sectors
        {0x15, "\x12"},                        // no media byte
        {0x1A, "\x03"},                        // three heads
        {0x13, std::string("\x10\x00", 2)},  // 16 sectors: fewer than the system areas take
    };
    for (const auto& [at, v] : spoiled) {
        // A new copy for each row, so that just one field is wrong at a time.
        std::string s = b;
        s.replace(at, v.size(), v);
        SCOPED_TRACE(at);
        EXPECT_FALSE(fat::layout(bytes(s), l));
    }
}

TEST(BootFormat, SectorsOfTheFreshFileSystem) {
    std::string b = floppy144();
    fat::Layout l;
    ASSERT_TRUE(fat::layout(bytes(b), l));
    u8 sec[512];
    fat::fat_first(sec, l);
    // Two reserved 12-bit entries, FF0h and FFFh, packed into three bytes; the zeros after them
    // are free clusters.
    EXPECT_EQ(std::string("\xF0\xFF\xFF\0\0", 5), std::string(reinterpret_cast<char*>(sec), 5));
    fat::root_first(sec, "KRXBOOT", 0x6000, 0x2CC1);
    // The label is padded with blanks to 11 bytes, and attribute 08h marks it as a volume label.
    EXPECT_EQ(std::string("KRXBOOT    \x08"), std::string(reinterpret_cast<char*>(sec), 12));
    EXPECT_EQ(0x00, sec[22]);
    EXPECT_EQ(0x60, sec[23]);
    EXPECT_EQ(0xC1, sec[24]);
    EXPECT_EQ(0x2C, sec[25]);
    // The buffer still holds the labelled entry, so a zero first byte shows that it was cleared.
    fat::root_first(sec, "", 0, 0);
    EXPECT_EQ(0, sec[0]);  // no label: an empty directory
    u8 boot[512];
    memcpy(boot, b.data(), 512);
    fat::renew_boot(boot, l, "", 0x12345678);
    // The serial goes in low byte first, and an empty label becomes NO NAME padded to 11 bytes: 4
    // + 11 = 15 bytes compared.
    EXPECT_EQ(std::string("\x78\x56\x34\x12NO NAME    "), std::string(reinterpret_cast<char*>(boot) + 0x27, 15));
}

TEST(BootFormat, BiosAddressOfEachSector) {
    std::string b = floppy144();
    fat::Layout l;
    ASSERT_TRUE(fat::layout(bytes(b), l));
    // The edges of a track, a head and the disk. Sectors count from 1, cylinders and heads from 0:
    // 2879 = 79 * 36 + 35, and 35 = 1 * 18 + 17, which gives cylinder 79, head 1, sector 18.
    struct { u32 lba; u16 c; u8 h, s; } cases[] = {{0, 0, 0, 1}, {17, 0, 0, 18}, {18, 0, 1, 1}, {36, 1, 0, 1}, {2879, 79, 1, 18}};
    for (auto c : cases) {
        fat::Chs at = fat::chs(c.lba, l);
        EXPECT_EQ(c.c, at.cylinder) << c.lba;
        EXPECT_EQ(c.h, at.head) << c.lba;
        EXPECT_EQ(c.s, at.sector) << c.lba;
    }
}

}  // namespace
