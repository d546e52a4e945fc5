// Copying the product's files into the target directory.
#pragma once
#include "dos/types.h"
#include "install/target.h"

namespace inst {

// Copies one file in blocks of 55,000 bytes through a DOS memory block; a
// source shorter than need is refused, and the copy of the resident program
// (given its target, whose paths go into its fields) receives its path fields.
// A copy that fails part-way is removed rather than left half-written.  0, or
// 1 after the fault has been shown.
u8 copy(const char* src, const char* dst, u16 need = 0, const Target* resident = nullptr);

// "Cannot <verb> <name> !!" and the reason below it, after the bell; 1.
u8 copy_fault(const char* verb, const char* name, const char* why);

// The setup program writes KRX.CFG and KRX.BAT together: where the target
// holds both from an earlier installation they stay as the user left them.
bool keep_bat(const Target& t);
// The copied KRX.BAT names the temporary path the setup program starts with;
// 0, or 1 after the fault has been shown.
u8 complete_bat(const Target& t);

}  // namespace inst
