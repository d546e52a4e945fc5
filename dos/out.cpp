// Text for DOS handles: the buffered sink and standard output through it.
#include "file.h"
#include "format.h"
#include "str.h"

namespace {

void store(HandleSink& o, char c) {
    if (o.n == sizeof o.buf) o.flush();
    o.buf[o.n++] = c;
}

void handle_put(Sink* s, char c) {
    HandleSink& o = *static_cast<HandleSink*>(s);
    if (c == '\n' && o.text) store(o, '\r');
    store(o, c);
}

}  // namespace

HandleSink::HandleSink(int h, bool as_text) : Sink{handle_put}, handle(h), text(as_text) {}

__attribute__((noinline)) void HandleSink::flush() {
    if (n) dos::write(handle, buf, n);
    n = 0;
}

namespace dos {

void vhprint(int handle, const char* fmt, va_list ap) {
    HandleSink o(handle);
    vformat(o, fmt, ap);
}

void hprint(int handle, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vhprint(handle, fmt, ap);
    va_end(ap);
}

void print(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vhprint(STDOUT, fmt, ap);
    va_end(ap);
}

void say(const char* text) { write(STDOUT, text, u16(strlen(text))); }

}  // namespace dos
