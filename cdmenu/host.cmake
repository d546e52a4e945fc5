set(CDMENU_HOST cdmenu/vga256.cpp cdmenu/show.cpp tests/host/ram_screen.cpp tests/host/dos_files.cpp dos/format.cpp)
krx_test(cdmenu_test ${CDMENU_HOST} tests/host/vga256_test.cpp tests/host/show_test.cpp)
krx_fuzz(pcx_fuzz ${CDMENU_HOST} tests/host/pcx_fuzz.cpp)
