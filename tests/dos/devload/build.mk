TESTPROGS += DEVLOAD
DEVLOAD_SRCS := $(wildcard tests/dos/devload/*.cpp)
