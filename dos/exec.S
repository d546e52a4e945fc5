// EXEC (INT 21h AX=4B00h).  DOS 2 loses every register but CS:IP across it, so
// SS:ESP live in the code segment and everything else is saved on the stack.
        .code16
        .text
        .globl  dos_exec_raw
// int dos_exec_raw(const char* path, const u8* tail)
// The child's exit code (INT 21h AH=4Dh), or the negative DOS error when it
// could not be started.  The parameter block is built on the stack: the
// parent's environment, the tail, and the two FCBs of this program's PSP.
dos_exec_raw:
        pushal
        push    %ds
        push    %es
        push    %fs
        push    %gs
        movl    44(%esp), %edx          // path
        mov     48(%esp), %ax           // tail
        pushw   psp_seg                 // FCB 2: PSP:6Ch
        pushw   $0x6c
        pushw   psp_seg                 // FCB 1: PSP:5Ch
        pushw   $0x5c
        push    %cs                     // the tail
        push    %ax
        pushw   $0                      // the environment: the parent's
        movl    %esp, %ebx
        mov     %ss, %cs:saved_ss
        movl    %esp, %cs:saved_esp
        mov     $0x4b00, %ax
        int     $0x21
        cli
        mov     %cs:saved_ss, %ss
        movl    %cs:saved_esp, %esp
        sti
        cld
        jnc     1f
        movzwl  %ax, %eax
        negl    %eax
        jmp     2f
1:      mov     $0x4d00, %ax            // the child's return code
        int     $0x21
        movzbl  %al, %eax
2:      addl    $14, %esp               // the parameter block
        pop     %gs
        pop     %fs
        pop     %es
        pop     %ds
        movl    %eax, 28(%esp)          // the EAX slot of pushal
        popal
        retl

saved_ss:
        .word   0
saved_esp:
        .long   0

        .section .note.GNU-stack, "", @progbits
