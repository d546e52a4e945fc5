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
    dos::remove(s.target);
    dos::print("\nCannot copy %s to A: (%lu of %lu bytes), removed !!", s.name(), got, src.size);
    return false;
}

// Creates or overwrites one of the floppy's files; a file that cannot be
// written whole is reported and not left behind half-written.
bool write_file(const boot::BootFile& f) {
    bool created;
    int err = dos::write_or_none(f.path, f.text, u16(strlen(f.text)), created);
    if (err) dos::print("\nCannot %s %s (%s) !!", created ? "write" : "create", f.path, dos::error_text(err));
    return !err;
}

// The volume label of A:, as a search finds it; false when there is none.
bool label_of(dos::FindData& fd) { return find(boot::LABEL_SEARCH, fd, boot::LABEL_ATTR); }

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
    dos::FindData before, after;
    bool labelled = label_of(before);
    const boot::Label old{before.name, before.time, before.date};
    int r = dos::run_command(boot::FORMAT_CMD);
    if (r < 0) {
        dos::print("Error: %s\n", dos::error_text(r));
        dos::say(boot::CANT_FORMAT);
        return 1;
    }
    // The interpreter may not pass FORMAT's exit code on (DOSBox's does not), so
    // the label it leaves decides; a failure it does pass on stops as well.
    if (r || !label_of(after) || !boot::formatted(labelled ? &old : nullptr, {after.name, after.time, after.date})) {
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
