# Compiler settings common to every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Game formulas mix float and double and must round alike on every machine, hence no fused multiply-add.
add_compile_options(-ffp-contract=off -pthread -Wall -Wextra -Wshadow -Wformat=2 -Wnon-virtual-dtor -Woverloaded-virtual
                    -Wno-missing-field-initializers)
# The project's own checks turn warnings into errors; a build with other flags or another compiler, as a distribution
# makes it, must not fail on a warning that its compiler alone gives.
option(TENZARI_WERROR "Fail on every compiler warning" OFF)
if(TENZARI_WERROR)
    add_compile_options(-Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports overlaps that do not exist in `"literal" + std::string`.
    add_compile_options(-Wno-restrict -fpch-preprocess)
endif()

option(TENZARI_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(TENZARI_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
                        -D_GLIBCXX_ASSERTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
    add_link_options(-fsanitize=address,undefined)
endif()

option(TENZARI_FUZZ "Instrument for libFuzzer, with Clang" OFF)
if(TENZARI_FUZZ)
    # RapidJSON's stack measures its room from a null pointer, which only Clang objects to.
    add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=pointer-overflow -Wno-error)
endif()

# Paths are hashed relative to the checkout, so that several checkouts fill one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
