# The Debian packages: `cpack -G DEB` in the build folder makes two packages
# from one run, each with its dependencies computed from its binary
# (dpkg-shlibdeps):
#   quorvel-cliente_<version>-<revision>_amd64.deb   the desk client, its sounds,
#       desktop entry, AppStream metainfo, icons and man page;
#   quorvel-simulador_<version>-<revision>_amd64.deb the queue-server simulator.
include(GNUInstallDirs)

set(QUORVEL_REVISAO_DEBIAN 1)

# The sounds that come with the client: played when a bare sound name is not
# in the working directory. Generated here (small, always the same bytes),
# into share/quorvel-cliente beside the build's bin folders, where the built
# program looks for them as the installed one does in /usr/share/quorvel-cliente.
find_program(QUORVEL_SOX sox REQUIRED)
set(QUORVEL_PASTA_SONS ${CMAKE_BINARY_DIR}/share/quorvel-cliente)
# name, then the notes: seconds and hertz of each
set(QUORVEL_SONS
  "alerta.wav|0.16 880|0.30 660"
  "ClassificarAvisoInicio.wav|0.12 523.25|0.20 783.99"
  "ClassificarAvisoFim.wav|0.12 783.99|0.20 523.25")
set(QUORVEL_ARQUIVOS_SONS)
foreach(som ${QUORVEL_SONS})
  string(REPLACE "|" ";" partes "${som}")
  list(POP_FRONT partes nome)
  set(efeitos)
  foreach(nota ${partes})
    separate_arguments(nota UNIX_COMMAND "${nota}")
    list(GET nota 0 segundos)
    list(GET nota 1 hertz)
    if(efeitos)
      list(APPEND efeitos :)
    endif()
    list(APPEND efeitos synth ${segundos} sine ${hertz} fade q 0.005 ${segundos} 0.06 vol 0.6)
  endforeach()
  set(destino ${QUORVEL_PASTA_SONS}/${nome})
  # -R -D: no random dither, so every build writes the same file.
  add_custom_command(OUTPUT ${destino}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVEL_PASTA_SONS}
    COMMAND ${QUORVEL_SOX} -R -D -n -r 22050 -b 16 -c 1 ${destino} ${efeitos}
    DEPENDS ${CMAKE_CURRENT_LIST_FILE} VERBATIM)
  list(APPEND QUORVEL_ARQUIVOS_SONS ${destino})
endforeach()
add_custom_target(quorvel-sons ALL DEPENDS ${QUORVEL_ARQUIVOS_SONS})

# Man pages and the changelog, compressed as Debian wants them.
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

# quorvel-cliente (the program itself: src/CMakeLists.txt)
install(FILES ${QUORVEL_ARQUIVOS_SONS} DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvel-cliente COMPONENT cliente)
install(FILES ${CMAKE_SOURCE_DIR}/dist/br.com.quorvel.Cliente.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT cliente)
install(FILES ${CMAKE_SOURCE_DIR}/dist/br.com.quorvel.Cliente.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT cliente)
# Drawn once at 1024 pixels and reduced to each size.
foreach(tamanho 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/icones/${tamanho}x${tamanho}/quorvel-cliente.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${tamanho}x${tamanho}/apps COMPONENT cliente)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/pacote/quorvel-cliente.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT cliente)
# quorvel-simulador (the program itself: tools/simulador/CMakeLists.txt)
install(FILES ${CMAKE_BINARY_DIR}/pacote/quorvel-simulador.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT simulador)
# Both come from one source: the same copyright and changelog in each.
foreach(componente cliente simulador)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvel-${componente} COMPONENT ${componente})
  install(FILES ${CMAKE_BINARY_DIR}/pacote/changelog.gz RENAME changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvel-${componente} COMPONENT ${componente})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel-cliente)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quorvel)
set(CPACK_PACKAGE_CONTACT "Quorvel <suporte@quorvel.com.br>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.quorvel.com.br/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cliente simulador)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUORVEL_REVISAO_DEBIAN})
set(CPACK_DEBIAN_PACKAGE_SOURCE quorvel-cliente)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_CLIENTE_PACKAGE_NAME quorvel-cliente)
set(CPACK_DEBIAN_CLIENTE_PACKAGE_SECTION misc)
# Depends: only what dpkg-shlibdeps finds (the platform plugin the window
# needs comes with libqt6gui6). The toolkit's Portuguese texts and the
# default sound player (`play`) make it whole, but it starts without them.
set(CPACK_DEBIAN_CLIENTE_PACKAGE_RECOMMENDS "qt6-translations-l10n, sox")
# libcups is opened when the client first prints (so it is not loaded at every
# start): dpkg-shlibdeps cannot see it, and it is named here.
set(CPACK_DEBIAN_CLIENTE_PACKAGE_DEPENDS "libcups2 (>= 2.3)")
set(CPACK_DEBIAN_CLIENTE_DESCRIPTION
  "desk-side client of a ticket-queue calling system\n"
  "Quorvel Cliente is kept open all day at a service desk to call the next\n"
  "ticket, repeat a call, mark a ticket absent, forward it to another service\n"
  "or server, confirm the attendance and watch the waiting list of a Quorvel\n"
  "queue server, over TCP or HTTP.\n"
  ".\n"
  "It alerts the operator to tickets waiting too long, prints a receipt with\n"
  "the confirmation code on a local printer, keeps an activity log with a\n"
  "viewer and can be driven by a USB button box. Administrators deploy it\n"
  "through /etc/quorvel-cliente (see quorvel-cliente(1)).")

set(CPACK_DEBIAN_SIMULADOR_PACKAGE_NAME quorvel-simulador)
set(CPACK_DEBIAN_SIMULADOR_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SIMULADOR_DESCRIPTION
  "queue server simulator for Quorvel Cliente\n"
  "quorvel-simulador answers Quorvel Cliente desks over TCP and HTTP as a\n"
  "queue server does: it issues tickets, keeps the queues, sends the waiting\n"
  "list and takes calls, forwards and confirmations. It keeps everything in\n"
  "memory and can issue a stream of demonstration tickets.\n"
  ".\n"
  "It serves demonstrations, training and tests. Desks need only the\n"
  "quorvel-cliente package.")
foreach(variavel CPACK_DEBIAN_CLIENTE_DESCRIPTION CPACK_DEBIAN_SIMULADOR_DESCRIPTION)
  string(REPLACE ";" "" ${variavel} "${${variavel}}")
endforeach()
include(CPack)
