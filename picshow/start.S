// Start-up and the fixed head of the load image: a near jump over the picture
// header and palette that the embedding tool fills in, then the usual set-up
// (CPU check, DS = ES = SS = CS, ESP's high half zero) and main.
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
        // The picture data begins right behind the stack, wherever this build
        // put it; the file holds it exactly there.
        movw    $__stack_top, pic_header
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

old_cpu_msg:
        .ascii  "This program needs an 80386 or later processor.\r\n$"

        .data
        .balign 2
        .globl  psp_seg
psp_seg:
        .word   0

        .section .note.GNU-stack, "", @progbits
