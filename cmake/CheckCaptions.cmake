# cmake -DROOT=<source folder> -P CheckCaptions.cmake
#
# Fails on a caption that the code writes out where the field that it shows declares the same one in its .table file:
# `field("Gewicht", r.tar_gewicht)` is `field(r.tar_gewicht)`, and `column("Netto", &Weeg::wg_netto)` is
# `column(&Weeg::wg_netto)`. A caption that differs, even by a blank or an access key, is the form's own. It reads the
# files, so that it holds for every form and every builder that passes a caption on, also where no test opens the
# form; a caption that comes from a setting or a variable is data, and not its business.

cmake_minimum_required(VERSION 3.25)

# The caption that each field name is declared with. A name that two tables declare with different captions says
# nothing on its own, and is left out.
file(GLOB_RECURSE tables ${ROOT}/src/*.table)
foreach(table ${tables})
    # A column of a table's own struct, such as `Weeg`; a struct of the code's own may reuse a field's name.
    file(STRINGS ${table} heading REGEX "^table[ \t]+[a-z_0-9]+" LIMIT_COUNT 1)
    string(REGEX REPLACE "^table[ \t]+([a-z_0-9]+).*" "\\1" heading "${heading}")
    set(table_${heading} TRUE)
    file(STRINGS ${table} lines REGEX "^[ \t]+[a-z_][a-z0-9_]*[ \t]+[a-z]+(\\([0-9, ]*\\))?[ \t]+\"")
    foreach(line ${lines})
        string(REGEX MATCH "^[ \t]+([a-z_][a-z0-9_]*)[ \t]+[a-z]+(\\([0-9, ]*\\))?[ \t]+\"([^\"]*)\"" found "${line}")
        set(name ${CMAKE_MATCH_1})
        set(caption "${CMAKE_MATCH_3}")
        if(DEFINED caption_${name} AND NOT "${caption_${name}}" STREQUAL "${caption}")
            set(ambiguous_${name} TRUE)
        endif()
        set(caption_${name} "${caption}")
    endforeach()
endforeach()

# A call whose first argument is a text and whose second the member of a record that it shows: `x.name` or `x->name`
# for a control, `&T::name` for a column or an input of a filter. The caption may also come second, after the name
# that a form's own builder gives the control: `unit("cboPrijsEenheid", "Eenheid", r.wg_eh)`. A method of another
# object, such as a report's `.set("Taal", r.kl_t)`, names no caption; nor does `postnr`, whose caption stands before
# the post code and the municipality together.
set(blank "[ \t\r\n]*")
set(quoted "\"[^\"\n]*\"${blank},${blank}")
set(member "[a-z0-9]+_[a-z0-9_]*${blank}[,)]")
set(function "[.]?[A-Za-z_][A-Za-z0-9_]*\\(${blank}")
set(call "${function}${quoted}([A-Za-z_][]A-Za-z0-9_[]*(\\.|->))+${member}")
set(columnCall "${function}${quoted}&${blank}[A-Za-z_][A-Za-z0-9_]*::${member}")
set(namedCall "${function}${quoted}${quoted}([A-Za-z_][]A-Za-z0-9_[]*(\\.|->))+${member}")

set(problems "")
file(GLOB_RECURSE sources ${ROOT}/src/*.cpp ${ROOT}/src/*.h)
foreach(source ${sources})
    file(READ ${source} text)
    if(NOT text MATCHES "\"${blank},")
        continue()
    endif()
    # What a comment shows is an example, not a form.
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX MATCHALL "${call}" calls "${text}")
    string(REGEX MATCHALL "${columnCall}" columns "${text}")
    string(REGEX MATCHALL "${namedCall}" named "${text}")
    foreach(found ${calls} ${columns} ${named})
        if(found MATCHES "^([.]|postnr\\()")
            continue()
        endif()
        # Of a name and a caption, the caption is the second text.
        string(REGEX REPLACE "^(${function})${quoted}(${quoted})" "\\1\\2" shown "${found}")
        if(NOT found MATCHES "^${namedCall}$")
            set(shown "${found}")
        endif()
        string(REGEX MATCH "\"([^\"]*)\"" written "${shown}")
        set(caption "${CMAKE_MATCH_1}")
        if(found MATCHES "&${blank}([A-Za-z_][A-Za-z0-9_]*)::[a-z0-9]+_[a-z0-9_]*${blank}[,)]$")
            string(TOLOWER "${CMAKE_MATCH_1}" type)
            if(NOT table_${type})
                continue()
            endif()
        endif()
        string(REGEX MATCH "([a-z0-9]+_[a-z0-9_]*)${blank}[,)]$" tail "${found}")
        set(name ${CMAKE_MATCH_1})
        if(DEFINED caption_${name} AND NOT ambiguous_${name} AND "${caption_${name}}" STREQUAL "${caption}")
            file(RELATIVE_PATH path ${ROOT} ${source})
            string(REGEX REPLACE "${blank}\n${blank}" " " found "${found}")
            string(APPEND problems "  ${path}: ${found} \"${caption}\" is what ${name} declares\n")
        endif()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "These write out the caption that their field declares already; leave it out:\n${problems}")
endif()
