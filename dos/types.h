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

// The start-up code calls the program's main with C linkage.
extern "C" int main();
