// picshow built for the benchmarks: the same program, timing its drawing or
// its fade (see PICSHOW_BENCH in picshow/main.cpp).
#define PICSHOW_BENCH 1
#include "picshow/main.cpp"
