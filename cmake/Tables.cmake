# quendral_tables(TARGET FOLDER PREFIX)
#
# Adds to TARGET what is generated from the .table files below FOLDER: "PREFIX/<table>.h" for each, and
# "PREFIX/tables.h" with PREFIXTables(). A file is rewritten only when its content changes.
function(quendral_tables target folder prefix)
    file(GLOB_RECURSE declarations CONFIGURE_DEPENDS ${folder}/*.table)
    set(root ${PROJECT_BINARY_DIR}/generated/${target})
    set(generated ${root}/${prefix}/tables.h ${root}/${prefix}/tables.cpp)
    foreach(declaration ${declarations})
        cmake_path(GET declaration STEM table)
        list(APPEND generated ${root}/${prefix}/${table}.h ${root}/${prefix}/${table}.cpp)
    endforeach()

    math(EXPR version "${PROJECT_VERSION_MAJOR} * 10000 + ${PROJECT_VERSION_MINOR} * 100 + ${PROJECT_VERSION_PATCH}")
    add_custom_command(OUTPUT ${generated}
                       COMMAND quendral-tablegen ${root}/${prefix} ${version} ${declarations}
                       DEPENDS quendral-tablegen db ${declarations}
                       COMMENT "Generating the tables of ${target}")
    if(TARGET ${target}_objects)
        target_sources(${target}_objects PRIVATE ${generated})
        target_include_directories(${target}_objects PUBLIC ${root})
    else()
        target_sources(${target} PRIVATE ${generated})
    endif()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
