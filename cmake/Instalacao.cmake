# Installing the console and making its Debian package.
#
# Under the prefix: bin/exemplo-vendrel, the bundled driver library in a folder of the
# console's own (lib/<multiarch>/exemplo-vendrel/libtalorix.so, bound by name at start-up
# and found through the console's RUNPATH, so LD_LIBRARY_PATH still comes first; being
# private, it is no business of ldconfig's), the recording library beside it (gravador/)
# and the replay tool with its rules, the menu entry in share/applications, the icon in
# the hicolor theme, the manual page, and the package's copyright and changelog.
# Nothing of the tests or the benchmarks is installed: they have no install rules.
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(PASTA_BIBLIOTECA_CONSOLE lib/${CMAKE_LIBRARY_ARCHITECTURE}/exemplo-vendrel)
else()
    set(PASTA_BIBLIOTECA_CONSOLE lib/exemplo-vendrel)
endif()

set_target_properties(exemplo-vendrel PROPERTIES INSTALL_RPATH "$ORIGIN/../${PASTA_BIBLIOTECA_CONSOLE}")
# The programs that look for the bundled and the recording library beside them, installed.
target_compile_definitions(console PRIVATE PASTA_BIBLIOTECA_INSTALADA="${PASTA_BIBLIOTECA_CONSOLE}")
if(TARGET exemplo-vendrel-reproduz)
    target_compile_definitions(exemplo-vendrel-reproduz PRIVATE
        PASTA_BIBLIOTECA_INSTALADA="${PASTA_BIBLIOTECA_CONSOLE}")
endif()
install(TARGETS exemplo-vendrel RUNTIME DESTINATION bin)
if(TARGET talorix)
    install(TARGETS talorix LIBRARY DESTINATION ${PASTA_BIBLIOTECA_CONSOLE})
    # The recording library beside it, in a folder of its own; the replay tool and the
    # rules it ships for the bundled printer.
    install(TARGETS talorix_gravador LIBRARY DESTINATION ${PASTA_BIBLIOTECA_CONSOLE}/gravador)
    install(TARGETS exemplo-vendrel-reproduz RUNTIME DESTINATION bin)
    install(FILES replay/regras-talorix.jsonl DESTINATION share/exemplo-vendrel)
endif()
# For programs built against the bundled library: its C header and its pkg-config file
# (cc pos.c $(pkg-config --cflags --libs talorix)), the file found from wherever the
# tree is installed: its paths are relative to its own folder.
if(TARGET talorix)
    install(FILES ${CMAKE_BINARY_DIR}/include/talorix.h DESTINATION include/exemplo-vendrel)
    if(CMAKE_LIBRARY_ARCHITECTURE)
        set(PC_PREFIXO "\${pcfiledir}/../../..")
        set(PASTA_PKGCONFIG lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig)
    else()
        set(PC_PREFIXO "\${pcfiledir}/../..")
        set(PASTA_PKGCONFIG lib/pkgconfig)
    endif()
    set(PC_LIBDIR "\${prefix}/${PASTA_BIBLIOTECA_CONSOLE}")
    set(PC_INCLUDEDIR "\${prefix}/include/exemplo-vendrel")
    configure_file(driver/cabecalho/talorix.pc.in ${CMAKE_BINARY_DIR}/pkgconfig-instalado/talorix.pc @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/pkgconfig-instalado/talorix.pc DESTINATION ${PASTA_PKGCONFIG})
endif()
install(FILES packaging/exemplo-vendrel.desktop DESTINATION share/applications)
install(FILES packaging/exemplo-vendrel.svg DESTINATION share/icons/hicolor/scalable/apps)

