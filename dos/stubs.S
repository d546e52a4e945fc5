// Entry stubs for code that others call: the mouse driver's event call and the
// timer tick.  Each keeps every register and runs the handler on its own stack.
        .code16
        .text

        // Save all, load DS = ES = SS = this segment with ESP on the given stack.
        .macro  ENTER stack_top, save_ss, save_esp
        pushal
        push    %ds
        push    %es
        push    %fs
        push    %gs
        mov     %ss, %cs:\save_ss
        movl    %esp, %cs:\save_esp
        mov     %cs, %bp
        mov     %bp, %ds
        mov     %bp, %es
        mov     %bp, %ss
        movl    $\stack_top, %esp
        cld
        .endm

        .macro  LEAVE save_ss, save_esp
        mov     %cs:\save_ss, %ss
        movl    %cs:\save_esp, %esp
        pop     %gs
        pop     %fs
        pop     %es
        pop     %ds
        popal
        .endm

        .globl  mouse_entry
mouse_entry:
        // AX events, BX buttons, CX x, DX y (driver's pixel coordinates).
        ENTER   mouse_stack_top, mouse_ss, mouse_esp
        movzwl  %dx, %edx
        movzwl  %cx, %ecx
        movzwl  %bx, %ebx
        movzwl  %ax, %eax
        pushl   %edx
        pushl   %ecx
        pushl   %ebx
        pushl   %eax
        calll   *mouse_handler
        LEAVE   mouse_ss, mouse_esp
        lretw

        .globl  tick_entry
tick_entry:
        ENTER   tick_stack_top, tick_ss, tick_esp
        calll   *tick_handler
        LEAVE   tick_ss, tick_esp
        ljmpw   *%cs:tick_chain

        .data
        .balign 4
        .globl  mouse_handler, tick_handler, tick_chain
mouse_handler:
        .long   idle
tick_handler:
        .long   idle
tick_chain:
        .long   0
mouse_ss:
        .word   0
tick_ss:
        .word   0
mouse_esp:
        .long   0
tick_esp:
        .long   0

        .text
idle:   retl

        .bss
        .balign 16
        .space  512
mouse_stack_top:
        .space  512
tick_stack_top:

        .section .note.GNU-stack, "", @progbits
