TESTPROGS += LOCKS
LOCKS_SRCS := $(wildcard tests/dos/locks/*.cpp)
