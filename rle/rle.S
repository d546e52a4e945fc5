// rle_row: one row of the run-length code (rle/rle.h) into video memory, at
// close to the speed of the string instructions: far from the row's limits
// four bytes for themselves are one test and a movsl, a run of up to four a
// store or two, a longer one rep stosl; the bytes of a row past the clip are
// only counted; a row stored as it is is one string move per stretch between
// window ends.  Near each limit (the row's end, the clip, the window's end,
// the end of the stored bytes) a careful loop takes the codes one by one.
//
// Called near: FS:SI the stored bytes, GS:DI video memory, BX the bytes the
// row still decodes to, DX the bytes of them still stored, CX the offset
// where the readable stored bytes end, AL the flags of rle/rle.h (CODED,
// CROSS, CARRY).  With CARRY, BX is signed and the row ends at 0 or below;
// else unsigned.  Back: SI, DI, BX and DX moved on; CF set when the stored
// bytes ended first (SI in front of the code that is not whole; a stored
// row is then not drawn at all); AX, CX and the other flags changed.
        .code16
        .set    CODED, 1
        .set    CROSS, 2
        .set    CARRY, 4

        .text
        .globl  rle_row
rle_row:
        pushl   %ebp
        pushw   %ds
        pushw   %es
        pushw   %fs
        movw    %cx, %cs:src_end
        movb    %al, %cs:flags
        pushw   %fs
        popw    %ds
        pushw   %gs
        popw    %es
        movw    %cs:rle_table_seg, %fs
        testb   $CODED, %al
        jz      .Lstored
        testb   $CARRY, %al
        jz      .Lcut
        testw   %bx, %bx
        jle     .Lfirst                 // a carried row takes one code whatever BX says

.Lcode:                                 // the careful loop, one code at a time
        testb   $CARRY, %cs:flags
        jz      .Lcut
        testw   %bx, %bx
        jle     .Ldone
        jmp     2f
.Lcut:
        testw   %bx, %bx
        jz      .Ldone
        testw   %dx, %dx                // past the clip: count only
        jz      .Lcount
2:      callw   fast
        testb   $CARRY, %cs:flags       // the fast loop may have ended the row
        jnz     3f
        testw   %bx, %bx
        jz      .Ldone
        jmp     .Lfirst
3:      testw   %bx, %bx
        jle     .Ldone
.Lfirst:
        movw    %cs:src_end, %cx
        cmpw    %cx, %si
        jae     .Lshort
        lodsb
        movw    $1, %cx
        cmpb    $0xC0, %al
        jb      .Lhave
        movb    %al, %cl
        andb    $0x3F, %cl
        cmpw    %cs:src_end, %si
        jae     .Lshort_code
        lodsb
.Lhave:                                 // CX the count, AL the value
        testb   $CARRY, %cs:flags
        jnz     1f
        cmpw    %bx, %cx                // cut at the row's end
        jbe     1f
        movw    %bx, %cx
1:      subw    %cx, %bx
        cmpw    %dx, %cx                // and stored up to the clip
        jbe     2f
        movw    %dx, %cx
2:      subw    %cx, %dx
        jcxz    .Lcode
        testb   $CROSS, %cs:flags
        jnz     .Lcross
        rep stosb
        jmp     .Lcode

.Lshort_code:
        decw    %si
.Lshort:
        stc
        jmp     .Lret
.Ldone:
        clc
.Lret:
        popw    %fs
        popw    %es
        popw    %ds
        popl    %ebp
        retl

.Lcross:                                // the window may end inside these bytes
        callw   fill_cross
        jmp     .Lcode

// The rest of a cut row past the clip: its codes counted, nothing written,
// while the stored bytes hold two for each byte left (else the careful loop).
.Lcount:
        movw    %cs:src_end, %cx
        subw    %si, %cx
        shrw    %cx
        cmpw    %bx, %cx
        jb      .Lfirst
        xorb    %ah, %ah
.Lcount_next:
        lodsb
        subb    $0xC0, %al              // a run: AL its count
        jae     1f
        decw    %bx
        jnz     .Lcount_next
        jmp     .Ldone
1:      jz      2f
        incw    %si
        subw    %ax, %bx
        ja      .Lcount_next
        xorw    %bx, %bx                // a run past the row's end: the rest dropped
        jmp     .Ldone
