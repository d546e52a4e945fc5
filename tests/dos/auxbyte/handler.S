// The pointing device's packet handler: the BIOS calls it far with a packet on
// the stack; the packets are not wanted, only the device's bytes on the way.
        .code16
        .section .text.ps2_handler, "ax"
        .globl  ps2_handler
ps2_handler:
        lretw
        .section .note.GNU-stack, "", @progbits
