# Compiler settings and the libraries that more than one module needs.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
# Programs and libraries find ours beside them, in the build folder as once installed. The build's own run paths held
# empty entries, with which the loader looked for every library in the current folder first.
set(CMAKE_INSTALL_RPATH $ORIGIN/../lib)
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

option(QUENDRAL_SANITIZE "Build with ASan and UBSan" OFF)
option(QUENDRAL_FUZZ "Link the fuzz targets with libFuzzer" OFF)

# Everything is position independent in the same way, so that all targets can share the precompiled headers. Each
# function has a section of its own, so that the program's link can put those that a start runs together.
add_compile_options(-fPIC -ffunction-sections -fvisibility-inlines-hidden -Wall -Wextra -Werror
                    -Wno-missing-field-initializers "SHELL:-Xclang -fno-pch-timestamp")
add_compile_definitions(QT_NO_KEYWORDS QT_NO_FOREACH)
add_link_options(-fuse-ld=mold)
# A module's calls to its own functions are bound when it is linked, and not looked up by the loader at each start;
# its data is still shared, so that an inline variable or a static local stays one object in the whole program.
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:-Bsymbolic-functions>)
include_directories(${PROJECT_SOURCE_DIR}/src)

if(QUENDRAL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
else()
    add_link_options(LINKER:--no-undefined) # The sanitizers' own symbols come with the executable.
endif()
if(QUENDRAL_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(CMAKE_CXX_COMPILER_LAUNCHER STREQUAL "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ccache)
endif()

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets DBus Network PrintSupport SerialPort Test)
# Qt would define each test's folder as a macro, which nothing reads and which defeats the compiler cache.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
enable_testing()
include(GoogleTest)
