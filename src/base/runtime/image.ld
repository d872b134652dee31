/* The layout of a UEFI image. The first page is left for the PE headers; tools/firmware/pe_image.py does the rest. */
ENTRY(ImageEntry)

SECTIONS {
  .text 0x1000 : { *(.text .text.*) }

  .rodata ALIGN(0x1000) : {
    *(.rodata .rodata.* .data.rel.ro .data.rel.ro.* .got)
    . = ALIGN(8);
    zorvConstructorsBegin = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
    zorvConstructorsEnd = .;
  }

  .data ALIGN(0x1000) : { *(.data .data.* .bss .bss.* COMMON) }

  .dynamic ALIGN(0x1000) : { *(.dynamic) }
  .rela.dyn : { *(.rela.dyn) }
  .dynsym : { *(.dynsym) }
  .dynstr : { *(.dynstr) }
  .gnu.hash : { *(.gnu.hash) }

  /DISCARD/ : { *(.eh_frame .note.* .comment) }
}
