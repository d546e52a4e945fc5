// One stored row (or plane row) into video memory, coded or not, with the
// cut at the row's end, the clip and the bank change where a row crosses the
// window's end.  The bulk of a coded row decodes at close to the speed of
// the string instructions: each stored code jumps through a table to a
// handler of its own, so a short run costs a handful of instructions and a
// long one is written a double word at a time.  The rest of the row (its
// last runs, a row that ends the data, every uncoded row) goes through a
// careful loop that checks each code.
//
// rle_row, called far: FS:SI the stored bytes, GS:DI video memory, BX the
// bytes the row decodes to, DX the bytes of them to store (the rest is cut
// off by the clip), CX the offset where the readable stored bytes end, AL
// nonzero for a coded row, AH nonzero when the row may cross the window's
// end (next_bank then maps the following bank where DI wraps to 0).  A run
// never goes past the row's end: the rest of it is dropped.  A run of length
// 0 writes nothing (its value byte is read).  Back: SI and DI moved on, BX 0
// unless the stored bytes ended first; AX, CX, DX and the flags changed.
// The jump table lies at the start of far_seg (memory behind the load
// image), filled by rle_init.
        .code16
        .text
        .globl  rle_row
rle_row:
        pushl   %ebp
        pushw   %ds
        pushw   %es
        pushw   %fs
        pushw   %fs
        popw    %ds
        pushw   %gs
        popw    %es
        movw    %cs:far_seg, %fs
        movw    %cx, %cs:row_end
        movb    %ah, %cs:row_cross
        movw    $0x100, %bp             // uncoded: no byte is a run
        testb   %al, %al
        jz      .Lcareful
        callw   bulk
        movw    $0xC0, %bp
.Lcareful:                              // BP: the first code that is a run
        xorb    %ah, %ah
.Lcode:
        testw   %bx, %bx
        jz      .Lend
        cmpw    %cs:row_end, %si
        jae     .Lend
        lodsb
        cmpw    %bp, %ax
        jae     .Lrun_code
        decw    %bx                     // a byte for itself
        testw   %dx, %dx
        jz      .Lcode
        decw    %dx
        movw    $1, %cx
        cmpb    $0, %cs:row_cross
        jne     .Lcross
        stosb
        jmp     .Lcode
.Lrun_code:                             // a run: its length, then its value
        movw    %ax, %cx
        andb    $0x3F, %cl
        cmpw    %cs:row_end, %si
        jae     .Lend
        lodsb
        cmpw    %bx, %cx                // cut at the row's end
        jbe     1f
        movw    %bx, %cx
1:      subw    %cx, %bx
        cmpw    %dx, %cx                // and at the clip
        jbe     2f
        movw    %dx, %cx
2:      subw    %cx, %dx
        jcxz    .Lcode
        cmpb    $0, %cs:row_cross
        jne     .Lcross
        rep stosb
        jmp     .Lcode
.Lend:
        popw    %fs
        popw    %es
        popw    %ds
        popl    %ebp
        retl

.Lcross:                                // the window may end inside these bytes
        pushw   %bx
        movw    %di, %bx
        negw    %bx                     // the bytes left in the window; 0: all 64 KB
        jz      3f
        cmpw    %bx, %cx
        jbe     3f
        subw    %bx, %cx
        xchgw   %bx, %cx
        rep stosb                       // up to the window's end: DI wraps to 0
        callw   .Lbank
        movw    %bx, %cx
3:      rep stosb
        popw    %bx
        testw   %di, %di
        jnz     .Lcode
        pushw   $.Lcode                 // the window is full: the next bank
.Lbank:                                 // next_bank, with the program's segments
        pushaw
        pushw   %ds
        pushw   %es
        pushw   %cs
        popw    %ds
        pushw   %cs
        popw    %es
        calll   next_bank
        popw    %es
        popw    %ds
        popaw
        retw

