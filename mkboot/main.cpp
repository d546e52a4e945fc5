// mkboot: turns the floppy in drive A: into a boot disk for running the product.
// Everything it says goes to standard output as plain teletype text, so the
// messages of FORMAT and COPY appear between its own.
#include "boot.h"
#include "dos/breaks.h"
#include "dos/console.h"
#include "dos/file.h"
#include "dos/process.h"
#include "dos/str.h"

namespace {

constexpr int STDOUT = 1;

// Collects what one step says and hands it to DOS in one write.
struct Out : Sink {
    char buf[128];
    u16 n = 0;
    Out() : Sink{put_char} {}
    ~Out() { flush(); }
    void flush() {
        if (n) dos::write(STDOUT, buf, n);
        n = 0;
    }
    static void put_char(Sink* s, char c) {
        Out& o = *static_cast<Out*>(s);
        if (o.n == sizeof o.buf) o.flush();
        o.buf[o.n++] = c;
    }
};

void say(const char* text) { dos::write(STDOUT, text, u16(strlen(text))); }

void sayf(const char* fmt, ...) {
    Out o;
    va_list ap;
    va_start(ap, fmt);
    vformat(o, fmt, ap);
    va_end(ap);
}

bool found_normal(const char* pattern) {
    dos::FindData fd;
    return dos::find_first(pattern, 0, fd) == 0;
}

char cmd[boot::CMD_SIZE];
char found[128];

void copy_to_a(const boot::Source& s) {
    const char* src = s.copy;
    if (s.on_c ? !found_normal(s.find) : !dos::search_path(s.find, found, sizeof found)) {
        Out o;
        boot::framed(o, s.missing);
        return;
    }
    if (!s.on_c) src = found;
    if (!boot::copy_cmd(cmd, sizeof cmd, src)) {
        sayf("\r\nCan't copy %s, its path is too long: %s\r\n", s.name, src);
        return;
    }
    sayf("\r\nCopy %s ... ", s.name);
    dos::run_command(cmd);  // COPY reports its own trouble
}

// Creates or overwrites one of the floppy's files; a file that cannot be
// written whole is reported and not left behind half-written.
void write_file(const boot::BootFile& f) {
    int err;
    {
        dos::File h(dos::create(f.path));
        if (!h) {
            sayf("\r\nCannot create %s (%s) !!", f.path, dos::error_text(h.error()));
            return;
        }
        brk::Unfinished unfinished(f.path, h.handle());
        err = dos::write_all(h.handle(), f.text, u16(strlen(f.text)));
    }
    if (err < 0) {
        dos::remove(f.path);
        sayf("\r\nCannot write %s (%s) !!", f.path, dos::error_text(err));
    }
}

}  // namespace

int main() {
    // A break ends the run between two steps; a file being written goes.
    brk::install(nullptr);
    {
        Out o;
        boot::intro(o);
    }
    if (!boot::confirmed(con::bios_key())) return 0;
    brk::clear();  // the answer was a key, not a break
    say(boot::NL);
    if (found_normal(boot::PRODUCT_FILES)) {
        say(boot::WARNING);
        con::getch();
        return 0;
    }
    int r = dos::run_command(boot::FORMAT_CMD);
    if (r < 0) {
        sayf("Error: %s\r\n", dos::error_text(r));
        say(boot::CANT_FORMAT);
        return 0;
    }
    for (const boot::Source& s : boot::SOURCES) brk::check(), copy_to_a(s);
    for (const boot::BootFile& f : boot::BOOT_FILES) brk::check(), write_file(f);
    say(boot::END);
    return 0;
}
