// cdmenu: the start program of the distribution CD.  A credit animation, then
// the title picture, from which 1, 2 and 3 start the installer or a game and
// Esc leaves.
#include "dos/breaks.h"
#include "dos/console.h"
#include "dos/file.h"
#include "dos/format.h"
#include "dos/farptr.h"
#include "dos/process.h"
#include "dos/time.h"
#include "show.h"
#include "vga256.h"

namespace {

constexpr u8 MODE_TEXT = 0x03, MODE_VGA = 0x13;
constexpr u16 KEY_1 = 0x31, KEY_2 = 0x32, KEY_3 = 0x33, KEY_ESC = 0x1B;

// The BIOS keyboard status byte: lock states and shift keys.
constexpr Far Key_status{SEG_BIOS, 0x17};

// What stops a choice is said in text mode until a key: otherwise the title
// would cover it at once.
void until_key() {
    show_message("\n\nPress any key to return to the menu.");
    Get_Key();
}

// A program of the CD that is not where it should be, by its name.
void cannot_start(const char* name, int err) {
    SetVideo(MODE_TEXT);
    show_message("Cannot start %s (%s) !!", name, dos::error_text(err));
    until_key();
}

// A command through the command interpreter; false when the interpreter itself
// could not be started, which is said (not the program it was to run).
bool run(const char* cmd) {
    int r = dos::run_command(cmd);
    if (r >= 0) return true;
    SetVideo(MODE_TEXT);
    show_message("Error: %s\nCan't run the command interpreter %s !!", dos::error_text(r), dos::command_interpreter());
    until_key();
    return false;
}

// Runs a program of the CD through the command interpreter.  It must be in the
// current directory, its place on the CD: one that is not there is reported
// by its name rather than left to the interpreter, whose words the title
// would cover at once.
void start(const char* prog, const char* name) {
    int h = dos::open(prog, dos::READ);
    if (h < 0) return cannot_start(name, h);
    dos::close(h);
    run(prog);
}

// The directory the menu started in, where the pictures are found.
char home[dos::CWD_SIZE];

// A game from its directory: "cd" there and the game; then back to where the
// menu started (a "cd.." after a "cd" that failed would leave the CD's root
// for good).  When the "cd" failed, the game is not in the directory that
// start() looks in, and is reported; when no interpreter ran the "cd", that
// is said alone.
void play(const char* cd, const char* prog, const char* name) {
    if (run(cd)) start(prog, name);
    dos::chdir(home);
}

void choice_install() {
    ShowPcx("title\\demo1.pcx");
    wait_s(3);
    SetVideo(MODE_TEXT);
    con::clear();
    start("CD_INST.EXE", "CD_INST.EXE");
}

// A picture, then one code read (an extended key gives two, so it counts twice).
__attribute__((noinline)) void show_for_key(const char* pcx) {
    ShowPcx(pcx);
    read_code();
}

void choice_qbx3() {
    show_for_key("title\\demo2.pcx");
    show_for_key("title\\qbx3re1.pcx");
    show_for_key("title\\qbx3re2.pcx");
    show_for_key("title\\qbx3re3.pcx");
    SetVideo(MODE_TEXT);
    play("cd qbx3", "qbx3.exe", "QBX3\\QBX3.EXE");
}

void choice_rumel() {
    show_for_key("title\\demo3.pcx");
    // The game starts over the demo picture, still in mode 13h.
    play("cd rumel", "rumel.exe", "RUMEL\\RUMEL.EXE");
}

}  // namespace

void Close_Num_Key() { pokeb(Key_status, 0); }

int main() {
    brk::install(nullptr);  // a break at the menu ends it in text mode
    dos::current_dir(home, sizeof home);
    Close_Num_Key();
    con::clear();
    Show_Main();
    wait_s(2);
    beep(1700, 100);
    beep(900, 100);
    for (;;) {
        SetVideo(MODE_VGA);
        ShowPcx("title\\title.pcx");
        brk::check();
        u16 key = Get_Key();
        if (key == 3) brk::interrupted();  // Ctrl-C, read as a key
        brk::check();
        switch (key) {
        case KEY_1: choice_install(); break;
        case KEY_2: choice_qbx3(); break;
        case KEY_3: choice_rumel(); break;
        case KEY_ESC:
            SetVideo(MODE_TEXT);
            End_Show();
            textcolor(15);
            dos::exit(1);
        default: break;  // redrawn on the next pass
        }
    }
}
