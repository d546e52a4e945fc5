/* picshow's load image: the start-up's jump, header and palette at 0000h, the
   code, data and bss (stored as zeros: the picture follows them in the file),
   a 512-byte stack, then the picture data, appended by the embedding tool,
   which also fixes the file sizes below. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

/* Paragraphs behind the load image for what holds nothing in the file: the
   row decoder's table of handlers (512 bytes) and the row table (1920). */
__far_paras = (512 + 1920) / 16;

SECTIONS
{
  .mzhdr 0 : AT(0)
  {
    SHORT(0x5A4D)                                 /* "MZ" */
    SHORT((0x40 + __image_size) % 512)            /* bytes in the last page */
    SHORT((0x40 + __image_size + 511) / 512)      /* 512-byte pages in the file */
    SHORT(0)                                      /* relocation entries */
    SHORT(4)                                      /* header paragraphs */
    SHORT(__far_paras)                            /* min alloc: the tables behind the image */
    SHORT(__far_paras)                            /* max alloc: no more, the rest stays free */
    SHORT(__stack_base / 16)                      /* SS, relative to the image */
    SHORT(0x200)                                  /* SP */
    SHORT(0)                                      /* checksum */
    SHORT(0)                                      /* IP */
    SHORT(0)                                      /* CS, relative to the image */
    SHORT(0x40)                                   /* relocation table offset */
    SHORT(0)                                      /* overlay number */
    FILL(0)
    . = 0x40;
  }

  /* The timer tick's private stack lies over the first bytes of the picture
     data (or past them, in the memory behind the image, for a tiny picture):
     the tick is hooked only for the wait, after the picture is drawn, and
     nothing reads the data again.  Named before .text, which would take it
     among the bss. */
  .tick_stack __stack_top (NOLOAD) : { *(.bss.tick_stack) }

  .text 0 : AT(0x40)
  {
    KEEP(*(.text.entry))
    *(.text .text.*)
    *(.rodata .rodata.*)
    *(.data .data.*)
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
    __bss_end = .;
    __stack_base = .;
    /* The stack is zeros in the file, not the linker's code padding. */
    FILL(0);
    . += 0x200;
    __stack_top = .;
  }

  .init_array : { *(.init_array*) *(.ctors*) }
  ASSERT(SIZEOF(.init_array) == 0,
         "a global object needs a constructor at run time; make it constexpr")
  ASSERT(pic_header == 0x09 && pic_palette == 0x36, "picture header out of place")

  __image_size = __stack_top;
  ASSERT(__stack_top < 0x10000, "code, data, bss and stack do not fit in the 64 KB segment")

  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.debug*) }
}
