krx_test(dos_test dos/format.cpp dos/paths.cpp dos/out.cpp dos/append.cpp tests/host/dos_files.cpp tests/host/append_test.cpp tests/host/format_test.cpp
         tests/host/paths_test.cpp tests/host/out_test.cpp tests/host/vga_test.cpp)
krx_fuzz(format_fuzz dos/format.cpp tests/host/format_fuzz.cpp)
