// One copy's blocks: each read whole and written whole, the final one completed first.
#pragma once
#include "dos/types.h"

namespace inst {

// One copy moves length bytes in blocks of 55,000: each block read whole and
// written whole; the final block (0 to 55,000 bytes) may be completed first.
constexpr u16 BLOCK = 55000;
struct BlockMover {
    int (*read)(BlockMover* self, u16 n);     // into the block: count read or a negative error
    bool (*finish)(BlockMover* self, u16 n);  // the final block, before it is written; may be null
    int (*write)(BlockMover* self, u16 n);    // from the block: count written or a negative error
};
enum MoveFault : u8 { MOVED, READ_SHORT, READ_ERROR, NO_FIELDS, WRITE_SHORT, WRITE_ERROR };
struct MoveResult {
    MoveFault fault;
    int err;  // the DOS error of READ_ERROR and WRITE_ERROR
};
// Stops at the first fault: nothing more is read or written after it.
MoveResult move_blocks(BlockMover& m, u32 length);

}  // namespace inst
