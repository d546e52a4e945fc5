// Start-up: refuse a pre-386 CPU, set up the tiny model and call main.
#include "dos/startup.inc"
        .code16
        .section .text.entry, "ax"
        .globl  _start
_start:
        CHECK_386 .Lold_cpu

        TINY_MODEL
        movl    $__bss_start, %edi
        movl    $__bss_end, %ecx
        subl    %edi, %ecx
        xor     %al, %al
        rep stosb                       // psp_seg lives in .data, not in bss
        RUN_MAIN .Lold_cpu

        .section .note.GNU-stack, "", @progbits
