PROGRAMS += KRXINST
KRXINST_SRCS := $(wildcard install/*.cpp)
