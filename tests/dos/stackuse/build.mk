TESTPROGS += STACKUSE
STACKUSE_SRCS := $(wildcard tests/dos/stackuse/*.cpp)
