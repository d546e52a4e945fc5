krx_test(textscr_test textscr/textscr.cpp textscr/bios.cpp tests/host/textscr_test.cpp)
