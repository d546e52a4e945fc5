// The bulk of a run-length coded row, decoded at close to the speed of the
// string instructions: each stored code jumps through a table to a handler
// of its own, so a short run costs a handful of instructions and a long one
// is written a double word at a time.
//
// rle_bulk: DS:SI the stored bytes, ES:DI video memory, BX the offset where
// the bulk ends.  Decodes while DI is below BX; the caller sets BX so that
// no run can reach the row's end, the clip or the end of the window from
// there (63 bytes at most past it) and so that the stored bytes read (two a
// code, at most two for each byte written) stay inside the data.  A run of
// length 0 (C0h) writes nothing and so escapes that bound: the code is left
// unread for the careful decoding that follows.  SI and DI come back moved
// on; AX, CX, DX and the flags are changed.  The jump table lies at the
// start of far_seg (memory behind the load image), filled by rle_init.
        .code16
        .text
        .globl  rle_bulk
rle_bulk:
        pushl   %ebp
        pushw   %fs
        movw    %cs:far_seg, %fs
        xorl    %ebp, %ebp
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
        jmp     .Ldone
.Lr1:
        movb    %ah, %al
        stosb
        cmpw    %bx, %di
        jb      .Lnext
        jmp     .Ldone
.Lr2:
        movb    %ah, %al
        stosw
        cmpw    %bx, %di
        jb      .Lnext
        jmp     .Ldone
.Lr3:
        movb    %ah, %al
        stosw
        stosb
        cmpw    %bx, %di
        jb      .Lnext
        jmp     .Ldone
.Lr4:
        movb    %ah, %al
        stosw
        stosw
        cmpw    %bx, %di
        jb      .Lnext
        jmp     .Ldone
.Lr5:
        movb    %ah, %al
        stosw
        stosw
        stosb
        cmpw    %bx, %di
        jb      .Lnext
        jmp     .Ldone
.Lr6:
        movb    %ah, %al
        stosw
        stosw
        stosw
        cmpw    %bx, %di
        jb      .Lnext
        jmp     .Ldone
.Lrun:                                  // 7 to 63: double words, then the rest
        movb    %ah, %al
        movw    %ax, %dx
        shll    $16, %eax
        movw    %dx, %ax
        leal    -0xC0(%ebp), %ecx
        shrw    $2, %cx
        rep stosl
        movw    %bp, %cx
        andw    $3, %cx
        rep stosb
        cmpw    %bx, %di
        jb      .Lnext
        jmp     .Ldone
.Lzero:
        subw    $2, %si
.Ldone:
        popw    %fs
        popl    %ebp
        retl

// Fills rle_bulk's jump table: a handler for each code.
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

        .section .note.GNU-stack, "", @progbits
