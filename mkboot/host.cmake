krx_test(mkboot_test mkboot/boot.cpp dos/format.cpp tests/host/mkboot_test.cpp)
krx_test(bootfmt_test mkboot/standin/fat.cpp tests/host/bootfmt_test.cpp)