// The bulk of a coded row: while at least a run's length is left before the
// clip and before the window's end, and the stored bytes a code may read
// (two) are inside the data, for each byte written.  A run of length 0 (C0h)
// writes nothing and so escapes that bound: the code is left unread for the
// careful loop.  SI and DI move on, BX and DX lose the bytes written; AX,
// CX, EBP and the flags change.
        .set    RUN, 63
        .set    WINDOW_END, 0x10000 - 2 * RUN
bulk:
        cmpw    $RUN, %dx
        jbe     .Lnone
        movw    $WINDOW_END, %cx
        subw    %di, %cx
        jbe     .Lnone
        movw    %dx, %ax                // at most RUN bytes past the bound
        subw    $RUN - 1, %ax
        cmpw    %ax, %cx
        jbe     1f
        movw    %ax, %cx
1:      movw    %cs:row_end, %ax
        subw    %si, %ax
        jbe     .Lnone
        shrw    %ax                     // two stored bytes a code
        cmpw    %ax, %cx
        jbe     2f
        movw    %ax, %cx
2:      pushw   %bx
        pushw   %di
        movw    %di, %bx
        addw    %cx, %bx                // the bound
        xorl    %ebp, %ebp
        callw   .Lfirst
        popw    %cx
        subw    %di, %cx                // less the bytes written
        popw    %bx
        addw    %cx, %bx
        addw    %cx, %dx
.Lnone:
        retw

.Lfirst:
        cmpw    %bx, %di
        jae     .Ldone
.Lnext:
        lodsw                           // AL the code, AH the byte after it
        movzbw  %al, %bp
        jmpw    *%fs:(,%ebp,2)

.Llit:                                  // a byte for itself: AH is the next code
        stosb
        decw    %si
        cmpw    %bx, %di
        jb      .Lnext
        retw
.Lr1:
        movb    %ah, %al
        stosb
        cmpw    %bx, %di
        jb      .Lnext
        retw
.Lr2:
        movb    %ah, %al
        stosw
        cmpw    %bx, %di
        jb      .Lnext
        retw
.Lr3:
        movb    %ah, %al
        stosw
        stosb
        cmpw    %bx, %di
        jb      .Lnext
        retw
.Lr4:
        movb    %ah, %al
        stosw
        stosw
        cmpw    %bx, %di
        jb      .Lnext
        retw
.Lr5:
        movb    %ah, %al
        stosw
        stosw
        stosb
        cmpw    %bx, %di
        jb      .Lnext
        retw
.Lr6:
        movb    %ah, %al
        stosw
        stosw
        stosw
        cmpw    %bx, %di
        jb      .Lnext
        retw
.Lrun:                                  // 7 to 63: double words, then the rest
        movb    %ah, %al
        movw    %ax, %cx
        shll    $16, %eax
        movw    %cx, %ax
        leal    -0xC0(%ebp), %ecx
        shrw    $2, %cx
        rep stosl
        movw    %bp, %cx
        andw    $3, %cx
        rep stosb
        cmpw    %bx, %di
        jb      .Lnext
        retw
.Lzero:
        subw    $2, %si
.Ldone:
        retw

// Fills rle_row's jump table: a handler for each code.
        .globl  rle_init
rle_init:
        pushl   %esi
        pushl   %edi
        pushw   %es
        movw    far_seg, %es
        xorw    %di, %di
        movw    $.Llit, %ax
        movw    $0xC0, %cx
        rep stosw
        movw    $rle_short, %si
        movw    $7, %cx
        rep movsw
        movw    $.Lrun, %ax
        movw    $0x40 - 7, %cx
        rep stosw
        popw    %es
        popl    %edi
        popl    %esi
        retl

        .section .rodata
        .balign 2
rle_short:                              // C0h to C6h
        .word   .Lzero, .Lr1, .Lr2, .Lr3, .Lr4, .Lr5, .Lr6

        .bss
row_end:                                // where the readable stored bytes end
        .skip   2
row_cross:                              // nonzero: the row may cross the window's end
        .skip   1

        .section .note.GNU-stack, "", @progbits
