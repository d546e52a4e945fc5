// INT 21h AH=35h/25h, and the tick hook.
#include "vector.h"
#include "regs.h"

Far get_vector(u8 n) {
    Regs r;
    r.ah = 0x35;
    r.al = n;
    int21(r);
    return Far{r.es, r.bx};
}

void set_vector(u8 n, Far h) {
    Regs r;
    r.ah = 0x25;
    r.al = n;
    r.ds = h.seg;
    r.dx = h.off;
    int21(r);
}

static void no_tick() {}

TickHook::TickHook(void (*h)()) {
    // Handler and chain are set before the vector changes, since a tick may enter tick_entry right
    // after.
    tick_handler = h;
    tick_chain = get_vector(0x1C);
    set_vector(0x1C, far_code(tick_entry));
}

TickHook::~TickHook() {
    // The old vector goes back before the handler is replaced.
    set_vector(0x1C, tick_chain);
    tick_handler = no_tick;
}
