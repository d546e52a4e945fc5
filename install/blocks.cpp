// A copy moved block by block, stopping at the first fault.
#include "install/blocks.h"

namespace inst {

MoveResult move_blocks(BlockMover& m, u32 left) {
    for (;;) {
        u16 n = left > BLOCK ? BLOCK : u16(left);
        int got = m.read(&m, n);
        if (got < 0) return {READ_ERROR, got};
        if (got != n) return {READ_SHORT, 0};
        if (n == left && m.finish && !m.finish(&m, n)) return {NO_FIELDS, 0};
        int put = m.write(&m, n);
        if (put < 0) return {WRITE_ERROR, put};
        if (put != n) return {WRITE_SHORT, 0};
        if (n == left) return {MOVED, 0};
        left -= n;
    }
}

}  // namespace inst
