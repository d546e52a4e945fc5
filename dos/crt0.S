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
        xorl    %ebp, %ebp
        calll   main
        pushl   %eax                    // main's result is the exit code
        calll   krx_end

.Lold_cpu:
        OLD_CPU_EXIT

        .data
        .balign 2
        .globl  psp_seg
psp_seg:
        .word   0

        .section .note.GNU-stack, "", @progbits
