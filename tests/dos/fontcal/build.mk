TESTPROGS += FONTCAL
FONTCAL_SRCS := $(wildcard tests/dos/fontcal/*.cpp)
