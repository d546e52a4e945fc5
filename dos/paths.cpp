// Path lists and joins, shared by the DOS programs and the host tests.
#include "paths.h"
#include "str.h"

namespace paths {

bool join(const char* dir, const char* name, char* out, u16 size) {
    if (!str_copy(out, dir, size)) return false;
    u16 n = u16(strlen(out));
    if (n && out[n - 1] != '\\' && out[n - 1] != ':' && !str_append(out, "\\", size)) return false;
    return str_append(out, name, size);
}

u16 dir_len(const char* path) {
    const char* s = strrchr(path, '\\');
    return s ? u16(s - path + 1) : 0;
}

}  // namespace paths
