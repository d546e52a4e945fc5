// EXEC (INT 21h AX=4B00h).  DOS 2 loses every register but CS:IP across it, so
// SS:ESP live in the code segment and everything else is saved on the stack.
        .code16
        .text
        .globl  dos_exec_raw
// int dos_exec_raw(const char* path, void* param_block)
// Returns 0, or DOS's error code with the top bit of the 16-bit result set.
dos_exec_raw:
        pushal
        push    %ds
        push    %es
        push    %fs
        push    %gs
        movl    44(%esp), %edx          // path
        movl    48(%esp), %ebx          // parameter block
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
        or      $0x8000, %ax
        jmp     2f
1:      xor     %ax, %ax
2:      pop     %gs
        pop     %fs
        pop     %es
        pop     %ds
        mov     %ax, 28(%esp)           // the AX slot of pushal
        popal
        movzwl  %ax, %eax
        retl

saved_ss:
        .word   0
saved_esp:
        .long   0

        .section .note.GNU-stack, "", @progbits
