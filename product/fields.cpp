// The characters a text field may hold, and the TEMP a program may take.
#include "product/fields.h"
#include "product/krxbat.h"

namespace product {

bool text_char(char c) { return u8(c) > ' ' && c != '<' && c != '>' && c != '|'; }

bool text_ok(const char* s) {
    for (; *s; ++s)
        if (!text_char(*s)) return false;
    return true;
}

bool temp_ok(const char* tmp, int tn) {
    return tn > 0 && tn <= PATH_HELD && text_ok(tmp) && run_texts_fit(DEFAULT_XMS, tmp, DEFAULT_QMB);
}

}  // namespace product
