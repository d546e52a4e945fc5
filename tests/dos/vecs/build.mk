TESTPROGS += VECS
VECS_SRCS := $(wildcard tests/dos/vecs/*.cpp)
