# The picture tools' logic for the host tests.  The tools themselves (picart,
# picembed, mkpcx) are built by make: picembed carries the DOS build's bare
# program, and picart's pictures go into the DOS build.
add_library(picshow_image STATIC picshow/host/image.cpp picshow/host/out_file.cpp picshow/host/picture_in.cpp
    picshow/host/bmp_rle.cpp picshow/host/reduce.cpp
    picshow/host/samples.cpp)
target_link_libraries(picshow_image stb imagequant m)

krx_test(picshow_test tests/host/picshow_test.cpp picshow/switches.cpp picshow/modes.cpp)
krx_fuzz(picshow_fuzz tests/host/picshow_fuzz.cpp picshow/switches.cpp picshow/modes.cpp)
krx_test(picembed_test tests/host/picembed_test.cpp picshow/host/embed.cpp picshow/modes.cpp)
target_link_libraries(picembed_test picshow_image)
krx_test(picture_test tests/host/picture_test.cpp picshow/host/embed.cpp picshow/host/mkpcx.cpp)
target_link_libraries(picture_test picshow_image)
# Our own reading code instrumented; the decoders come from Debian's library.
krx_fuzz(picture_fuzz tests/host/picture_fuzz.cpp picshow/host/picture_in.cpp picshow/host/bmp_rle.cpp
    picshow/host/image.cpp)
target_link_libraries(picture_fuzz stb)
