// Key reading: the BIOS, the keyboard controller's data port, and the queue the
// mouse handler fills.  The waits poll and make no DOS call, so the pointer
// keeps moving while we wait.
#include "dos/io.h"
#include "dos/regs.h"
#include "dos/time.h"
#include "setup/keys.h"
#include "setup/setup.h"

namespace {

constexpr Port KBD_DATA{0x60};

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

}  // namespace

u16 getscan() {
    Regs r;
    r.ah = 0x01;
    int16(r);
    if (r.zf()) return 0;
    Regs k;
    k.ah = 0x00;
    int16(k);
    return k.ah;
}

u16 get_sc(u16 flag) {
    u16 c;
    do {
        c = queue_take();
        if (!c) c = flag == 0 ? getscan() : inb(KBD_DATA);
    } while (c < 0x01 || c > 0x7F);
    return c;
}

u16 hot_key() {
    wait_ms(400);
    show_win(PRESS_MSG.data());
    return get_sc(1);
}
