krx_test(install_test install/target.cpp install/fields.cpp install/dirs.cpp install/blocks.cpp install/text.cpp dos/paths.cpp textscr/textscr.cpp textscr/bios.cpp tests/host/install_test.cpp)
target_link_libraries(install_test krx_product)
krx_fuzz(install_fuzz install/target.cpp install/fields.cpp install/dirs.cpp install/blocks.cpp install/text.cpp dos/paths.cpp tests/host/install_fuzz.cpp)
target_link_libraries(install_fuzz krx_product_fuzz)
