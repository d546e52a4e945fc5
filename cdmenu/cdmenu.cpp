// cdmenu: the start program of the distribution CD.  A credit animation, then
// the title picture, from which 1, 2 and 3 start the installer or a game and
// Esc leaves.
#include "dos/breaks.h"
#include "dos/console.h"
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

void beep(u16 hz) {
    tone(hz);
    wait_ms(100);
    silence();
}

void choice_install() {
    ShowPcx("title\\demo1.pcx");
    wait_s(3);
    SetVideo(MODE_TEXT);
    con::clear();
    dos::run_command("CD_INST.EXE");
}

void choice_qbx3() {
    ShowPcx("title\\demo2.pcx");
    read_code();
    ShowPcx("title\\qbx3re1.pcx");
    read_code();
    ShowPcx("title\\qbx3re2.pcx");
    read_code();
    ShowPcx("title\\qbx3re3.pcx");
    read_code();
    SetVideo(MODE_TEXT);
    dos::run_command("cd qbx3");
    dos::run_command("qbx3.exe");
    dos::run_command("cd..");
}

void choice_rumel() {
    ShowPcx("title\\demo3.pcx");
    read_code();
    // The game starts over the demo picture, still in mode 13h.
    dos::run_command("cd rumel");
    dos::run_command("rumel.exe");
    dos::run_command("cd..");
}

}  // namespace

void Close_Num_Key() { pokeb(Key_status, 0); }

int main() {
    brk::install(nullptr);  // a break at the menu ends it in text mode
    Close_Num_Key();
    con::clear();
    Show_Main();
    wait_s(2);
    beep(1700);
    beep(900);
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
