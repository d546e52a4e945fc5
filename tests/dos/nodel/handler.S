// DOS's entry while NODEL is resident: function 41h (delete a file) fails
// with error 5, "access denied", carry set; every other call goes on to DOS.
        .code16
        .section .text.nodel_entry, "ax"
        .globl  nodel_entry
nodel_entry:
        cmpb    $0x41, %ah
        je      1f
        ljmpw   *%cs:nodel_chain
1:      movw    $5, %ax
        pushw   %bp
        movw    %sp, %bp
        orb     $1, 6(%bp)      // CF in the flags the iret takes back
        popw    %bp
        iretw
        .section .note.GNU-stack, "", @progbits