# The manual page and the changelog, compressed as Debian keeps them (gzip -9, no name
# or time stamp inside, so the package is the same from one build to the next).
find_program(GZIP gzip REQUIRED)
set(COMPRIMIDOS)
foreach(par "exemplo-vendrel.1;exemplo-vendrel.1.gz" "exemplo-vendrel-reproduz.1;exemplo-vendrel-reproduz.1.gz"
        "changelog;changelog.gz")
    list(GET par 0 fonte)
    list(GET par 1 destino)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/${destino}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
        COMMAND ${GZIP} -9n -c ${CMAKE_SOURCE_DIR}/packaging/${fonte} > ${CMAKE_BINARY_DIR}/doc/${destino}
        DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${fonte} VERBATIM)
    list(APPEND COMPRIMIDOS ${CMAKE_BINARY_DIR}/doc/${destino})
endforeach()
add_custom_target(documentacao ALL DEPENDS ${COMPRIMIDOS})
install(FILES ${CMAKE_BINARY_DIR}/doc/exemplo-vendrel.1.gz ${CMAKE_BINARY_DIR}/doc/exemplo-vendrel-reproduz.1.gz
    DESTINATION share/man/man1)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz packaging/copyright DESTINATION share/doc/exemplo-vendrel)

# What the installed tree holds and nothing else (no test, benchmark or tool):
# scripts/run.sh builds just this before the window appears; cpack and
# "cmake --install" need no more.
add_custom_target(programas)
add_dependencies(programas exemplo-vendrel documentacao)
if(TARGET talorix)
    add_dependencies(programas talorix talorix_gravador exemplo-vendrel-reproduz)
endif()

# The printer's front panel: its program, its menu entry and its manual page (compressed
# as the others are).
if(TARGET exemplo-vendrel-painel)
    install(TARGETS exemplo-vendrel-painel RUNTIME DESTINATION bin)
    install(FILES packaging/exemplo-vendrel-painel.desktop DESTINATION share/applications)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/exemplo-vendrel-painel.1.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
        COMMAND ${GZIP} -9n -c ${CMAKE_SOURCE_DIR}/packaging/exemplo-vendrel-painel.1
            > ${CMAKE_BINARY_DIR}/doc/exemplo-vendrel-painel.1.gz
        DEPENDS ${CMAKE_SOURCE_DIR}/packaging/exemplo-vendrel-painel.1 VERBATIM)
    add_custom_target(documentacao_painel ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/exemplo-vendrel-painel.1.gz)
    install(FILES ${CMAKE_BINARY_DIR}/doc/exemplo-vendrel-painel.1.gz DESTINATION share/man/man1)
    add_dependencies(programas exemplo-vendrel-painel documentacao_painel)
endif()

# The installed tree: exactly these files, the console's RUNPATH, and the console
# binding the bundled library from its own folder.
if(TARGET talorix)
    add_test(NAME instalacao
        COMMAND ${CMAKE_SOURCE_DIR}/packaging/verifica-instalacao.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:talorix>
            ${PASTA_BIBLIOTECA_CONSOLE})
    # The README's example is built as the library was (see tests/CMakeLists.txt).
    set_tests_properties(instalacao PROPERTIES TIMEOUT 120
        ENVIRONMENT "BANDEIRAS_EXEMPLO=${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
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
# dpkg-shlibdeps; the Qt platform plugins and Qt's translations (the file-open dialog
# in the desktop's language) are loaded at run time, so they are named, and so is the
# font that stands for the windows' own (app/Fontes.h).
set(CPACK_PACKAGE_NAME exemplo-vendrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Exemplo Vendrel")
set(CPACK_PACKAGE_CONTACT "Exemplo Vendrel maintainers <maintainers@exemplo-vendrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Console for a fiscal printer (ECF) and its driver library")
set(CPACK_PACKAGE_DESCRIPTION
    "Runs, one at a time, every operation of a fiscal printer's driver library\n\
and shows what each returns, decoding the printer's status bytes when a\n\
command fails. Ships its own driver library: a virtual fiscal printer, used\n\
by default.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
# The panel's paper is drawn in DejaVu Sans Mono (painel/Desenho.cpp); libzint comes by shlibdeps.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", fonts-dejavu-core")
include(CPack)
