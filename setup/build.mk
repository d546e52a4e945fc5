PROGRAMS += KRXSETUP
KRXSETUP_SRCS := $(wildcard setup/*.cpp)
