# cmake -DCOMPILER=... -DINCLUDES=a|b|... -DCASES=file.cases -DWORK=folder -P CheckCompilation.cmake
#
# Compiles each case of the file, after the lines above its first case, and fails when one that says
# `//== compiles` does not compile, or one that says `//== fails "text"` compiles or fails without that text.
# The cases that compile keep the others from passing by a broken command line. The lines above the first case are
# compiled once, as a precompiled header.
cmake_minimum_required(VERSION 3.25)

# Semicolons would split the cases of a CMake list.
file(READ ${CASES} text)
string(REPLACE ";" "<semicolon>" text "${text}")
string(REGEX REPLACE "\n//== " "\n;//== " parts "${text}")
list(POP_FRONT parts prelude)
string(REPLACE "|" ";" includes "${INCLUDES}")
list(TRANSFORM includes PREPEND "-I")
set(flags -std=c++20 ${includes})

file(MAKE_DIRECTORY ${WORK})
string(REPLACE "<semicolon>" ";" prelude "${prelude}")
file(WRITE ${WORK}/prelude.h "${prelude}")
execute_process(COMMAND ${COMPILER} ${flags} -x c++-header ${WORK}/prelude.h -o ${WORK}/prelude.pch
                RESULT_VARIABLE result ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The lines above the first case do not compile:\n${output}")
endif()

set(problems "")
set(number 0)
foreach(part ${parts})
    math(EXPR number "${number} + 1")
    string(REGEX MATCH "^//== ([a-z]+)( \"([^\"]*)\")?" head "${part}")
    set(expected ${CMAKE_MATCH_1})
    set(error "${CMAKE_MATCH_3}")
    set(source ${WORK}/case${number}.cpp)
    string(REPLACE "<semicolon>" ";" part "${part}")
    file(WRITE ${source} "${part}")
    execute_process(COMMAND ${COMPILER} ${flags} -include-pch ${WORK}/prelude.pch -fsyntax-only ${source}
                    RESULT_VARIABLE result
                    ERROR_VARIABLE output OUTPUT_VARIABLE output)
    string(REGEX MATCH "^//== [^\n]*" title "${part}")
    if(expected STREQUAL "compiles" AND NOT result EQUAL 0)
        string(APPEND problems "case ${number} (${title}) does not compile:\n${output}\n")
    elseif(expected STREQUAL "fails" AND result EQUAL 0)
        string(APPEND problems "case ${number} (${title}) compiles\n")
    elseif(expected STREQUAL "fails" AND NOT output MATCHES "error: [^\n]*${error}")
        string(APPEND problems "case ${number} (${title}) fails otherwise:\n${output}\n")
    elseif(NOT expected MATCHES "^(compiles|fails)$")
        string(APPEND problems "case ${number} says neither compiles nor fails: ${title}\n")
    endif()
endforeach()

if(problems)
    message(FATAL_ERROR "${problems}")
endif()
message(STATUS "${number} cases of ${CASES} as expected")
