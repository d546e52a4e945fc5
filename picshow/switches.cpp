// The switch scan.  Every switch is taken as four characters, so "/W5/FAD"
// resumes inside the fade switch and loses it: users' batch files rely on the
// old scan, so it is kept as it was.
#include "picshow/switches.h"
#include "dos/str.h"

namespace {

// Four characters a switch ("/W " is matched on its first two only); the
// first match wins, in this order.
constexpr char kSwitches[] = "/CGA/EGA/VGA/HER/VER/DIS/PAR/ATI/TRI/TNG/W  /KEY/OAK/FAD/VSA";
enum Sw : u8 { CGA, EGA, VGA, HER, VER, DIS, PAR, ATI, TRI, TNG, W, KEY, OAK, FAD, VSA, NONE };

constexpr s16 kChipset[] = {0x5F, 0x62, 0x5D, 0x2E, 0x53, 0x101};  // PAR ATI TRI TNG OAK VSA

bool same(const char* s, const char* sw, u8 n) {
    for (u8 i = 0; i < n; ++i)
        if (to_upper(s[i]) != sw[i]) return false;
    return true;
}

u8 match(const char* s) {
    for (u8 k = CGA; k <= TNG; ++k)
        if (same(s, kSwitches + 4 * k, 4)) return k;
    if (s[0] == '?') return NONE + 1;
    for (u8 k = W; k <= VSA; ++k)
        if (same(s, kSwitches + 4 * k, k == W ? 2 : 4)) return k;
    return NONE;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

void chipset(Options& o, s16 code, u16 depth) {
    bool big = depth > 4;
    o.adapter = big ? code : 9;
    o.banked = big ? 0xFF : 0;
}

}  // namespace

Action parse_switches(const char* t, s16 left, u16 depth, Options& o) {
    while (left > 0) {
        if (*t != '/' && *t != '?') {
            ++t, --left;
            continue;
        }
        left -= 4;
        switch (match(t)) {
        case CGA: o.adapter = 1, o.banked = 0; break;
        case EGA: o.adapter = 3, o.banked = 0; break;
        case VGA: o.adapter = 9, o.banked = 0; break;
        case HER: o.adapter = 7, o.banked = 0; break;
        case VER: return Action::Version;
        case NONE + 1: return Action::Help;
        case DIS: o.keep_graphics = 0xFF; break;
        case KEY: o.key_breaks_wait = 0xFFFF; break;
        case FAD: o.fade = 0xFF; break;
        case PAR: chipset(o, kChipset[0], depth); break;
        case ATI: chipset(o, kChipset[1], depth); break;
        case TRI: chipset(o, kChipset[2], depth); break;
        case TNG: chipset(o, kChipset[3], depth); break;
        case OAK: chipset(o, kChipset[4], depth); break;
        case VSA: chipset(o, kChipset[5], depth); break;
        case W:
            if (digit(t[2])) {
                o.wait_seconds = s16(t[2] - '0');
                if (digit(t[3])) o.wait_seconds = s16(o.wait_seconds * 10 + (t[3] - '0'));
            }
            break;
        default: break;
        }
        t += 4;
    }
    return Action::Show;
}
