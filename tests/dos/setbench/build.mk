TESTPROGS += SETBENCH
SETBENCH_SRCS := tests/dos/setbench/main.cpp \
                 $(filter-out setup/main.cpp %_test.cpp %_fuzz.cpp,$(wildcard setup/*.cpp)) \
                 textscr/textscr.cpp textscr/bios.cpp
