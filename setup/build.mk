PROGRAMS += KRXSETUP
KRXSETUP_SRCS := $(wildcard setup/*.cpp) \
                 textscr/textscr.cpp textscr/bios.cpp
# Smallest code for the program's own files, but for the mouse handler, which
# runs on every pointer move.
$(patsubst %,$(OBJ)/%.o,$(filter-out setup/mouse.cpp,$(wildcard setup/*.cpp))): \
    CXXFLAGS16 := $(subst -Os,-Oz,$(CXXFLAGS16))
