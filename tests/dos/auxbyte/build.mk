TESTPROGS += AUXBYTE
AUXBYTE_SRCS := $(wildcard tests/dos/auxbyte/*.cpp) tests/dos/auxbyte/handler.S
