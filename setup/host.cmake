krx_test(setup_test setup/config.cpp setup/keys.cpp setup/pointer.cpp dos/format.cpp
         setup/setup_test.cpp)
krx_fuzz(cfg_fuzz setup/config.cpp dos/format.cpp setup/cfg_fuzz.cpp)
