# The Debian package: `cpack -G DEB` in the build folder makes
# quorvel-cliente_<version>_amd64.deb with both programs, the desktop entry,
# the icon, the man pages and the documentation files Debian asks for.
include(GNUInstallDirs)

set(QUORVEL_DOC_PACOTE ${CMAKE_INSTALL_DATADIR}/doc/quorvel-cliente)
set(QUORVEL_COMPRIMIDOS)
foreach(origem quorvel-cliente.1 quorvel-simulador.1 changelog)
  set(destino ${CMAKE_BINARY_DIR}/pacote/${origem}.gz)
  add_custom_command(OUTPUT ${destino}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/pacote
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/dist/${origem} > ${destino}
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/${origem} VERBATIM)
  list(APPEND QUORVEL_COMPRIMIDOS ${destino})
endforeach()
add_custom_target(quorvel-pacote-docs ALL DEPENDS ${QUORVEL_COMPRIMIDOS})
install(FILES ${CMAKE_BINARY_DIR}/pacote/quorvel-cliente.1.gz ${CMAKE_BINARY_DIR}/pacote/quorvel-simulador.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/pacote/changelog.gz ${CMAKE_SOURCE_DIR}/dist/copyright
        DESTINATION ${QUORVEL_DOC_PACOTE})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel-cliente)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quorvel)
set(CPACK_PACKAGE_CONTACT "Quorvel <suporte@quorvel.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desk-side client of a ticket-queue calling system")
set(CPACK_PACKAGE_DESCRIPTION
  "Quorvel Cliente is kept open all day at a service desk to call the next\n"
  "ticket, repeat a call, mark a ticket absent, forward it, confirm the\n"
  "attendance and watch the waiting list of a Quorvel queue server. The\n"
  "package also holds quorvel-simulador, a queue server for demonstrations,\n"
  "training and tests.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries the binaries link: the platform plugins that draw the
# windows, the toolkit's Portuguese texts (message-box buttons and the like),
# and libcups, which the client opens when it first prints.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, libcups2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
