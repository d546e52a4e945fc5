TESTPROGS += PCXBENCH
PCXBENCH_SRCS := tests/dos/pcxbench/main.cpp cdmenu/show.cpp cdmenu/show_text.cpp cdmenu/vga256.cpp \
                 cdmenu/vga256_hw.cpp rle/rle.S
