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

        // Each entry, its state and its stack in sections of their own, so a
        // program that takes only one of them links only that one.
        .section .text.mouse_entry, "ax"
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

        .section .text.tick_entry, "ax"
        .globl  tick_entry
tick_entry:
        ENTER   tick_stack_top, tick_ss, tick_esp
        calll   *tick_handler
        LEAVE   tick_ss, tick_esp
        ljmpw   *%cs:tick_chain

        // Keyboard intercept: the BIOS keyboard interrupt calls INT 15h AH=4Fh
        // with each byte the keyboard sent (never a pointing device's byte).
        // The byte goes into a ring of 16, then the old INT 15h runs with the
        // caller's flags, so the BIOS processes the key as before.
        .section .text.kbd_entry, "ax"
        .globl  kbd_entry
kbd_entry:
        pushfw
        cmpb    $0x4f, %ah
        jne     1f
        pushw   %bx
        movzbw  %cs:kbd_head, %bx
        movb    %al, %cs:kbd_ring(%bx)
        incw    %bx
        andb    $15, %bl
        movb    %bl, %cs:kbd_head
        popw    %bx
1:      popfw
        ljmpw   *%cs:kbd_chain

        .section .data.mouse_entry, "aw"
        .balign 4
        .globl  mouse_handler
mouse_handler:
        .long   idle
mouse_esp:
        .long   0
mouse_ss:
        .word   0

        .section .data.tick_entry, "aw"
        .balign 4
        .globl  tick_handler, tick_chain
tick_handler:
        .long   idle
tick_chain:
        .long   0
tick_esp:
        .long   0
tick_ss:
        .word   0

        .section .data.kbd_entry, "aw"
        .balign 4
        .globl  kbd_chain, kbd_ring, kbd_head
kbd_chain:
        .long   0
kbd_ring:
        .space  16
kbd_head:
        .byte   0

        .section .text.stub_idle, "ax"
idle:   retl

        .section .bss.mouse_stack, "aw", @nobits
        .balign 16
        .space  512
mouse_stack_top:

        .section .bss.tick_stack, "aw", @nobits
        .balign 16
        .space  512
tick_stack_top:

        .section .note.GNU-stack, "", @progbits
