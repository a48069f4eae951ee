# How a module, its tests, its benchmarks and the programs are built.

# Four sets of precompiled headers serve the whole tree: with or without widgets, with or without GoogleTest.
function(_quendral_pch name)
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/pch.cpp)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    list(TRANSFORM ARG_HEADERS REPLACE "(.+)" "<\\1>")
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

set(core_headers algorithm array chrono deque functional map memory optional set span unordered_map variant vector
    QByteArray QDateTime QDir QFile QHash QList QMap QObject QPointer QRegularExpression QSet QString QStringList)
set(widget_headers QAction QApplication QBoxLayout QDialog QIcon QKeyEvent QLabel QLineEdit QPainter QPushButton QWidget)
set(test_headers gtest/gtest.h gmock/gmock.h)
_quendral_pch(pch_core HEADERS ${core_headers} LIBS Qt6::Core)
_quendral_pch(pch_widgets HEADERS ${core_headers} ${widget_headers} LIBS Qt6::Widgets)
_quendral_pch(pch_core_tests HEADERS ${core_headers} ${test_headers} LIBS Qt6::Core GTest::gmock)
_quendral_pch(pch_widgets_tests HEADERS ${core_headers} ${widget_headers} ${test_headers}
              LIBS Qt6::Widgets GTest::gmock)

function(_quendral_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(_quendral_use_pch target pch)
    target_precompile_headers(${target} REUSE_FROM ${pch})
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
endfunction()

# The fixtures in tests/support/<module>, which bring those of the modules below along.
function(_quendral_support module pch)
    _quendral_sources(sources ${PROJECT_SOURCE_DIR}/tests/support/${module})
    set(used ${ARGN})
    list(TRANSFORM used APPEND _support)
    add_library(${module}_support STATIC ${PROJECT_BINARY_DIR}/pch.cpp ${sources})
    target_include_directories(${module}_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${module}_support PUBLIC ${module} ${used} GTest::gmock Qt6::Widgets Qt6::Test)
    target_compile_options(${module}_support PUBLIC "SHELL:-Xclang -include -Xclang support/base/printers.h")
    _quendral_use_pch(${module}_support ${pch}_tests)
endfunction()

function(_quendral_tests module folder pch)
    _quendral_sources(sources ${folder})
    if(NOT sources)
        return()
    endif()
    add_executable(${module}_tests ${sources})
    target_link_libraries(${module}_tests PRIVATE ${module}_support test_main)
    _quendral_use_pch(${module}_tests ${pch}_tests)
    gtest_discover_tests(${module}_tests TEST_PREFIX ${module}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()

function(_quendral_benchmarks module pch)
    _quendral_sources(sources ${PROJECT_SOURCE_DIR}/benchmarks/${module})
    if(NOT sources)
        return()
    endif()
    add_executable(${module}_bench ${sources})
    target_link_libraries(${module}_bench PRIVATE ${module}_support bench_main)
    _quendral_use_pch(${module}_bench ${pch}_tests)
endfunction()

# quendral_module(NAME [WIDGETS] [USES module...] [LIBS library...] [PRIVATE_LIBS library...] [SOURCES file...])
#
# The shared library NAME from all sources below this folder, with NAME_support, NAME_tests and NAME_bench from
# tests/support/NAME, the mirror of this folder in tests/, and benchmarks/NAME.
function(quendral_module name)
    cmake_parse_arguments(ARG "WIDGETS" "" "USES;LIBS;PRIVATE_LIBS;SOURCES" ${ARGN})
    set(pch pch_core)
    if(ARG_WIDGETS)
        set(pch pch_widgets)
        list(APPEND ARG_LIBS Qt6::Widgets)
    endif()

    _quendral_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    # A folder "loaded" holds a library of its own, which the module loads at its first use.
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$|/loaded/")
    # The objects make the shared library that tests and tools use; the program links them in whole (see
    # quendral_program).
    set(used_objects ${ARG_USES})
    list(TRANSFORM used_objects APPEND _objects)
    add_library(${name}_objects OBJECT ${sources} ${ARG_SOURCES})
    target_link_libraries(${name}_objects PUBLIC ${used_objects} ${ARG_LIBS} Qt6::Core PRIVATE ${ARG_PRIVATE_LIBS})
    _quendral_use_pch(${name}_objects ${pch})
    add_library(${name} SHARED $<TARGET_OBJECTS:${name}_objects>)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME quendral-${name})
    target_link_libraries(${name} PUBLIC ${ARG_USES} ${ARG_LIBS} Qt6::Core PRIVATE ${ARG_PRIVATE_LIBS})
    install(TARGETS ${name} LIBRARY DESTINATION lib)
    set_property(GLOBAL APPEND PROPERTY quendral_modules ${name})
    set_property(GLOBAL PROPERTY quendral_uses_${name} ${ARG_USES})

    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "^src/" "" path ${path})
    _quendral_support(${name} ${pch} ${ARG_USES})
    _quendral_tests(${name} ${PROJECT_SOURCE_DIR}/tests/${path} ${pch})
    _quendral_benchmarks(${name} ${pch})
endfunction()