2:      decw    %si                     // count 0 takes bytes for nothing: careful loop
        jmp     .Lfirst

// A stored row: BX bytes, of which DX are written; none when not all there.
.Lstored:
        movw    %cx, %ax
        subw    %si, %ax
        jb      .Lshort
        cmpw    %bx, %ax
        jb      .Lshort
        pushw   %si
        movw    %dx, %cx
        testb   $CROSS, %cs:flags
        jz      1f
        callw   copy_cross
        jmp     2f
1:      rep movsb
2:      popw    %si
        addw    %bx, %si
        xorw    %bx, %bx
        xorw    %dx, %dx
        jmp     .Ldone

// CX bytes of AL (fill_cross) or from DS:SI (copy_cross) at ES:DI; where DI
// wraps to 0 the next window is mapped.  CX becomes 0.
fill_cross:
        pushw   %bp
        movw    %di, %bp
        negw    %bp                     // the bytes left in the window; 0: all 64 KB
        jz      1f
        cmpw    %bp, %cx
        jbe     1f
        subw    %bp, %cx
        xchgw   %bp, %cx
        rep stosb                       // up to the window's end: DI wraps to 0
        callw   window_end
        movw    %bp, %cx
1:      rep stosb
        popw    %bp
        jmp     window_full
copy_cross:
        pushw   %bp
        movw    %di, %bp
        negw    %bp
        jz      1f
        cmpw    %bp, %cx
        jbe     1f
        subw    %bp, %cx
        xchgw   %bp, %cx
        rep movsb
        callw   window_end
        movw    %bp, %cx
1:      rep movsb
        popw    %bp
window_full:
        testw   %di, %di
        jnz     1f
        callw   window_end
1:      retw

// The program's rle_window_end, with its own segments and every register kept.
window_end:
        pushal
        pushw   %ds
        pushw   %es
        pushw   %cs
        popw    %ds
        pushw   %cs
        popw    %es
        calll   *rle_window_end
        popw    %es
        popw    %ds
        popal
        retw

// The bulk of a coded row: the codes that surely fit before the row's end,
// the clip and the window's end, and whose bytes (two at most for each byte
// written) are all inside the stored bytes.  While seven more bytes fit,
// bytes for themselves go four at a time (one double word tested: none with
// both top bits set), those in front of a run together, and a run of up to
// four is stored unchecked; after a run the next bytes are taken one by one
// first, as most stretches between runs are short.  A longer run is
// measured first, and so is every code in the last bytes before the bound.
// A count-0 run (bytes for nothing) and a run longer than the room left end
// it, unread.  SI and DI move on, BX and DX lose the bytes written; AX, CX
// and BP change.
        .set    MARGIN, 3 + 4          // three bytes for themselves and a short run
fast:
        movw    %dx, %cx                // the room: the clip,
        cmpw    %bx, %cx                // the row's end (BX above 0 here),
        jbe     1f
        movw    %bx, %cx
1:      testb   $CROSS, %cs:flags
        jz      2f
        movw    %di, %ax                // the window's end, less one byte: the
        negw    %ax                     // careful loop maps the next window
        jz      2f
        decw    %ax
        cmpw    %ax, %cx
        jbe     2f
        movw    %ax, %cx
2:      movw    %cs:src_end, %ax        // and half the stored bytes left
        subw    %si, %ax
        jbe     .Lnone
        shrw    %ax
        cmpw    %ax, %cx
        jbe     3f
        movw    %ax, %cx
3:      jcxz    .Lnone
        movw    %bx, %cs:left
        movw    %di, %cs:start
        movw    %di, %bp
        addw    %cx, %bp                // BP: the bound
        movw    %di, %bx                // BX: the bound less the margin
        movw    $0, %cs:wide_end        // and less a whole run
        cmpw    $MARGIN, %cx
        jbe     4f
        leaw    -MARGIN(%bp), %bx
        cmpw    $63, %cx
        jbe     4f
        leaw    -63(%bp), %ax
        movw    %ax, %cs:wide_end
4:      pushw   %dx
        xorl    %edx, %edx
        callw   .Lnext                  // the first code to its handler
        popw    %dx
        movw    %di, %cx
        subw    %cs:start, %cx          // the bytes written
        movw    %cs:left, %bx
        subw    %cx, %bx
        subw    %cx, %dx
