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

bool find(const char* pattern, dos::FindData& fd, u8 attr = 0) { return dos::find_first(pattern, attr, fd) == 0; }

char cmd[boot::CMD_SIZE];
char found[128];

// A part-written file that is still on the disk, so that the user knows to
// delete it (left: discard's error, 0 when it went).
void not_removed(const char* path, int left) {
    if (left) dos::print("\nCannot remove %s (%s) !!", path, dos::error_text(left));
}

// Copies one file to A:'s root and checks that all of it arrived: on a full
// disk COPY still says "1 File(s) copied." and leaves a short or empty file,
// which is removed and reported.  False when the file is not on A: whole.
bool copy_to_a(const boot::Source& s) {
    dos::FindData src, dst;
    const char* from = s.on_c ? s.copy : found;
    if (s.on_c ? !find(s.find, src) : !dos::search_path(s.find, found, sizeof found) || !find(found, src)) {
        HandleSink o(dos::STDOUT, false);
        boot::framed(o, s.missing);
        return false;
    }
    if (!boot::copy_cmd(cmd, sizeof cmd, from)) {
        dos::print("\nCan't copy %s, its path is too long: %s\n", s.name(), from);
        return false;
    }
    dos::print("\nCopy %s ... ", s.name());
    dos::run_command(cmd);  // COPY reports its own trouble
    u32 got = find(s.target, dst, 0x07) ? dst.size : 0;
    if (got == src.size) return true;
    int left = dos::discard(s.target);
    dos::print("\nCannot copy %s to A: (%lu of %lu bytes)%s !!", s.name(), got, src.size, left ? "" : ", removed");
    not_removed(s.target, left);
    return false;
}

// Creates or overwrites one of the floppy's files; a file that cannot be
// written whole is reported and not left behind half-written.
bool write_file(const boot::BootFile& f) {
    dos::Unwritten how;
    int err = dos::write_or_none(f.path, f.text, u16(strlen(f.text)), how);
    if (err) dos::print("\nCannot %s %s (%s) !!", how.created ? "write" : "create", f.path, dos::error_text(err));
    not_removed(f.path, how.left);
    return !err;
}

// Puts the marker on A: and has DOS write it out; false when it cannot be made.
bool mark() {
    int h = dos::create(boot::MARKER);
    if (h < 0) return false;
    dos::close(h);
    dos::disk_reset();
    return true;
}

// Whether FORMAT did its work, judged on what DOS reads of A: afresh (FORMAT
// may have written the disk through the BIOS, behind DOS's back); a marker
// still there is removed.
bool formatted(bool marked) {
    dos::disk_reset();
    dos::FindData fd;
    bool yes = boot::formatted(marked, dos::attributes(boot::MARKER), dos::find_first(boot::ROOT_SEARCH, boot::ANY_ENTRY, fd));
    if (marked && !yes) dos::remove(boot::MARKER);
    return yes;
}

}  // namespace

// Exit code 0 when the disk is ready (or the user said no), 1 when anything
// stopped it or went wrong.
int main() {
    // A break ends the run between two steps; a file being written goes.
    brk::install(nullptr);
    {
        HandleSink o(dos::STDOUT, false);
        boot::intro(o);
    }
    if (!boot::confirmed(con::bios_key())) return 0;
    brk::clear();  // the answer was a key, not a break
    dos::say(boot::NL);
    dos::FindData fd;
    if (find(boot::PRODUCT_FILES, fd, boot::ANY_ENTRY)) {
        dos::say(boot::WARNING);
        con::bios_key();
        return 1;
    }
    bool marked = mark();
    int r = dos::run_command(boot::FORMAT_CMD);
    if (r < 0) {
        if (marked) dos::remove(boot::MARKER);
        dos::print("Error: %s\n", dos::error_text(r));
        dos::say(boot::CANT_FORMAT);
        return 1;
    }
    // The interpreter may not pass FORMAT's exit code on (DOSBox's does not), so
    // the emptied disk decides; a failure it does pass on stops as well.
    if (!formatted(marked) || r) {
        dos::say(boot::NOT_FORMATTED);
        return 1;
    }
    dos::chdir("a:\\");  // the copies go where config.sys expects them
    bool ok = true;
    for (const boot::Source& s : boot::SOURCES) brk::check(), ok &= copy_to_a(s);
    for (const boot::BootFile& f : boot::BOOT_FILES) brk::check(), ok &= write_file(f);
    dos::say(ok ? boot::READY : boot::NOT_READY);
    dos::say(boot::END);
    return ok ? 0 : 1;
}
