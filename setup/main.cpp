// krxsetup: the configuration screen of the resident tool.  Thirteen options in
// a box, a selection bar moved with the cursor keys or the mouse, F3 to write
// KRX.CFG and KRX.BAT beside the program, F4 to leave without writing.
#include "dos/breaks.h"
#include "dos/console.h"
#include "dos/file.h"
#include "dos/paths.h"
#include "dos/process.h"
#include "dos/regs.h"
#include "dos/str.h"
#include "setup/config.h"
#include "setup/keys.h"
#include "setup/setup.h"

using textscr::Script;

namespace {

constexpr s16 FIRST_LINE = 6, LAST_LINE = 18;
constexpr u8 BAR_LEFT = 9, BAR_RIGHT = 32;  // 1-based: one cell beyond the label each side

constexpr auto CONFIRM_MSG = Script<32>(0, 0, 0)
                                 .text("Are you sure ?(")
                                 .attr(0x5F).text("Y")
                                 .attr(0x3F).text("/")
                                 .attr(0x5F).text("N")
                                 .attr(0x3F).text(")")
                                 .end();


void cursor_off() {
    Regs r;
    r.ah = 0x02;
    r.bh = 0;
    r.dh = 25;  // row 25, column 81: past the screen
    r.dl = 81;
    int10(r);
}

s16 bar() {
    for (;;) {
        cursor_off();
        u8 row = u8(line);
        u8 saved[2 * (BAR_RIGHT - BAR_LEFT + 1)];
        con::save_rect(BAR_LEFT, row, BAR_RIGHT, row, saved);
        u8 lit[sizeof saved];
        for (u8 i = 0; i < sizeof lit; i += 2) lit[i] = saved[i], lit[i + 1] = 0x4F;
        textscr::put_attr(textscr::screen(), BAR_LEFT, row, BAR_RIGHT, row, lit);
        u16 sc = get_sc(0);
        textscr::put_attr(textscr::screen(), BAR_LEFT, row, BAR_RIGHT, row, saved);
        switch (sc) {
        case SC_F3: return 0;
        case SC_F4: {
            show_win(CONFIRM_MSG.data());
            a_win = 1;
            u16 k = get_sc(0);
            a_win = 0;
            if (k == SC_Y) return -1;
            redraw_all();
            break;
        }
        case SC_ENTER: return s16(line - 5);
        case SC_UP: line = line > FIRST_LINE ? s16(line - 1) : LAST_LINE; break;
        case SC_DOWN: line = line < LAST_LINE ? s16(line + 1) : FIRST_LINE; break;
        default: break;
        }
    }
}

void edit(s16 r) {
    switch (r) {
    case 1: yes_or_no(&ynf1); break;
    case 2: yes_or_no(&ynf2); break;
    case 3: vesa_supp(); break;
    case 4: mouse_call(); break;
    case 5: yes_or_no(&ynf5); break;
    case 6: buf_size(buffer); break;
    case 7: scanc1 = s16(hot_key()); break;
    case 8: scanc3 = s16(hot_key()); break;
    case 9: scanc4 = s16(hot_key()); break;
    case 10: yes_or_no(&ynf7); break;
    case 11: lkey(&ynf8); break;
    case 12: temp(); break;
    case 13: qmbf(); break;
    }
}

// The program's directory with its backslash into dir; else the message that
// says why not (KRX.CFG and KRX.BAT must be beside the program, in names of at
// most 29 characters).
const char* own_dir(char* dir) {
    char path[128];
    if (!dos::prog_path(path, sizeof path)) return "KRXSETUP cannot find its own directory.\r\n";
    u16 n = paths::dir_len(path);
    if (n == 0) return "KRXSETUP cannot find its own directory.\r\n";
    static_assert(DIR_WRITTEN_MAX == 21, "the message names the limit");
    if (n > DIR_MAX) return "KRXSETUP must be run from a directory of at most 21 characters.\r\n";
    path[n] = 0;
    strcpy(dir, path);
    return nullptr;
}

// The keyboard intercept of a capture and the pointer, undone at any end.
void leave() {
    capture_end();
    end_mouse();
}

}  // namespace

int main() {
    // Breaks are ignored here (F4 and Esc are the ways out); whatever ends the
    // program, the keyboard intercept and the mouse handler go first.
    brk::install(leave);
    cfg_defaults();
    // Refused before anything is changed: no pointer, no glyphs to put back.
    char dir[DIR_MAX + 1];
    if (const char* why = own_dir(dir)) {
        con::write(why);
        return 1;
    }
    start_mouse();
    // TEMP is taken only when the record holds it whole and KRX.CFG and
    // KRX.BAT can carry it; else our own directory is used.
    char tmp[PATH_HELD + 2];
    int tn = dos::env_get("TEMP", tmp, sizeof tmp);
    if (product::temp_ok(tmp, tn)) rec_set(itmp, PATH_REC, tmp);
    strcpy(krxname, dir);
    strcat(krxname, product::BAT_NAME + 1);
    strcpy(krxccc, dir);
    strcat(krxccc, product::CFG_NAME + 1);
    if (rec_text(itmp)[0] == ' ') {
        // The backslash stays after a drive ("C:\"): "C:" alone names drive
        // C's current directory.
        u16 n = u16(strlen(dir));
        if (n > 3) dir[n - 1] = 0;
        rec_set(itmp, PATH_REC, dir);
    }
    read_cfg();
    if (cfg_damaged) note = BAD_CFG_NOTE;

    s16 r;
    for (;;) {
        redraw_all();
        if (note) {
            show_win(note);
            note = nullptr;
            get_sc(0);
            key_buf[0] = 0;  // the rest of a click's keys go with it
            continue;
        }
        r = bar();
        if (r <= 0) break;
        edit(r);
    }
    int e = r == 0 ? creat_file() : 0;
    end_mouse();
    con::text_mode();
    if (!e) return 0;
    con::attr(0x07);
    const char *why = dos::error_text(e), *way = "";
    if (failed_way[0]) why = failed_way, way = " is in the way";
    con::print("KRXSETUP could not write %s (%s%s).\r\n", failed_file, why, way);
    return 2;
}