# quendral_loaded(MODULE TARGET SOURCE LIBRARY...)
#
# A library of our own, libquendral-TARGET, that MODULE loads at run time (dlopen) around SOURCE, so that the libraries
# it links are not bound at every start. It is built with MODULE, for every test and tool, and with the program.
function(quendral_loaded module target source)
    add_library(${module}_${target} MODULE ${source})
    set_target_properties(${module}_${target} PROPERTIES OUTPUT_NAME quendral-${target})
    target_link_libraries(${module}_${target} PRIVATE ${ARGN})
    add_dependencies(${module} ${module}_${target})
    add_dependencies(programs ${module}_${target})
    # A program that holds the module's objects itself (quendral_program's WHOLE) depends on it through this list.
    set_property(GLOBAL APPEND PROPERTY quendral_loaded_${module} ${module}_${target})
    install(TARGETS ${module}_${target} LIBRARY DESTINATION lib)
endfunction()

# quendral_defer(SOURCE library [package])
#
# SOURCE loads the library at its first call (see platform/base/os/deferred.h). The pkg-config package finds its headers.
function(quendral_defer source library)
    find_library(${library}_file ${library} REQUIRED)
    file(REAL_PATH ${${library}_file} file)
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern ${library}) # as in lua5.4-c++, which a pattern would misread
    string(REGEX MATCH "lib${pattern}\\.so\\.[0-9]+" versioned ${file})
    set_property(GLOBAL APPEND PROPERTY quendral_deferred_libraries ${file}) # what the package depends on
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS DEFERRED_LIBRARY="${versioned}")
    if(ARGN)
        pkg_check_modules(${library} REQUIRED ${ARGN})
        set_property(SOURCE ${source} APPEND PROPERTY INCLUDE_DIRECTORIES ${${library}_INCLUDE_DIRS})
    endif()
endfunction()

# The modules that a module uses, itself included, in the order in which they were declared: each after those it uses.
function(_quendral_used_modules result module)
    set(wanted ${module})
    set(found)
    while(wanted)
        list(POP_FRONT wanted next)
        if(NOT next IN_LIST found)
            list(APPEND found ${next})
            get_property(uses GLOBAL PROPERTY quendral_uses_${next})
            list(APPEND wanted ${uses})
        endif()
    endwhile()
    get_property(modules GLOBAL PROPERTY quendral_modules)
    set(ordered)
    foreach(candidate ${modules})
        if(candidate IN_LIST found)
            list(APPEND ordered ${candidate})
        endif()
    endforeach()
    set(${result} ${ordered} PARENT_SCOPE)
endfunction()

# quendral_program(NAME module [WHOLE] [FIRST library...]): the executable NAME from this folder's main.cpp. The loader
# looks each symbol up in the libraries in the order of the link, so those named FIRST, which define most of what all
# others refer to, come before the program's own. WHOLE links the objects of the module and of all it uses into the
# executable itself, in place of their shared libraries: the program then starts without loading and binding them.
# The target `programs` builds them all.
add_custom_target(programs)
function(quendral_program name module)
    cmake_parse_arguments(PARSE_ARGV 2 program "WHOLE" "" FIRST)
    add_executable(${name} main.cpp)
    if(program_WHOLE)
        # Those used first, so that their static objects are made first, as they are with the shared libraries.
        _quendral_used_modules(modules ${module})
        # What those modules load as they run is built with the program, as it is with their shared libraries.
        foreach(used ${modules})
            get_property(loaded GLOBAL PROPERTY quendral_loaded_${used})
            if(loaded)
                add_dependencies(${name} ${loaded})
            endif()
        endforeach()
        list(TRANSFORM modules APPEND _objects)
        target_link_libraries(${name} PRIVATE ${modules})
    else()
        target_link_libraries(${name} PRIVATE ${module})
    endif()
    # As options, since CMake would put a library that the module uses after the module.
    foreach(library ${program_FIRST})
        if(TARGET ${library})
            target_link_options(${name} PRIVATE $<TARGET_LINKER_FILE:${library}>)
        else()
            target_link_options(${name} PRIVATE -l${library})
        endif()
    endforeach()
    add_dependencies(programs ${name})
    install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()

# quendral_fuzzer(NAME module): NAME_fuzz from tests/fuzz/NAME.cpp, with the module's fixtures. Outside the fuzz preset
# it is a program that reads each input of tests/fuzz/corpus/NAME through the target, and the test fuzz.NAME runs it.
function(quendral_fuzzer name module)
    set(source ${PROJECT_SOURCE_DIR}/tests/fuzz/${name}.cpp)
    if(QUENDRAL_FUZZ)
        add_executable(${name}_fuzz ${source})
        target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    else()
        add_executable(${name}_fuzz ${source} ${PROJECT_SOURCE_DIR}/tests/fuzz/support/replay.cpp)
        set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
        if(EXISTS ${corpus})
            add_test(NAME fuzz.${name} COMMAND ${name}_fuzz ${corpus})
            set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 300)
        endif()
    endif()
    target_include_directories(${name}_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_fuzz PRIVATE ${module}_support)
endfunction()

add_library(test_main OBJECT tests/support/main.cpp)
target_link_libraries(test_main PUBLIC GTest::gmock Qt6::Widgets)

add_library(bench_main OBJECT benchmarks/support/figures.cpp)
target_include_directories(bench_main PUBLIC benchmarks/support)
target_link_libraries(bench_main PUBLIC benchmark::benchmark Qt6::Widgets)
