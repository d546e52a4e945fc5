krx_test(setup_test setup/config.cpp setup/keys.cpp setup/pointer.cpp dos/format.cpp
         tests/host/setup_test.cpp)
target_link_libraries(setup_test krx_product)
krx_fuzz(cfg_fuzz setup/config.cpp dos/format.cpp tests/host/cfg_fuzz.cpp)
target_link_libraries(cfg_fuzz krx_product_fuzz)
