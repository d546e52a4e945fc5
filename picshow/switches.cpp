// The switch scan.  Every switch is taken as four characters, so "/W5/FAD"
// resumes inside the fade switch and loses it: users' batch files rely on the
// old scan, so it is kept as it was.
#include "picshow/switches.h"
#include "dos/str.h"

namespace {

// The switches in the order they are tried, the first match winning; "?" is
// tried between "/TNG" and "/W", and "/W" is matched on its two characters.
enum Kind : u8 { ADAPTER, CHIPSET, VERSION, DIS, HELP, WAIT, KEY, FAD };
struct Switch {
    char text[4];
    u8 kind;
    s16 code;  // adapter code
};
constexpr Switch kSwitches[] = {
    {{'/', 'C', 'G', 'A'}, ADAPTER, 1},    {{'/', 'E', 'G', 'A'}, ADAPTER, 3},
    {{'/', 'V', 'G', 'A'}, ADAPTER, 9},    {{'/', 'H', 'E', 'R'}, ADAPTER, 7},
    {{'/', 'V', 'E', 'R'}, VERSION, 0},    {{'/', 'D', 'I', 'S'}, DIS, 0},
    {{'/', 'P', 'A', 'R'}, CHIPSET, 0x5F}, {{'/', 'A', 'T', 'I'}, CHIPSET, 0x62},
    {{'/', 'T', 'R', 'I'}, CHIPSET, 0x5D}, {{'/', 'T', 'N', 'G'}, CHIPSET, 0x2E},
    {{'?', 0, 0, 0}, HELP, 0},             {{'/', 'W', 0, 0}, WAIT, 0},
    {{'/', 'K', 'E', 'Y'}, KEY, 0},        {{'/', 'O', 'A', 'K'}, CHIPSET, 0x53},
    {{'/', 'F', 'A', 'D'}, FAD, 0},        {{'/', 'V', 'S', 'A'}, CHIPSET, 0x101},
};

// Letters folded to upper case; a 0 in the switch's text matches anything.
const Switch* match(const char* s) {
    for (const Switch& w : kSwitches) {
        u8 i = 0;
        while (i < 4 && (!w.text[i] || to_upper(s[i]) == w.text[i])) ++i;
        if (i == 4) return &w;
    }
    return nullptr;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Action parse_switches(const char* t, s16 left, u16 depth, Options& o) {
    while (left > 0) {
        if (*t != '/' && *t != '?') {
            ++t, --left;
            continue;
        }
        left -= 4;
        if (const Switch* w = match(t)) {
            switch (w->kind) {
            case CHIPSET:
                if (depth > 4) {
                    o.adapter = w->code, o.banked = 0xFF;
                    break;
                }
                o.adapter = 9, o.banked = 0;  // a plain VGA shows fewer colours
                break;
            case ADAPTER: o.adapter = w->code, o.banked = 0; break;
            case VERSION: return Action::Version;
            case HELP: return Action::Help;
            case DIS: o.keep_graphics = 0xFF; break;
            case KEY: o.key_breaks_wait = 0xFFFF; break;
            case FAD: o.fade = 0xFF; break;
            case WAIT:
                if (digit(t[2])) {
                    o.wait_seconds = s16(t[2] - '0');
                    if (digit(t[3])) o.wait_seconds = s16(o.wait_seconds * 10 + (t[3] - '0'));
                }
                break;
            }
        }
        t += 4;
    }
    return Action::Show;
}
