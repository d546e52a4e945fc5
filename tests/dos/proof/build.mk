TESTPROGS += PROOF
PROOF_SRCS := $(wildcard tests/dos/proof/*.cpp)
