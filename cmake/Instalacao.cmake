# Installing the console and making its Debian package.
#
# Under the prefix: bin/exemplo-vendrel, the bundled driver library in a folder of the
# console's own (lib/exemplo-vendrel/libtalorix.so, bound by name at start-up and found
# through the console's RUNPATH, so LD_LIBRARY_PATH still comes first), the recording
# library (lib/exemplo-vendrel/gravador/) and the replay tool with its rules, the menu
# entry in share/applications and the icon in the hicolor theme. Nothing of the tests or the
# benchmarks is installed: they have no install rules.
set(PASTA_BIBLIOTECA_CONSOLE lib/exemplo-vendrel)

set_target_properties(exemplo-vendrel PROPERTIES INSTALL_RPATH "$ORIGIN/../${PASTA_BIBLIOTECA_CONSOLE}")
install(TARGETS exemplo-vendrel RUNTIME DESTINATION bin)
if(TARGET talorix)
    install(TARGETS talorix LIBRARY DESTINATION ${PASTA_BIBLIOTECA_CONSOLE})
    # The recording library beside it, in a folder of its own; the replay tool and the
    # rules it ships for the bundled printer.
    install(TARGETS talorix_gravador LIBRARY DESTINATION ${PASTA_BIBLIOTECA_CONSOLE}/gravador)
    install(TARGETS exemplo-vendrel-reproduz RUNTIME DESTINATION bin)
    install(FILES replay/regras-talorix.jsonl DESTINATION share/exemplo-vendrel)
endif()
install(FILES packaging/exemplo-vendrel.desktop DESTINATION share/applications)
install(FILES packaging/exemplo-vendrel.svg DESTINATION share/icons/hicolor/scalable/apps)

# The installed tree: exactly these files, the console's RUNPATH, and the console
# binding the bundled library from its own folder.
if(TARGET talorix)
    add_test(NAME instalacao
        COMMAND ${CMAKE_SOURCE_DIR}/packaging/verifica-instalacao.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:talorix>)
    set_tests_properties(instalacao PROPERTIES TIMEOUT 120)
endif()

# The program that makes the README's screenshots (scripts/capturas.sh); not installed.
add_executable(capturas tools/capturas.cpp)
target_link_libraries(capturas PRIVATE console)
set_target_properties(capturas PROPERTIES BUILD_RPATH "$ORIGIN/../lib")
target_link_options(capturas PRIVATE -Wl,--enable-new-dtags)
if(TARGET talorix)
    add_dependencies(capturas talorix)
endif()

# cpack -G DEB: a package for Debian 12. The libraries' packages come from
# dpkg-shlibdeps; the Qt platform plugins are loaded at run time, so they are named.
set(CPACK_PACKAGE_NAME exemplo-vendrel)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Exemplo Vendrel")
set(CPACK_PACKAGE_CONTACT "Exemplo Vendrel maintainers <maintainers@exemplo-vendrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Console for a fiscal printer (ECF) and its driver library")
set(CPACK_PACKAGE_DESCRIPTION
    "Runs, one at a time, every operation of a fiscal printer's driver library and shows\n\
what each returns, decoding the printer's status bytes when a command fails. Ships its\n\
own driver library: a virtual fiscal printer, used by default.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
