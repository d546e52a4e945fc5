PROGRAMS += KRXSETUP
KRXSETUP_SRCS := $(filter-out %_test.cpp %_fuzz.cpp,$(wildcard setup/*.cpp)) \
                 textscr/textscr.cpp textscr/bios.cpp
