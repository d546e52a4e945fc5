// The setup program's own state and the pieces of it that run only on DOS.
#pragma once
#include "dos/types.h"
#include "textscr/textscr.h"

// The selection bar's 1-based screen row (6-18: options 1-13) and whether the
// exit confirmation waits.  Written only by the main flow, each with one store,
// so the mouse handler never sees a value half-way.
extern volatile s16 line;
extern volatile u16 a_win;

// KRX.BAT and KRX.CFG beside the program: a directory of at most 22 characters
// with its closing backslash, 21 as a user writes it.
constexpr u8 NAME_SIZE = 30;
constexpr u8 DIR_MAX = NAME_SIZE - 1 - 7;
constexpr u8 DIR_WRITTEN_MAX = DIR_MAX - 1;
extern char krxname[NAME_SIZE];
extern char krxccc[NAME_SIZE];

// While set the main flow is drawing or typing into the text screen, and the
// mouse handler leaves the screen and the pointer alone (as it does while DOS
// is busy).
extern volatile u8 drawing;
struct Drawing {
    Drawing() { drawing = u8(drawing + 1); }
    ~Drawing() { drawing = u8(drawing - 1); }
};


// Screen (screen.cpp)
extern const u8* const MAIN_SCRIPT;
void display();
void buf_size(u8* rec);
// A message for the next screen: the main loop shows it in the window until a
// key is pressed, and that key does nothing else.
extern const u8* note;
extern const u8* const BAD_CFG_NOTE;
void temp();
void qmbf();
void show_win(const u8* message);  // win, with the mouse kept off the screen

// Files (files.cpp).  creat_file returns 0, or the DOS error of the first file
// that could not be written (its path in failed_file; in failed_way the name
// that its temporary file could not take, or an empty text).
void read_cfg();
int creat_file();
extern const char* failed_file;
extern int failed_err;
extern char failed_way[NAME_SIZE];

// Keys (keyin.cpp)
u16 getscan();
u16 get_sc(u16 flag);
u16 hot_key();
// Ends a hot-key capture's hook on the keyboard intercept; does nothing when no
// capture runs, so an interrupted program may always call it.
void capture_end();

// Mouse (mouse.cpp)
// The pointer's set-up, and its undoing: the handler out, the characters under
// the pointer and the four glyphs put back.  end_mouse does nothing when the
// pointer was not started (or was ended already), so an interrupted program
// may always call it.
void start_mouse();
void end_mouse();
// One mouse event (the driver's event bits; 0 when called directly).
void MOUSE_SUB(u16 events);

// The full redraw of the main screen: the script over the dimmed screen, then
// the values.
inline void redraw_all() {
    {
        Drawing d;
        textscr::fsm(textscr::screen(), MAIN_SCRIPT);
    }
    display();
}
