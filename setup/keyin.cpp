// Key reading: the BIOS, the keyboard's own bytes for a hot-key capture, and the
// queue the mouse handler fills.  The waits poll and make no DOS call, so the
// pointer keeps moving while we wait.
#include "dos/console.h"
#include "dos/farptr.h"
#include "dos/io.h"
#include "dos/regs.h"
#include "dos/time.h"
#include "dos/vector.h"
#include "setup/keys.h"
#include "setup/setup.h"

namespace {

// The handler replaces the queue at interrupt time; taking a code must not be
// cut in two by it.
u8 queue_take() {
    if (!key_buf[0]) return 0;
    cli();
    u8 c = kq_take(key_buf);
    sti();
    return c;
}

constexpr auto PRESS_MSG = textscr::Script<24>(0, 0, 0).text("Press this Key ...").end();

// The capture takes the keyboard's bytes as the BIOS reads them (the keyboard
// intercept), not from the controller's port: so a pointing device's byte never
// counts, and the BIOS still gets every key, on any controller.
bool capturing;
u8 kbd_tail, kbd_prev;

// The vector itself, with interrupts off: the keyboard interrupt calls it.
constexpr Far VEC_15{0, 0x15 * 4};
void set_15(u32 v) {
    cli();
    poke<u32>(VEC_15, v);
    sti();
}

void capture_begin() {
    kbd_tail = kbd_head;
    kbd_prev = 0;
    u32 old = peek<u32>(VEC_15);
    kbd_chain = Far{u16(old >> 16), u16(old)};
    set_15(u32(this_seg()) << 16 | u16(u32(kbd_entry)));
    capturing = true;
}

u8 capture_take() {
    while (kbd_tail != kbd_head) {
        u8 b = kbd_ring[kbd_tail];
        kbd_tail = u8((kbd_tail + 1) & 15);
        u8 c = capture_code(kbd_prev, b);
        kbd_prev = b;
        if (c) return c;
    }
    return 0;
}

}  // namespace

void capture_end() {
    if (!capturing) return;
    capturing = false;
    set_15(u32(kbd_chain.seg) << 16 | kbd_chain.off);
}

u16 getscan() { return con::key_ready() ? con::bios_key() >> 8 : 0; }

u16 get_sc(u16 flag) {
    u16 c;
    do {
        c = queue_take();
        if (!c) c = flag == 0 ? getscan() : capture_take();
    } while (c < 0x01 || c > 0x7F);
    return c;
}

u16 hot_key() {
    wait_ms(400);
    show_win(PRESS_MSG.data());
    capture_begin();
    u16 c = get_sc(1);
    capture_end();
    return c;
}
