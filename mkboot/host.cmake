krx_test(mkboot_test mkboot/boot.cpp dos/format.cpp tests/host/mkboot_test.cpp)
