TESTPROGS += VECSET
VECSET_SRCS := $(wildcard tests/dos/vecset/*.cpp)
