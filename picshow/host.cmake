# picembed puts a picture into the built program; picart draws the pictures.
add_library(picshow_image STATIC picshow/host/image.cpp)
krx_tool(picembed picshow/host/embed.cpp picshow/host/tool_main.cpp)
target_compile_definitions(picembed PRIVATE TOOL_ENTRY=picembed)
target_link_libraries(picembed picshow_image)
krx_tool(picart picshow/host/art.cpp picshow/host/tool_main.cpp)
target_compile_definitions(picart PRIVATE TOOL_ENTRY=picart)
target_link_libraries(picart picshow_image)

krx_test(picshow_test tests/host/picshow_test.cpp picshow/switches.cpp picshow/modes.cpp)
krx_fuzz(picshow_fuzz tests/host/picshow_fuzz.cpp picshow/switches.cpp picshow/modes.cpp)
krx_test(picembed_test tests/host/picembed_test.cpp picshow/host/embed.cpp picshow/modes.cpp)
target_link_libraries(picembed_test picshow_image)
