# cmake -DROOT=<source folder> -P CheckFunctionLength.cmake
#
# Fails on a function in src/ of more than 100 lines, from the first line of its head to its closing brace. What a
# function holds, such as its lambdas and local classes, counts as its own. It reads the files as clang-format lays them
# out, which CI holds them to: a function's body opens with a brace alone on its line, at the indentation of its head,
# and ends at the next line that begins with a closing brace at that indentation. Its head begins after the blank,
# comment or preprocessor line, or the line that ends a declaration, before it.

cmake_minimum_required(VERSION 3.25)

set(most 100)
set(problems "")
file(GLOB_RECURSE sources ${ROOT}/src/*.cpp ${ROOT}/src/*.h)
foreach(source ${sources})
    file(READ ${source} text)
    # The file's lines as a list: without what would join or split them there.
    string(REPLACE "\\" "/" text "${text}")
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    set(head 1)
    set(indent "")
    set(inside FALSE)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(inside)
            string(FIND "${line}" "${indent}}" at)
            if(at EQUAL 0)
                set(inside FALSE)
                math(EXPR length "${number} - ${start} + 1")
                if(length GREATER most)
                    file(RELATIVE_PATH path ${ROOT} ${source})
                    string(APPEND problems "  ${path}:${start}: ${length} lines\n")
                endif()
                math(EXPR head "${number} + 1")
            endif()
        elseif(line MATCHES "^( *){$")
            set(inside TRUE)
            set(indent "${CMAKE_MATCH_1}")
            set(start ${head})
        elseif(line MATCHES "^ *(//.*|#.*|[a-z ]+:)?$" OR line MATCHES "(<semicolon>|[{}])( *//.*)?$")
            math(EXPR head "${number} + 1")
        endif()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "These functions are longer than ${most} lines; split them into functions named for what they "
                        "do:\n${problems}")
endif()
