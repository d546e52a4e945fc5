TESTPROGS += TICKCNT
TICKCNT_SRCS := $(wildcard tests/dos/tickcnt/*.cpp)
