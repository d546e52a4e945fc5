TESTPROGS += FAKEFMT
FAKEFMT_SRCS := $(wildcard tests/dos/fakefmt/*.cpp)
