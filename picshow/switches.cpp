// The switch scan.  Every switch is taken as four characters, so "/W5/FAD"
// resumes inside the fade switch and loses it: users' batch files rely on the
// old scan, so it is kept as it was.
#include "picshow/switches.h"
#include "dos/str.h"
#include "picshow/modes.h"

namespace {

// The switches besides the adapters' (whose names are in the adapter
// table); no two can match the same four characters, so the order of the
// tries does not matter.  "?" and "/W" are matched on their first characters.
enum Kind : u8 { VERSION, DIS, HELP, WAIT, KEY, FAD };
struct Switch {
    char name[4];
    Kind kind;
};
constexpr Switch kSwitches[] = {
    {{'/', 'V', 'E', 'R'}, VERSION}, {{'/', 'D', 'I', 'S'}, DIS}, {{'?', 0, 0, 0}, HELP},
    {{'/', 'W', 0, 0}, WAIT},        {{'/', 'K', 'E', 'Y'}, KEY}, {{'/', 'F', 'A', 'D'}, FAD},
};

// Letters folded to upper case; a 0 in the name matches anything.
bool matches(const char* name, const char* s) {
    u8 i = 0;
    while (i < 4 && (!name[i] || to_upper(s[i]) == name[i])) ++i;
    return i == 4;
}
template <class T, size_t N> const T* match(const T (&table)[N], const char* s) {
    for (const T& w : table)
        if (matches(w.name, s)) return &w;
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
        if (const Adapter* a = match(kAdapters, t)) {
            bool banked = a->bank != Bank::None;
            if (banked && depth <= 4) {
                o.adapter = adapter_code::VGA, o.banked = 0;  // a plain VGA shows fewer colours
            } else {
                o.adapter = a->code, o.banked = banked ? 0xFF : 0;
            }
        } else if (const Switch* w = match(kSwitches, t)) {
            switch (w->kind) {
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