.Lnone:
        retw

.Lwide:                                 // DI below BX: eight bytes fit
        cmpw    %bx, %di
        jae     .Lnear
        movl    (%si), %eax             // four bytes for themselves (none with
        leal    (%eax,%eax), %ecx       // both top bits set): one double word
        andl    %eax, %ecx
        andl    $0x80808080, %ecx
        jnz     .Lwide_some
        movsl
        jmp     .Lwide
.Lwide_some:                            // those in front of the first run
        bsfl    %ecx, %ecx
        shrw    $3, %cx
        rep movsb
.Lwide_run:
        lodsw                           // AL the code, AH the byte after it
.Ldispatch:
        movb    %al, %dl
        jmpw    *%fs:(%edx,%edx)
// After a run: the next code straight to its handler.
        .macro  NEXT
        cmpw    %bx, %di
        jae     .Lnear
        lodsw
        movb    %al, %dl
        jmpw    *%fs:(%edx,%edx)
        .endm
// Each code's handler: AH the byte after it (a run's value).
.Llit:                                  // a byte for itself after a run: it and
        stosb                           // the next three one by one (most end
        decw    %si                     // sooner), then four at a time
        cmpb    $0xC0, %ah
        jae     .Lwide_run
        movsb
        .rept   2
        cmpb    $0xC0, (%si)
        jae     .Lwide_run
        movsb
        .endr
        jmp     .Lwide
.Lr0:                                   // count 0: the careful loop
        decw    %si
.Lback:
        decw    %si
.Lend:
        retw
.Lr1:
        movb    %ah, %al
        stosb
.Lnext:
        NEXT
.Lr2:
        movb    %ah, %al
        stosw
        NEXT
.Lnear:                                 // DI below BP: each run measured
        cmpw    %bp, %di
        jae     .Lend
        lodsb
        cmpb    $0xC0, %al
        jae     .Lnear_run
        stosb
        jmp     .Lnear
.Lnear_run:                             // the room (seven at most) as a code:
        movw    %bp, %cx                // a run's own is no larger
        subw    %di, %cx
        addb    $0xC0, %cl
        cmpb    %cl, %al
        ja      .Lback                  // longer than the room: the careful loop
        movb    (%si), %ah
        incw    %si
        jmp     .Ldispatch

.Lr3:
        movb    %ah, %al
        stosw
        stosb
        NEXT
.Lr4:
        movb    %ah, %al
        stosw
        stosw
        NEXT
.Lrun:                                  // 5 to 63: double words, then the rest
        cmpw    %cs:wide_end, %di       // below it any run fits
        jb      1f
        movw    %bp, %cx
        subw    %di, %cx                // the room
        addw    $0xC0, %cx
        cmpw    %dx, %cx
        jb      .Lr0                    // longer than the room: the careful loop
1:      movzbl  %ah, %eax
        imull   $0x01010101, %eax, %eax
        leaw    -0xC0(%edx), %cx
        shrw    $2, %cx
        rep stosl
        movb    %dl, %cl
        andb    $3, %cl
        rep stosb
        NEXT

// Fills the table of handlers at rle_table_seg:0, a word for each code.
        .globl  rle_init
rle_init:
        pushl   %edi
        pushw   %es
        movw    rle_table_seg, %es
        xorw    %di, %di
        movw    $.Llit, %ax
        movw    $0xC0, %cx
        rep stosw
        movw    $.Lr0, %ax
        stosw
        movw    $.Lr1, %ax
        stosw
        movw    $.Lr2, %ax
        stosw
        movw    $.Lr3, %ax
        stosw
        movw    $.Lr4, %ax
        stosw
        movw    $.Lrun, %ax
        movw    $0x40 - 5, %cx
        rep stosw
        popw    %es
        popl    %edi
        retl

        .data
        .globl  rle_window_end
        .balign 4
rle_window_end:
        .long   0
        .globl  rle_table_seg
rle_table_seg:
        .word   0

        .bss
src_end:
        .skip   2
left:
        .skip   2
start:
        .skip   2
wide_end:                               // the bound less a whole run
        .skip   2
flags:
        .skip   1

        .section .note.GNU-stack, "", @progbits
