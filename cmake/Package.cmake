# The Debian package: `cmake --build build --target package` makes quendral_<version>_<architecture>.deb in the build
# folder, from what the build has made.
#
# What `cmake --install` puts in a version folder (bin, lib, share) goes under one prefix, as it is. Only the package
# adds what a desktop and a shell need to find the programs, in the component `desktop`, which a plain install leaves
# out: so a version folder for `quendral-admin package` stays as it was.

find_program(DPKG_QUERY dpkg-query)
if(NOT DPKG_QUERY)
    message(STATUS "This machine has no dpkg: the target package makes no Debian package")
    return()
endif()

set(QUENDRAL_PACKAGE_PREFIX /usr/lib/quendral)
set(QUENDRAL_PACKAGE_HOME /var/lib/quendral CACHE PATH "The program folder that the package makes, and its programs use")
set(QUENDRAL_PACKAGE_MAINTAINER "Quendral <support@quendral.example>" CACHE STRING "The package's maintainer")
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(staged ${PROJECT_BINARY_DIR}/packaging)

# The programs on the path start the site's version, in the package's program folder unless QUENDRAL_HOME says another.
# The simulator is among them: the guide has a site practise its first weighings with it.
foreach(program quendral quendral-admin quendral-sim)
    set(prefix ${QUENDRAL_PACKAGE_PREFIX})
    set(home ${QUENDRAL_PACKAGE_HOME})
    configure_file(${packaging}/launcher.in ${staged}/bin/${program} @ONLY)
    file(CHMOD ${staged}/bin/${program} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
    install(PROGRAMS ${staged}/bin/${program} DESTINATION /usr/bin COMPONENT desktop EXCLUDE_FROM_ALL)
endforeach()

# Manual pages and the changelog are compressed as Debian wants them: the most, without a time stamp.
set(version ${PROJECT_VERSION})
set(home ${QUENDRAL_PACKAGE_HOME})
string(TIMESTAMP released "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${staged}/changelog
     "quendral (${PROJECT_VERSION}) stable; urgency=medium\n\n  * Version ${PROJECT_VERSION}.\n\n"
     " -- ${QUENDRAL_PACKAGE_MAINTAINER}  ${released}\n")
set(compressed)
foreach(page quendral.1 quendral-admin.1 quendral-sim.1)
    configure_file(${packaging}/${page} ${staged}/${page} @ONLY)
    list(APPEND compressed ${page})
endforeach()
list(APPEND compressed changelog)
set(zipped ${compressed})
list(TRANSFORM zipped PREPEND ${staged}/)
list(TRANSFORM zipped APPEND .gz)
set(unzipped ${compressed})
list(TRANSFORM unzipped PREPEND ${staged}/)
add_custom_command(OUTPUT ${zipped} COMMAND gzip -9nkf ${compressed} WORKING_DIRECTORY ${staged} DEPENDS ${unzipped}
                   VERBATIM)
add_custom_target(package_files ALL DEPENDS ${zipped})
install(FILES ${staged}/quendral.1.gz ${staged}/quendral-admin.1.gz ${staged}/quendral-sim.1.gz DESTINATION /usr/share/man/man1 COMPONENT desktop
        EXCLUDE_FROM_ALL)
install(FILES ${staged}/changelog.gz ${packaging}/copyright DESTINATION /usr/share/doc/quendral COMPONENT desktop
        EXCLUDE_FROM_ALL)
install(FILES ${packaging}/quendral.desktop DESTINATION /usr/share/applications COMPONENT desktop EXCLUDE_FROM_ALL)
install(FILES data/icons/quendral.svg DESTINATION /usr/share/icons/hicolor/scalable/apps COMPONENT desktop
        EXCLUDE_FROM_ALL)
configure_file(${packaging}/postinst.in ${staged}/postinst @ONLY)
file(CHMOD ${staged}/postinst PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
     WORLD_EXECUTE)

# What the package depends on beside the libraries that its programs link, which dpkg-shlibdeps finds: the sections of
# packages.txt that say so, and the packages of the libraries that the programs load at their first use.
file(STRINGS ${PROJECT_SOURCE_DIR}/packages.txt lines)
set(section)
set(depends adduser)
set(recommends)
foreach(line ${lines})
    if(line MATCHES "^# The package depends on")
        set(section depends)
    elseif(line MATCHES "^# The package recommends")
        set(section recommends)
    elseif(line MATCHES "^#" OR line STREQUAL "")
        set(section)
    elseif(section)
        string(REGEX REPLACE "#.*" "" package "${line}")
        string(STRIP "${package}" package)
        list(APPEND ${section} ${package})
    endif()
endforeach()
get_property(deferred GLOBAL PROPERTY quendral_deferred_libraries)
foreach(library ${deferred})
    execute_process(COMMAND ${DPKG_QUERY} --search ${library} OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
        message(FATAL_ERROR "No package of this machine holds ${library}, which the programs load")
    endif()
    string(REGEX REPLACE "[:,].*" "" owner "${owner}")
    list(APPEND depends ${owner})
endforeach()
list(REMOVE_DUPLICATES depends)
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
list(JOIN recommends ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quendral)
set(CPACK_PACKAGE_VENDOR Quendral)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUENDRAL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "runs a site's weighbridges")
# Lines of the description, as dpkg shows them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Quendral weighs the trucks of a site, by an operator or unattended with\n"
       "badges, prints their tickets, switches the lights and barriers of the lanes,\n"
       "and keeps the weighings with the site's customers, products, vehicles and\n"
       "stock. It speaks Dutch and French. The data are in SQLite for one machine,\n"
       "or in PostgreSQL for several.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${QUENDRAL_PACKAGE_PREFIX})
set(CPACK_INSTALL_PREFIX ${QUENDRAL_PACKAGE_PREFIX})
set(CPACK_SET_DESTDIR ON) # so that the absolute destinations above land in the package, not on this machine
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified desktop)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${staged}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip) # quick to make; lintian refuses zstd
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CPACK_DEBIAN_FILE_NAME quendral_${PROJECT_VERSION}_${architecture}.deb)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_THREADS 0)
include(CPack)
