// The handlers behind dos/breaks.h, and the exchange of their vectors with the
// user's.  The handlers make no DOS call and touch one byte each, so they are
// safe wherever the break or the error comes.
        .code16
        .section .text.break_entry, "ax"

        // INT 1Bh (the BIOS's Ctrl-Break) and INT 23h (DOS's Ctrl-C exit): mark
        // the break and go on.  DOS resumes the call it was in after an IRET.
        .globl  break_entry
break_entry:
        movb    $1, %cs:break_hit
        iret

        // INT 24h, the critical error: AH says what DOS allows, DI's low byte
        // is the device's error, which as a DOS error code is 13h higher.
        .globl  crit_entry
crit_entry:
        push    %dx
        mov     %di, %dx
        add     $0x13, %dl
        mov     %dl, %cs:crit_error
        pop     %dx
        mov     $3, %al                 // fail the call
        test    $0x08, %ah
        jnz     1f                      // fail allowed
        test    $0x20, %ah
        jz      1f                      // nor ignore: fail all the same
        xor     %al, %al                // only ignore allowed (DOS 3.0)
1:      iret

        // Exchanges INT 1Bh, 23h and 24h and the BREAK setting with what
        // break_vectors and break_state hold: the first call puts ours in and
        // keeps the user's, the next puts the user's back.
        .section .text.break_swap, "ax"
        .globl  break_swap
break_swap:
        push    %si
        push    %bx
        push    %es
        mov     $break_vectors, %si
1:      mov     (%si), %al
        mov     $0x35, %ah
        int     $0x21                   // ES:BX the vector as it is
        push    %ds
        mov     (%si), %al
        lds     1(%si), %dx
        mov     $0x25, %ah
        int     $0x21                   // DS:DX the one kept
        pop     %ds
        mov     %bx, 1(%si)
        mov     %es, 3(%si)
        add     $5, %si
        cmp     $break_vectors_end, %si
        jb      1b
        mov     $0x3300, %ax
        int     $0x21                   // DL: BREAK as it is
        mov     %dl, %bl
        mov     break_state, %dl
        mov     $0x3301, %ax
        int     $0x21
        mov     %bl, break_state
        pop     %es
        pop     %bx
        pop     %si
        retl

        .section .data.break_swap, "aw"
        .globl  break_vectors
break_vectors:                          // number, offset, segment (set at start)
        .byte   0x1B
        .word   break_entry, 0
        .byte   0x23
        .word   break_entry, 0
        .byte   0x24
        .word   crit_entry, 0
break_vectors_end:
break_state:
        .byte   0                       // ours: BREAK OFF

        .section .note.GNU-stack, "", @progbits
