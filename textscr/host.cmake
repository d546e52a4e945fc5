krx_test(textscr_test textscr/textscr.cpp textscr/bios.cpp textscr/textscr_test.cpp)
