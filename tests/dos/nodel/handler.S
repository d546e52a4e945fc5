// DOS's entry while NODEL is resident: function 41h (delete a file) fails
// with error 5, "access denied", carry set; every other call goes on to DOS.
// A name with a '$' in it is let through: mkboot's marker, which the stand-in
// FORMAT must be able to take away for mkboot to go on to its files.
        .code16
        .section .text.nodel_entry, "ax"
        .globl  nodel_entry
nodel_entry:
        cmpb    $0x41, %ah
        jne     2f
        pushw   %ax
        pushw   %si
        movw    %dx, %si
        cld
3:      lodsb                   // DS:DX, the caller's name
        cmpb    $'$', %al
        je      4f
        testb   %al, %al
        jnz     3b
        popw    %si
        popw    %ax
        jmp     1f
4:      popw    %si
        popw    %ax
2:      ljmpw   *%cs:nodel_chain
1:      movw    $5, %ax
        pushw   %bp
        movw    %sp, %bp
        orb     $1, 6(%bp)      // CF in the flags the iret takes back
        popw    %bp
        iretw
        .section .note.GNU-stack, "", @progbits
