TESTPROGS += REFBLIT
REFBLIT_SRCS := $(wildcard tests/dos/refblit/*.cpp)
