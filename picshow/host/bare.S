// The bare logo program, carried inside picembed so the tool needs no path.
    .section .rodata
    .globl krx_bare_start, krx_bare_end
    .balign 16
krx_bare_start:
    .incbin BARE_EXE
krx_bare_end:
    .section .note.GNU-stack,"",@progbits
