// Start-up: refuse a pre-386 CPU, set up the tiny model and call main.
#include "dos/startup.inc"
        .code16
        .section .text.entry, "ax"
        .globl  _start
_start:
        CHECK_386 .Lold_cpu

        TINY_MODEL
        mov     $__bss_start, %di       // 16-bit: the whole segment is below 64 KB
        mov     $__bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb                       // psp_seg lives in .data, not in bss
        RUN_MAIN .Lold_cpu

        .section .note.GNU-stack, "", @progbits
