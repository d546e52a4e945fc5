krx_test(install_test install/plan.cpp dos/paths.cpp textscr/textscr.cpp textscr/bios.cpp install/install_test.cpp)
