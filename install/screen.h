// The installer's screen: its background text and its one screen script, with
// the title and "Action" boxes and their shadows.
#pragma once
#include "textscr/script.h"

namespace inst {

constexpr char GRO_TEXT[] = "Korvex INSATLL  ";
constexpr u16 GRO_LEN = sizeof GRO_TEXT - 1;

// Positions below are 0-based (row, column) as the script stores them.
inline constexpr auto MENU_SCRIPT = [] {
    textscr::Script<320> s(0x3F, 0, 0);
    s.rep(80, ' ').at(0, 27).text("Korvex INSTALL").at(0, 67).text("version 5.0");
    s.at(24, 0).rep(80, ' ').at(24, 50).text("Designed by Ostrand");
    s.attr(0xF4).at(3, 12).rep(55, ' ').at(3, 37).text("Title");
    s.attr(0x4F).at(4, 12).rep(55, ' ').attr(0x07).rep(2, ' ');
    s.attr(0x4E).at(4, 24).text("Korvex INSTALL  ver 5.0");
    s.attr(0x0F).at(5, 14).rep(55, ' ');
    s.attr(0xF1).at(7, 12).rep(55, ' ').at(7, 37).text("Action");
    for (u8 r = 8; r <= 18; ++r) s.attr(0x1F).at(r, 12).rep(55, ' ').attr(0x07).rep(2, ' ');
    s.attr(0x07).at(19, 14).rep(55, ' ');
    return s.end();
}();

}  // namespace inst
