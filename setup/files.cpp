// KRX.CFG read at start-up, KRX.CFG and KRX.BAT written on F3, both beside the
// program.
#include "dos/file.h"
#include "dos/str.h"
#include "dos/time.h"
#include "setup/config.h"
#include "setup/setup.h"

using textscr::Script;

namespace {

// KRX.CFG through a small buffer, so a file of any length is read to its end.
struct FileSrc : ByteSrc {
    int h;
    u8 buf[64];
    u8 n, i;
};
s16 file_get(ByteSrc* s) {
    FileSrc* f = static_cast<FileSrc*>(s);
    if (f->i == f->n) {
        int r = dos::read(f->h, f->buf, sizeof f->buf);
        if (r <= 0) return -1;
        f->n = u8(r), f->i = 0;
    }
    return f->buf[f->i++];
}

constexpr auto CREATE_MSG = Script<32>(0, 0, 0).text("Create KRX.BAT ...").end();
// 07h is written into the screen buffer as its glyph; it does not sound.
constexpr auto ERROR_MSG = Script<32>(0, 0, 0).text("\a   Disk ERROR !!  ").end();

void disk_error(u16 seconds) {
    show_win(ERROR_MSG.data());
    wait_s(seconds);
}

// Writes one file whole, or keeps the old one (dos::replace_or_keep).  A
// failure shows the error window and is kept for the exit.  False when the
// next file should not be tried (the file could not be created or take its
// name, as opposed to a write error).
bool save(const char* path, const char* text, u16 len) {
    dos::Replace step;
    int e = dos::replace_or_keep(path, step, text, len);
    if (!e) return true;
    bool go_on = step == dos::Replace::WRITE;
    disk_error(go_on ? 1 : 3);
    if (!failed_err) {
        failed_err = e, failed_file = path;
        if (step == dos::Replace::IN_WAY) dos::temp_name(path, failed_way);
    }
    return go_on;
}

}  // namespace

const char* failed_file;
int failed_err;
char failed_way[NAME_SIZE];  // as long as the names it follows

void read_cfg() {
    FileSrc s;
    s.get = file_get;
    s.h = dos::open(krxccc, dos::READ);
    if (s.h < 0) return;  // no record yet: the defaults stay
    s.n = s.i = 0;
    cfg_read(s);
    dos::close(s.h);
}

int creat_file() {
    static char cfg[CFG_SIZE], bat[BAT_SIZE];
    u16 cn = cfg_line(cfg), bn = bat_text(bat);
    show_win(CREATE_MSG.data());
    if (save(krxccc, cfg, cn)) save(krxname, bat, bn);
    return failed_err;
}
