krx_test(install_test install/plan.cpp dos/paths.cpp textscr/textscr.cpp textscr/bios.cpp install/install_test.cpp)
krx_fuzz(install_fuzz install/plan.cpp dos/paths.cpp install/plan_fuzz.cpp)
