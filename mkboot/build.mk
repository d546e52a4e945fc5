PROGRAMS += MKBOOT
MKBOOT_SRCS := $(wildcard mkboot/*.cpp)
