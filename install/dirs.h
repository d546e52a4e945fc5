// The rules a typed directory must pass, and the directory part of a path.
#pragma once
#include "dos/types.h"

namespace inst {

// Why a typed directory cannot be used.  A directory is given with its drive
// and from the root ("C:\KRX"); the root alone ("C:") only where root_ok.
enum DirFault : u8 { DIR_OK, DIR_DRIVE, DIR_ROOT, DIR_WILD, DIR_NAME, DIR_LONG, DIR_OWN, DIR_FILE };
// Drops one trailing backslash: "C:\KRX\" -> "C:\KRX", "C:\" -> "C:".
void drop_slash(char* dir);
// The rules that need no disk: drive, root, wildcards, the characters DOS
// takes in a name (and none that a batch file would expand), "." and ".." and
// empty names, at most limit characters.
DirFault check_dir(const char* dir, u16 limit, bool root_ok);

// The directory part of a full path name: without its last backslash and the
// name after it ("C:\ET3\STDFONT.15" -> "C:\ET3").  False when it does not fit.
bool dir_of(const char* full, char* out, u16 size);

}  // namespace inst
