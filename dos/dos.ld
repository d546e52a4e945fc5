/* Tiny-model EXE: a 64-byte MZ header, then one segment holding code, data,
   bss and stack.  CS = DS = ES = SS = the load segment; offsets start at 0. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

STACK_SIZE = DEFINED(STACK_SIZE) ? STACK_SIZE : 0x1000;

SECTIONS
{
  /* The header lives outside the segment: its LMA is 0, the image follows. */
  .mzhdr 0 : AT(0)
  {
    SHORT(0x5A4D)                                 /* "MZ" */
    SHORT((0x40 + __image_size) % 512)            /* bytes in the last page */
    SHORT((0x40 + __image_size + 511) / 512)      /* 512-byte pages in the file */
    SHORT(0)                                      /* relocation entries */
    SHORT(4)                                      /* header paragraphs */
    SHORT(__extra_paras)                          /* min alloc */
    SHORT(__extra_paras)                          /* max alloc = min alloc */
    SHORT(0)                                      /* SS, relative to the image */
    SHORT(__stack_top)                            /* SP */
    SHORT(0)                                      /* checksum */
    SHORT(0)                                      /* IP */
    SHORT(0)                                      /* CS, relative to the image */
    SHORT(0x40)                                   /* relocation table offset */
    SHORT(0)                                      /* overlay number */
    FILL(0)
    . = 0x40;
  }

  .text 0 : AT(0x40)
  {
    KEEP(*(.text.entry))
    *(.text .text.*)
    *(.rodata .rodata.*)
    *(.data .data.*)
    . = ALIGN(2);
    __image_end = .;
  }

  /* Nothing runs constructors: global objects must be constant-initialised. */
  .init_array : { *(.init_array*) *(.ctors*) }
  ASSERT(SIZEOF(.init_array) == 0,
         "a global object needs a constructor at run time; make it constexpr")

  .bss (NOLOAD) :
  {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
    __bss_end = .;
    . += STACK_SIZE;
    __stack_top = .;
  }

  __image_size = __image_end;
  __extra_paras = (__stack_top - __image_end + 15) / 16;

  ASSERT(__stack_top < 0x10000,
         "code, data, bss and stack do not fit in the 64 KB segment")

  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.debug*) }
}
