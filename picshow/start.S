// Start-up and the fixed head of the load image: a near jump over the picture
// header and palette that the embedding tool fills in, then the usual set-up
// (CPU check, DS = ES = SS = CS, ESP's high half zero) and main.
#include "dos/startup.inc"
        .code16
        .section .text.entry, "ax"
        .globl  _start, pic_header, pic_palette
_start:
        .byte   0xE9                    // near jump, always three bytes
        .word   entry - (_start + 3)
        .word   0xA7CE, 0x0001, 0x0005  // not read by the program
pic_header:                             // 0009h: filled in by the embedding tool
        .word   0                       // data_offset, fixed again at start-up
        .word   0, 0, 0, 0, 0           // width, height, line_bytes, depth, encoding
        .fill   8, 1, 0
        .fill   19, 1, 0x20
        .fill   6, 1, 0
pic_palette:                            // 0036h
        .fill   768, 1, 0

entry:
        CHECK_386 .Lold_cpu

        TINY_MODEL
        // The picture data begins right behind the stack, wherever this build
        // put it; the file holds it exactly there.
        movw    $__stack_top, pic_header
        RUN_MAIN .Lold_cpu

        .section .note.GNU-stack, "", @progbits
