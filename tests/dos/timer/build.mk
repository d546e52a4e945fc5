TESTPROGS += TIMER
TIMER_SRCS := $(wildcard tests/dos/timer/*.cpp)
