TESTPROGS += CRIT
CRIT_SRCS := $(wildcard tests/dos/crit/*.cpp)
