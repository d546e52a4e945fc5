TESTPROGS += VEC1C
VEC1C_SRCS := $(wildcard tests/dos/vec1c/*.cpp)
