// A tool's output file: replaced whole or left as it was, never half-written,
// and no other file of the user's touched on the way.
#pragma once
#include <string>
#include <vector>
#include "dos/types.h"

// A regular file (or one a symbolic link leads to) is replaced by a temporary
// file of a name of its own, in the same directory, keeping its permission
// bits (not set-user-ID); a device or a pipe is written through, as a shell's
// redirection would.
// False with a one-line reason in err; on failure a regular file is as it was.
bool write_output(const std::string& path, const std::vector<u8>& data, std::string& err);

// Both names lead to one file (the same device and inode), however spelt.
bool same_file(const std::string& a, const std::string& b);
