# The warnings the product code (the folder libraries and the two programs)
# builds without. Tests, benchmarks, fuzzers and GoogleTest keep the project's
# defaults: their code is not held to this set.
option(QZ_WERROR "Fail the build on any warning in the product code" OFF)

set(QZ_PRODUCT_WARNINGS
    -Wall -Wextra -Wpedantic -Wconversion -Wshadow
    # Clang's -Wconversion also takes in the sign conversions GCC's leaves
    # out; the set is the same under both compilers.
    $<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>
    $<$<BOOL:${QZ_WERROR}>:-Werror>)

function(product_warnings target)
  target_compile_options(${target} PRIVATE ${QZ_PRODUCT_WARNINGS})
endfunction()
