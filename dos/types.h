// Fixed-width integer names used throughout the DOS programs and their host tests.
#pragma once
#include <stdint.h>
#include <stddef.h>

using u8 = uint8_t;
using u16 = uint16_t;
using u32 = uint32_t;
using s8 = int8_t;
using s16 = int16_t;
using s32 = int32_t;

// Bytes 80h-FFh are characters (code page 437's letters, both bytes of a
// two-byte Chinese name): every text compares, tests and indexes its bytes as
// 0-255, so char is unsigned in every build (the Makefile's CHARFLAGS).
static_assert(char(0x80) > 0, "build with -funsigned-char: bytes from 80h are characters");

#ifdef KRX_DOS
// Assembly entry points take their arguments on the stack and leave them there
// for the caller, whatever calling convention the C++ code is built with
// (-mregparm and -mrtd for the smallest programs).
#define KRX_ASMCALL __attribute__((cdecl, regparm(0)))
// The start-up code calls the DOS program's main with C linkage (in a
// freestanding build the compiler gives main no special name of its own).
extern "C" int main();
#else
#define KRX_ASMCALL
#endif
