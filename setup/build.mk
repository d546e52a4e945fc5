PROGRAMS += KRXSETUP
KRXSETUP_SRCS := $(wildcard setup/*.cpp) \
                 textscr/textscr.cpp textscr/bios.cpp
