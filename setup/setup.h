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

constexpr textscr::Cells scr() { return textscr::screen(); }

// Screen (screen.cpp)
extern const u8* const MAIN_SCRIPT;
void display();
void buf_size(u8* rec);
void temp();
void qmbf();
void show_win(const u8* message);  // win, with the mouse kept off the screen

// Files (files.cpp)
void read_cfg();
void creat_file();

// Keys (keyin.cpp)
u16 getscan();
u16 get_sc(u16 flag);
u16 hot_key();

// Mouse (mouse.cpp)
void start_mouse();
void end_mouse();
// One mouse event (the driver's event bits; 0 when called directly).
void MOUSE_SUB(u16 events);

// The full redraw of the main screen: the script over the dimmed screen, then
// the values.
inline void redraw_all() {
    {
        Drawing d;
        textscr::fsm(scr(), MAIN_SCRIPT);
    }
    display();
}
