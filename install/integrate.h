// The screens after the copy: the Chinese viewer's font path, Windows 95 and
// Windows 3.1, and the search path in C:\AUTOEXEC.BAT.
#pragma once

namespace inst {

void p15();     // the font directory into GLANCE.OVL
void osins();   // the operating-system menu: w95, w31, End
void m_auto();  // the PATH line for C:\AUTOEXEC.BAT, when the user wants it

}  // namespace inst
