// The resident tool's fixed points: the byte positions at which the installer
// writes NUL-terminated paths into the resident program, its Windows variant, its
// viewer overlay and the prepared program information files, with the room each
// field has up to the next one (the NUL included).  The tool and its companion
// files take their paths from these fields; nothing else of them is fixed here.
#pragma once
#include "dos/types.h"

namespace krxres {

struct Field {
    u16 pos;
    u16 room;
    const char* what;  // what the tool reads from it
};

// KRX4G.COM, counted from the start of the final copy block (the start of the
// file for one of at most 55,000 bytes).  The last field's room is not known;
// it is taken as that of its neighbours.
constexpr Field KRX4G_FIELDS[7] = {
    {11298, 36, "data file"},    {11334, 31, "QMB overlay"},    {11365, 31, "viewer overlay"},
    {11396, 31, "tune overlay"}, {11427, 31, "drawer overlay"}, {11458, 31, "Q6 overlay"},
    {11489, 31, "Q9 overlay"},
};

// GLANCE.OVL, the Chinese viewer overlay: its screen file, the four font files
// and its temporary file.
constexpr Field GLANCE_FIELDS[6] = {
    {6403, 38, "screen file"}, {6441, 38, "standard font"},     {6479, 38, "special font"},
    {6517, 38, "supplement font"}, {6555, 38, "user font"}, {6593, 38, "temporary file"},
};
constexpr const char* FONT_FILES[4] = {"STDFONT.15", "SPCFONT.15", "SPCFSUPP.15", "USRFONT.15M"};
constexpr char GLANCE_SCR_NAME[] = "\\GLANCE.SCR";
constexpr char GLANCE_TMP_NAME[] = "\\GTMP.$G$";

// KRX95.COM, the Windows variant: the editor and the shell it starts.  The
// second field's room is not known; it is taken as that of the first.
constexpr Field KRX95_FIELDS[2] = {
    {13162, 49, "editor"},
    {13211, 49, "shell"},
};
constexpr char NOTEPAD_NAME[] = "\\NOTEPAD.EXE";
constexpr char EXPLORER_NAME[] = "\\EXPLORER.EXE";

// Program information files: the program file name field of the PIF layout
// (63 bytes from offset 24h), and in KRX95.PIF the icon file name of the
// Windows 95 section (80 bytes).
constexpr Field PIF_PROGRAM = {36, 63, "program file"};
constexpr Field PIF_ICON = {627, 80, "icon file"};

// Bytes the resident program must at least have for its fields.
constexpr u16 KRX4G_END = 11489 + 31;
constexpr u16 GLANCE_END = 6593 + 38;
constexpr u16 KRX95_END = 13211 + 49;

}  // namespace krxres
