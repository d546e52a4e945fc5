TESTPROGS += NODEL
NODEL_SRCS := $(wildcard tests/dos/nodel/*.cpp) tests/dos/nodel/handler.S
