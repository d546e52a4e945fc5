// The settings of the resident tool as the setup program edits them, and the
// two files that carry them: KRX.CFG (our own record) and KRX.BAT (the start
// of the product).  Pure: formatting and reading work on buffers and sources.
#pragma once
#include "dos/types.h"
#include "product/fields.h"
#include "product/krxbat.h"

// Options 1-5 and 10-11 (there is no ynf6: option 6 is the XMS text).
extern s16 ynf1, ynf2, ynf3, ynf4, ynf5, ynf7, ynf8;
// Hot key, hot load key, hot write key: raw scan codes.
extern s16 scanc1, scanc3, scanc4;

// Line-input records: [0] most characters + 1, [1] characters typed, then the
// text and its terminator.
using product::PATH_HELD;  // longest path text kept
constexpr u8 XMS_REC = 6, PATH_REC = PATH_HELD + 3;
constexpr u8 XMS_MAX = 3, PATH_MAX = 37;  // record maximum (typed + 1)
constexpr u8 XMS_HELD = XMS_REC - 3;  // longest XMS text kept
extern u8 buffer[XMS_REC];  // option 6, reserved XMS in MB
extern u8 itmp[PATH_REC];   // option 12, temporary path
extern u8 ifp[PATH_REC];    // option 13, QMB full name; a first blank means none

inline char* rec_text(u8* rec) { return (char*)rec + 2; }
// Sets a record's text, cut to what the record holds; false when cut.
bool rec_set(u8* rec, u8 rec_size, const char* text);

void cfg_defaults();  // every option to its built-in value

// Edit actions of the ON/OFF options, VESA and mouse calling.
void yes_or_no(s16* v);
void lkey(s16* v);
void vesa_supp();
void mouse_call();

// Whether a text can be a value of options 6, 12 and 13 (product/fields.h).
using product::text_ok;
// Whether KRX.BAT's line 3 stays within what DOS reads with t as the text of
// rec (buffer, itmp or ifp) and the other two as they are.
bool texts_fit(const u8* rec, const char* t);

// The KRX.CFG line (no line end) and the KRX.BAT text; each returns the length
// (the buffers are big enough for any settings: CFG_SIZE, BAT_SIZE).  KRX.BAT
// gets each % of a text doubled, so the batch processor hands on what was typed.
constexpr u16 CFG_SIZE = 128, BAT_SIZE = 256;
u16 cfg_line(char* out);
u16 bat_text(char* out);

// A byte source for the reader: next() gives a byte or -1 at the end.
struct ByteSrc {
    s16 (*get)(ByteSrc* self);
    s16 next() { return get(this); }
};
// Reads a KRX.CFG text: ten numbers of at most two hex digits, then three words,
// each after one blank (two blanks in a row are an empty word).  Reading stops
// at the first field that cannot be read (a line end where a blank should be);
// that field and the ones after it keep their values.  A word longer than its
// record is cut to it.  Returns the number of fields read (0-13).
// A field that would not come back as it is or could change KRX.BAT's
// commands (a text that fails text_ok, an empty temp path, a VESA or mouse
// value that is not one digit, a text that would make KRX.BAT's line 3 too
// long with those before it) keeps its value too, and cfg_damaged is set.
int cfg_read(ByteSrc& src);
extern bool cfg_damaged;
// The same from a buffer, for tests and small callers.
int cfg_read_text(const char* text, u16 len);
