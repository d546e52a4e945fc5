# The rules the programs share, built once with the unit tests' checks and once
# with the fuzz targets' instrumentation; each program's tests link the one
# they need.
set(KRX_PRODUCT_SRCS product/fields.cpp product/krxbat.cpp)
add_library(krx_product OBJECT ${KRX_PRODUCT_SRCS})
target_compile_options(krx_product PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all)
add_library(krx_product_fuzz OBJECT ${KRX_PRODUCT_SRCS})
target_compile_options(krx_product_fuzz PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
