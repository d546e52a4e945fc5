// The picture tools' command lines: each setting may be given more than once
// only if every time agrees, so that no order of the options decides silently.
#pragma once
#include <cstdio>
#include <string>

struct Setting {
    int value = -1;     // -1: not given
    std::string given;  // how it was first given, to name it
    bool set(int v, const std::string& text, std::string& err) {
        if (value >= 0 && value != v) return err = given + " and " + text + " contradict each other", false;
        if (value < 0) value = v, given = text;
        return true;
    }
};

// The line for a command line the tool cannot follow (and the usage, where
// the line alone does not show the way); 2 is the exit code.
inline int command_line_error(const char* tool, const std::string& why, const char* usage = "") {
    std::fprintf(stderr, "%s: %s\n%s", tool, why.c_str(), usage);
    return 2;
}
