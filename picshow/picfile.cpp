// How much of the picture data is really there: the load image's bytes that
// DOS loaded and that the program file holds.
#include "picshow/video.h"
#include "dos/file.h"
#include "dos/process.h"

namespace {

// The load image's bytes that the program file really holds, or FFFFFFFFh
// when the file cannot be read.  DOS loads as much as the header announces;
// of a copy cut short, the rest of the image is whatever memory held before.
u32 file_image_end() {
    u16 env = peekw(Far{psp_seg, PSP_FIELD(env_seg)});
    if (!env) return 0xFFFFFFFF;
    u16 o = 0;
    while (peekw(Far{env, o})) ++o;  // the variables end with two zeros,
                                      // then come a word and the program's path
    dos::File f(dos::open_far(Far{env, u16(o + 4)}, dos::READ));
    if (!f) return 0xFFFFFFFF;
    s32 size = dos::seek(f.handle(), 0, dos::FROM_END);
    return size < 0 ? 0xFFFFFFFF : u32(size) - pic::EXE_HEADER;
}

}  // namespace

u32 stored_bytes(u16 start) {
    u16 cs = this_seg();
    u16 top = far_seg;  // the first paragraph past the load image's
    u32 end = top > cs ? u32(u16(top - cs)) << 4 : 0;
    u32 file_end = file_image_end();
    if (file_end < end) end = file_end;
    return end > start ? end - start : 0;
}
