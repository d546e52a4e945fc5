TESTPROGS += KEYFEED
KEYFEED_SRCS := $(wildcard tests/dos/keyfeed/*.cpp)
