// Stand-in for HIMEM.SYS on a boot disk made to try mkboot: a character device
// driver whose initialisation says what it is and hands all of its memory
// back, so that DOS loads no driver from it.  Built as a flat binary: the
// device header is the file's first byte.
    .code16
    .text
    .globl _start
_start:
    .long -1                  // the last driver of the file
    .word 0x8000              // a character device
    .word strategy
    .word interrupt
    .ascii "KRXHIMEM"

request:
    .long 0

// DOS hands over the request block in ES:BX first ...
strategy:
    movw %bx, %cs:request
    movw %es, %cs:request+2
    lret

// ... and then asks for it to be carried out.
interrupt:
    pushw %ax
    pushw %bx
    pushw %dx
    pushw %ds
    pushw %es
    lesw %cs:request, %bx
    movw $0x8103, %es:3(%bx)  // done, error: unknown command
    cmpb $0, %es:2(%bx)       // 0: initialise
    jne 1f
    pushw %cs
    popw %ds
    movw $said, %dx
    movb $0x09, %ah           // DOS lets a driver's initialisation print
    int $0x21
    movw $0, %es:14(%bx)      // the end of what stays resident: its own start,
    movw %cs, %es:16(%bx)     // so nothing does
    movw $0x0100, %es:3(%bx)  // done
1:
    popw %es
    popw %ds
    popw %dx
    popw %bx
    popw %ax
    lret

said:
    .ascii "\r\nHIMEM.SYS: a stand-in of the Korvex suite, no extended memory manager.\r\n"
    .ascii "A boot disk for a real PC needs your DOS's own HIMEM.SYS.\r\n$"
