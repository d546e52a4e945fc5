set(CDMENU_HOST cdmenu/vga256.cpp cdmenu/show.cpp cdmenu/tests/ram_screen.cpp tests/host/dos_files.cpp dos/format.cpp)
krx_test(cdmenu_test ${CDMENU_HOST} cdmenu/tests/vga256_test.cpp cdmenu/tests/show_test.cpp)
krx_fuzz(pcx_fuzz ${CDMENU_HOST} cdmenu/tests/pcx_fuzz.cpp)
