// The copy of one file through a DOS memory block, the resident program's path
// fields written into its final block, and the completed KRX.BAT.
#include "install/copy.h"
#include "dos/breaks.h"
#include "dos/console.h"
#include "dos/farptr.h"
#include "dos/file.h"
#include "dos/process.h"
#include "install/install.h"
#include "install/blocks.h"
#include "install/fields.h"
#include "install/text.h"
#include "product/krxbat.h"

namespace inst {
namespace {

constexpr u16 BLOCK_PARAS = (BLOCK + 15) / 16;

// Path fields written into the final copy block, which holds len bytes.
struct BlockWriter : FieldWriter {
    u16 seg, len;
    static bool put_at(FieldWriter* self, u16 pos, const char* s, u16 n) {
        BlockWriter* b = static_cast<BlockWriter*>(self);
        if (u32(pos) + n > b->len) return false;
        far_put(Far{b->seg, pos}, s, n);
        return true;
    }
    BlockWriter(u16 s, u16 n) : FieldWriter{put_at}, seg(s), len(n) {}
};

// The blocks of one copy: through the DOS memory block, between two handles;
// the resident program's final block receives its path fields.
struct DosMover : BlockMover {
    u16 seg;
    int src, dst;
    const Target* resident;
    static int rd(BlockMover* m, u16 n) {
        DosMover* d = static_cast<DosMover*>(m);
        brk::check();  // a break ends the run between two blocks
        return dos::read_far(d->src, Far{d->seg, 0}, n);
    }
    static int wr(BlockMover* m, u16 n) {
        DosMover* d = static_cast<DosMover*>(m);
        return dos::write_far(d->dst, Far{d->seg, 0}, n);
    }
    static bool fields(BlockMover* m, u16 n) {
        DosMover* d = static_cast<DosMover*>(m);
        BlockWriter w(d->seg, n);
        return put_krx4g_fields(w, d->resident->file);
    }
    DosMover(u16 s, int from, int to, const Target* r)
        : BlockMover{rd, r ? fields : nullptr, wr}, seg(s), src(from), dst(to), resident(r) {}
};

bool same_file(const char* a, const char* b) {
    static char ta[128], tb[128];
    if (dos::truename(a, ta) || dos::truename(b, tb)) return false;
    for (u8 i = 0; ta[i] == tb[i]; ++i)
        if (!ta[i]) return true;
    return false;
}

// The length of a file just opened, which is read from its start again.
s32 length_of(int h) {
    s32 length = dos::seek(h, 0, dos::FROM_END);
    dos::seek(h, 0, dos::FROM_START);
    return length;
}

constexpr char NO_ROOM[] = "No room for the path fields";

// The fault of a copy that stopped part-way; 1.
u8 move_fault(const MoveResult& r, const char* src, const char* dst) {
    bool reading = r.fault <= READ_ERROR;
    const char* why = r.fault == READ_SHORT  ? "The file ended early"
                      : r.fault == NO_FIELDS ? NO_ROOM
                                             : dos::error_text(r.fault == WRITE_SHORT ? dos::E_FULL : r.err);
    return copy_fault(reading ? "read" : "write", reading ? src : dst, why);
}

}  // namespace

u8 copy_fault(const char* verb, const char* name, const char* why) {
    bell();
    fault_col = text(25, 12, RED_BLUE, "Cannot %s %s !!", verb, name);
    text(fault_col, 13, RED_BLUE, why);  // no reason holds a %
    return 1;
}

u8 copy(const char* src, const char* dst, u16 need, const Target* resident) {
    dos::MemBlock block(BLOCK_PARAS);
    if (!block.seg()) {
        bell();
        con::write("Memory alloc error !!");
        return 1;
    }
    // The source first: a missing or short one leaves an existing target as it was.
    dos::File s(dos::open(src, dos::READ));
    if (!s) return copy_fault("open", src, dos::error_text(s.error()));
    s32 length = length_of(s.handle());
    if (length < 0) return copy_fault("read", src, dos::error_text(int(length)));
    if (length < need) return copy_fault("write", dst, NO_ROOM);
    if (same_file(src, dst)) return 0;  // a copy onto itself would empty it
    dos::File t(dos::create(dst));
    if (!t) return copy_fault("open", dst, dos::error_text(t.error()));
    brk::Unfinished unfinished(dst, t.handle());  // a break removes it
    DosMover mover(block.seg(), s.handle(), t.handle(), resident);
    MoveResult r = move_blocks(mover, u32(length));
    int closed = t.close();
    if (r.fault == MOVED && closed < 0) r = {WRITE_ERROR, closed};
    if (r.fault == MOVED) return 0;
    move_fault(r, src, dst);
    dos::remove(dst);  // nothing half-written stays behind
    return 1;
}

bool keep_bat(const Target& t) {
    char cfg[TARG_SLOT];
    fill(cfg, sizeof cfg, "%s%s", t.dir, CFG_NAME);
    return dos::attributes(cfg) >= 0 && dos::attributes(t.file[F_BAT]) >= 0;
}

// The disk's KRX.BAT names the temporary path of the default target; the
// installed one names the path the setup program starts with: TEMP when the
// setup program takes it (the product's one rule), else the installed
// directory.
u8 complete_bat(const Target& t) {
    static char bat[256 + 1], out[256 + 2 * product::PATH_HELD];
    char tmp[product::PATH_HELD + 2];
    int tn = dos::env_get("TEMP", tmp, sizeof tmp);
    const char* temp = product::temp_ok(tmp, tn) ? tmp : t.dir;
    int n;
    {
        dos::File f(dos::open(t.file[F_BAT], dos::READ));
        n = f ? dos::read(f.handle(), bat, sizeof bat - 1) : f.error();
    }
    if (n < 0) return copy_fault("read", t.file[F_BAT], dos::error_text(n));
    bat[n] = 0;
    // Not a start batch file as the setup program writes one (longer, or not
    // text): as the disk has it.
    if (n == sizeof bat - 1 || strlen(bat) != u16(n)) return 0;
    u16 m = product::set_temp(bat, temp, out, sizeof out);
    if (!m) return 0;  // no temporary path in it: as the disk has it
    int e = dos::write_or_none(t.file[F_BAT], out, m);
    return e ? copy_fault("write", t.file[F_BAT], dos::error_text(e)) : 0;
}

}  // namespace inst
