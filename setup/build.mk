PROGRAMS += KRXSETUP
KRXSETUP_SRCS := $(wildcard setup/*.cpp) $(wildcard product/*.cpp) \
                 textscr/textscr.cpp textscr/bios.cpp
# The program is built for size (the Makefile's RP_PROGRAMS) but for the mouse
# handler, which runs on every pointer move.
$(OBJ)/rp/setup/mouse.cpp.o: OPT16 := -Os -mstack-alignment=4 -mregparm=3 -mrtd
