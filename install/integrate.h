// The screens after the copy: the Chinese viewer's font path, Windows 95 and
// Windows 3.1, and the search path in C:\AUTOEXEC.BAT.
#pragma once
#include "install/target.h"

namespace inst {

void p15(const Target& t);     // the font directory into GLANCE.OVL
void osins(const Target& t);   // the operating-system menu: w95, w31, End
void m_auto(const Target& t);  // the PATH line for C:\AUTOEXEC.BAT, when the user wants it

}  // namespace inst
