# The run-length code's model, from the coder back through it.
krx_fuzz(rle_fuzz tests/host/rle_fuzz.cpp)
