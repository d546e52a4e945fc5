// Text for DOS handles: the buffered sink and standard output through it.
#include "format.h"

__attribute__((noinline)) void HandleSink::raw_put(Sink* s, char c) {
    HandleSink& o = *static_cast<HandleSink*>(s);
    if (o.n == sizeof o.buf) o.flush();
    o.buf[o.n++] = c;
}

void HandleSink::text_put(Sink* s, char c) {
    if (c == '\n') raw_put(s, '\r');
    raw_put(s, c);
}

__attribute__((noinline)) void HandleSink::flush() {
    if (n) dos::write(handle, buf, n);
    n = 0;
}

namespace dos {

void vhprint(int handle, const char* fmt, va_list ap) {
    HandleSink o(handle);
    vformat(o, fmt, ap);
}

void print(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vhprint(STDOUT, fmt, ap);
    va_end(ap);
}

}  // namespace dos
