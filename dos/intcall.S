// The interrupt calls behind Regs: one entry per interrupt number, one body.
        .code16
        .text

// Block layout (see regs.h): eax 0, ebx 4, ecx 8, edx 12, esi 16, edi 20,
// ebp 24, ds 28, es 30, flags 32.

        // Reentrant: the interrupt number is never patched into code; each
        // entry pushes the address of its own "int n; ret" snippet.  Each has a
        // section of its own, so a program links only the entries it calls.
        .macro  INTCALL n
        .section .text.int\n, "ax"
        .globl  int\n
int\n:
        pushl   $do_int\n
        jmp     intcall_body
do_int\n:
        int     $0x\n
        retw
        .endm

        INTCALL 10
        INTCALL 13
        INTCALL 15
        INTCALL 16
        INTCALL 1a
        INTCALL 21
        INTCALL 33

        .section .text.intcall_body, "ax"
intcall_body:
        // Stack: snippet, return address, &regs.
        pushal
        push    %ds
        push    %es
        push    %fs
        push    %gs
        movl    48(%esp), %ebx          // &regs, above pushal, 4 segments, snippet, return
        mov     28(%bx), %ax
        test    %ax, %ax
        jnz     2f
        mov     %cs, %ax
2:      push    %ax                     // DS to load, last
        mov     30(%bx), %ax
        test    %ax, %ax
        jnz     3f
        mov     %cs, %ax
3:      mov     %ax, %es
        testb   $1, 32(%bx)
        movl    0(%bx), %eax
        movl    8(%bx), %ecx
        movl    12(%bx), %edx
        movl    16(%bx), %esi
        movl    20(%bx), %edi
        movl    24(%bx), %ebp
        movl    4(%bx), %ebx
        pop     %ds
        clc
        jz      1f
        stc
1:      callw   *40(%esp)
        // Save what the handler gave back into the block.
        pushf
        push    %ds
        pushl   %ebx
        push    %ss
        pop     %ds                     // SS is still this program's segment
        movl    56(%esp), %ebx
        popl    4(%bx)
        pop     28(%bx)
        pop     32(%bx)
        movl    %eax, 0(%bx)
        movl    %ecx, 8(%bx)
        movl    %edx, 12(%bx)
        movl    %esi, 16(%bx)
        movl    %edi, 20(%bx)
        movl    %ebp, 24(%bx)
        mov     %es, 30(%bx)
        pop     %gs
        pop     %fs
        pop     %es
        pop     %ds
        popal
        addl    $4, %esp
        cld
        retl

        .section .note.GNU-stack, "", @progbits
