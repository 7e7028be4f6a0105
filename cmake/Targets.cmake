# The three kinds of target that the folders declare.

include(GoogleTest)

# Two precompiled headers serve the whole project: the standard library, and that with GoogleTest.
set(STANDARD_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set> <span>
    <string> <string_view> <unordered_map> <utility> <variant> <vector>)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/Precompiled.cpp CONTENT "")
function(precompile name)
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/Precompiled.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
    # No two builds of a precompiled header are alike, so ccache hashes this description in its place.
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.gch.sum
         CONTENT "${CMAKE_CXX_COMPILER_VERSION} ${GTest_VERSION} ${ARGN}")
endfunction()
precompile(standard_headers ${STANDARD_HEADERS})
precompile(test_headers ${STANDARD_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
target_link_libraries(test_headers PRIVATE GTest::gmock)

# tenzari_library(<name> SOURCES <file>... [PUBLIC <target>...] [PRIVATE <target>...])
function(tenzari_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM standard_headers)
endfunction()

# tenzari_tests(<label> SOURCES <file>... LIBRARIES <target>...)
# Builds the program `<label>_tests`. CTest runs each of its cases in a process of its own, under that label.
function(tenzari_tests label)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${label}_tests ${ARG_SOURCES})
    target_link_libraries(${label}_tests PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main)
    target_precompile_headers(${label}_tests REUSE_FROM test_headers)
    gtest_discover_tests(${label}_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES LABELS ${label} TIMEOUT 600)
endfunction()

# tenzari_bench(<name> SOURCES <file>... LIBRARIES <target>...)
# Builds the program `<name>_bench`. Benchmarks are run by hand, and never under the sanitizers.
function(tenzari_bench name)
    if(TENZARI_SANITIZE)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name}_bench ${ARG_SOURCES})
    target_link_libraries(${name}_bench PRIVATE ${ARG_LIBRARIES} benchmark::benchmark_main)
    target_include_directories(${name}_bench PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name}_bench PRIVATE TENZARI_RESOURCES="${CMAKE_BINARY_DIR}/res")
endfunction()
