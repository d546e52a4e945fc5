// Start-up: refuse a pre-386 CPU, set up the tiny model and call main.
        .code16
        .section .text.entry, "ax"
        .globl  _start
_start:
        // DS = ES = PSP here.  Only 8086 instructions until the CPU is known.
        pushf
        pop     %ax
        mov     %ax, %cx
        and     $0x0fff, %ax            // an 8086/186 keeps flags 12-15 set
        push    %ax
        popf
        pushf
        pop     %ax
        and     $0xf000, %ax
        cmp     $0xf000, %ax
        je      .Lold_cpu
        mov     %cx, %ax
        or      $0x7000, %ax            // a 286 in real mode clears 12-14
        push    %ax
        popf
        pushf
        pop     %ax
        push    %cx
        popf
        test    $0x7000, %ax
        jz      .Lold_cpu

        mov     %ds, %bx                // the PSP
        mov     %cs, %ax
        mov     %ax, %ds
        mov     %ax, %es
        cli
        mov     %ax, %ss
        movl    $__stack_top, %esp      // high half zero: code uses 32-bit ESP
        sti
        cld
        mov     %bx, psp_seg
        movl    $__bss_start, %edi
        movl    $__bss_end, %ecx
        subl    %edi, %ecx
        xor     %al, %al
        rep stosb                       // psp_seg lives in .data, not in bss
        xorl    %ebp, %ebp
        calll   main
        mov     $0x4c, %ah              // AL = main's result
        int     $0x21

.Lold_cpu:
        push    %cs
        pop     %ds
        mov     $old_cpu_msg, %dx
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4c01, %ax
        int     $0x21

        .section .rodata
old_cpu_msg:
        .ascii  "This program needs an 80386 or later processor.\r\n$"

        .data
        .balign 2
        .globl  psp_seg
psp_seg:
        .word   0

        .section .note.GNU-stack, "", @progbits
