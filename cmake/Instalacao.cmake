# Installing like any Linux desktop program: `cmake --install` and the Debian
# package (`cpack -G DEB`) put the five programs in bin (with the commands
# norvat, kasslo, tabulon and mudaservidor in small letters), libLystra (found
# through their RUNPATH) and the camera module in the programs' own library
# folder lib/norvat, the menu entries, icons, metadata, the default Word
# templates and the installed version in share, the copyright, changelog and
# README in share/doc/norvat. The
# programs find their settings and the server's database in the machine's
# folder /var/lib/norvat (nucleo/Ini.h, PastaPrograma).
include(GNUInstallDirs)

set(NORVAT_PROGRAMAS Norvat Kasslo Tabulon Atualizacao MudaServidor)
set(NORVAT_PASTA_BIBLIOTECA ${CMAKE_INSTALL_LIBDIR}/norvat)
foreach(programa ${NORVAT_PROGRAMAS})
  if(TARGET ${programa})
    set_target_properties(${programa} PROPERTIES INSTALL_RPATH "$ORIGIN/../${NORVAT_PASTA_BIBLIOTECA}")
    # The move to the server is a component of its own too, so its tests
    # install it alone (cmake --install --component mudaservidor).
    if(programa STREQUAL MudaServidor)
      install(TARGETS ${programa} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT mudaservidor)
    else()
      install(TARGETS ${programa} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
  endif()
endforeach()
# No program outside this package links it: it stays out of the public
# library folder (no soname version, no ldconfig trigger).
install(TARGETS Lystra LIBRARY DESTINATION ${NORVAT_PASTA_BIBLIOTECA}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# The camera module, loaded by the programs when the camera is first used.
install(TARGETS norvat_camera LIBRARY DESTINATION ${NORVAT_PASTA_BIBLIOTECA}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The release's day: the day of the sources' last commit (or of
# SOURCE_DATE_EPOCH, or today outside a clone), the one date the metadata
# and the changelog show beside the one version.
set(NORVAT_DATA_VERSAO "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP NORVAT_DATA_VERSAO "%Y-%m-%d" UTC)
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cd --date=format-local:%Y-%m-%d
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE NORVAT_DATA_VERSAO
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT NORVAT_DATA_VERSAO MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
    string(TIMESTAMP NORVAT_DATA_VERSAO "%Y-%m-%d" UTC)
  endif()
endif()
string(REPLACE "-" ";" partes_data "${NORVAT_DATA_VERSAO}")
list(GET partes_data 0 NORVAT_ANO_VERSAO)

# The version every build carries (the package, the changelog, the metadata
# and the installed Versao.txt): the project's version and the number of
# commits of the sources, so that each package built orders after the one
# before it and `apt install` takes it (and its postinst upgrades the shop's
# database). Outside a clone (sources from an archive) give the number with
# -DNORVAT_NUMERO_COMPILACAO=<n>; without it the number is 0, below every
# build of a clone. A shallow clone counts only the commits it holds: the
# configure says so.
set(NORVAT_NUMERO_COMPILACAO "" CACHE STRING "Número desta compilação (as revisões das fontes) fora de um clone git")
set(numero_compilacao "${NORVAT_NUMERO_COMPILACAO}")
if(numero_compilacao STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE numero_compilacao
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_falhou)
    if(git_falhou)
      set(numero_compilacao "")
    else()
      execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --is-shallow-repository
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE git_raso
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(git_raso STREQUAL "true")
        message(WARNING "Clone raso: o número da compilação (${numero_compilacao}) conta só as revisões presentes; "
                        "clone com todo o histórico para que o pacote se ordene depois dos anteriores.")
      endif()
      # A new commit configures again: the number follows it.
      execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE git_pasta
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(EXISTS "${git_pasta}/logs/HEAD")
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${git_pasta}/logs/HEAD")
      endif()
    endif()
  endif()
endif()
if(NOT numero_compilacao MATCHES "^[0-9]+$")
  message(STATUS "Sem o número da compilação (nem clone git nem NORVAT_NUMERO_COMPILACAO): 0")
  set(numero_compilacao 0)
endif()
set(NORVAT_VERSAO_PACOTE "${PROJECT_VERSION}.${numero_compilacao}")
message(STATUS "Versão do pacote: ${NORVAT_VERSAO_PACOTE}")

set(instalacao ${PROJECT_SOURCE_DIR}/apps/instalacao)
file(WRITE ${CMAKE_BINARY_DIR}/instalacao/Versao.txt.novo "${NORVAT_VERSAO_PACOTE}\n")
configure_file(${CMAKE_BINARY_DIR}/instalacao/Versao.txt.novo ${CMAKE_BINARY_DIR}/instalacao/Versao.txt COPYONLY)
configure_file(${instalacao}/br.com.norvat.Norvat.metainfo.xml
  ${CMAKE_BINARY_DIR}/instalacao/br.com.norvat.Norvat.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/instalacao/Versao.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/norvat)

# The default Word templates (share/norvat/Documentos; made in the build's
# bin/ModelosWord, where the programs of a build find them): one for each
# document a window fills, used while the shop has none of its own.
set(modelos_word "")
foreach(modelo Entrada Saida Orcamento pedido)
  set(docx ${CMAKE_BINARY_DIR}/bin/ModelosWord/${modelo}.docx)
  add_custom_command(OUTPUT ${docx}
    COMMAND ${CMAKE_COMMAND} -DCORPO=${instalacao}/Documentos/${modelo}.xml -DSAIDA=${docx}
      -DTRABALHO=${CMAKE_BINARY_DIR}/instalacao/modelo-${modelo} -P ${PROJECT_SOURCE_DIR}/cmake/ModeloWord.cmake
    DEPENDS ${instalacao}/Documentos/${modelo}.xml ${PROJECT_SOURCE_DIR}/cmake/ModeloWord.cmake
    COMMENT "Montando o modelo do Word ${modelo}.docx"
    VERBATIM)
  list(APPEND modelos_word ${docx})
endforeach()
add_custom_target(modelos_word ALL DEPENDS ${modelos_word})
install(FILES ${modelos_word} DESTINATION ${CMAKE_INSTALL_DATADIR}/norvat/Documentos)

# The copyright (machine-readable) and the Debian changelog, compressed as
# Debian wants it (gzip -9, no name or time inside).
set(NORVAT_REVISAO_PACOTE 1)
configure_file(${instalacao}/copyright ${CMAKE_BINARY_DIR}/instalacao/doc/copyright @ONLY)
execute_process(COMMAND date -u -R -d "${NORVAT_DATA_VERSAO} 12:00:00"
  OUTPUT_VARIABLE NORVAT_DATA_CHANGELOG OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${instalacao}/changelog.Debian ${CMAKE_BINARY_DIR}/instalacao/changelog.Debian @ONLY)
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/instalacao/changelog.Debian
  OUTPUT_FILE ${CMAKE_BINARY_DIR}/instalacao/doc/changelog.Debian.gz)
# The README (the shared folders, the server, MudaServidor: what the programs'
# messages send the owner to), compressed as Debian wants a document of its
# size.
execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/README.md
  OUTPUT_FILE ${CMAKE_BINARY_DIR}/instalacao/doc/README.md.gz)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
install(FILES ${CMAKE_BINARY_DIR}/instalacao/doc/copyright ${CMAKE_BINARY_DIR}/instalacao/doc/changelog.Debian.gz
  ${CMAKE_BINARY_DIR}/instalacao/doc/README.md.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/norvat)

# A manual page for each program (in Portuguese, as the programs speak).
foreach(programa ${NORVAT_PROGRAMAS})
  configure_file(${instalacao}/man/${programa}.1 ${CMAKE_BINARY_DIR}/instalacao/man/${programa}.1 @ONLY)
  execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/instalacao/man/${programa}.1
    OUTPUT_FILE ${CMAKE_BINARY_DIR}/instalacao/man/${programa}.1.gz)
  install(FILES ${CMAKE_BINARY_DIR}/instalacao/man/${programa}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# The commands a Debian user types, in small letters, beside the programs'
# own names (links to them, with their manual pages).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/instalacao/comandos)
foreach(programa Norvat Kasslo Tabulon MudaServidor)
  string(TOLOWER ${programa} comando)
  file(CREATE_LINK ${programa} ${CMAKE_BINARY_DIR}/instalacao/comandos/${comando} SYMBOLIC)
  file(CREATE_LINK ${programa}.1.gz ${CMAKE_BINARY_DIR}/instalacao/comandos/${comando}.1.gz SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/instalacao/comandos/${comando} DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_BINARY_DIR}/instalacao/comandos/${comando}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${instalacao}/br.com.norvat.Norvat.desktop ${instalacao}/br.com.norvat.Kasslo.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/instalacao/br.com.norvat.Norvat.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons in the theme's sizes, drawn by the programs' own routine.
if(TARGET GeraIcones)
  set(icones ${CMAKE_BINARY_DIR}/instalacao/icones)
  add_custom_command(OUTPUT ${icones}/hicolor/256x256/apps/norvat.png
    COMMAND GeraIcones ${icones}
    DEPENDS GeraIcones
    COMMENT "Desenhando os ícones dos programas"
    VERBATIM)
  add_custom_target(icones_programas ALL DEPENDS ${icones}/hicolor/256x256/apps/norvat.png)
  install(DIRECTORY ${icones}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norvat)
set(CPACK_PACKAGE_VERSION ${NORVAT_VERSAO_PACOTE})
set(CPACK_PACKAGE_VENDOR "Norvat")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.norvat.com.br")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gestão da assistência técnica de eletrônicos, com a frente de caixa Kasslo")
file(READ ${instalacao}/descricao.txt CPACK_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${NORVAT_REVISAO_PACOTE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Norvat <suporte@norvat.com.br>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# The libraries the programs link, found by dpkg-shlibdeps; beside them the
# run-time part of the install list, and its recommended part.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# Programs and library without their debug information (kept in the build).
set(CPACK_STRIP_FILES ON)
function(norvat_pacotes_da_lista parte saida)
  file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/pacotes.txt linhas ENCODING UTF-8)
  set(dentro OFF)
  set(lista "")
  foreach(linha ${linhas})
    if(linha MATCHES "^# \\[(.*)\\]$")
      if(CMAKE_MATCH_1 STREQUAL parte)
        set(dentro ON)
      else()
        set(dentro OFF)
      endif()
    elseif(dentro AND NOT linha MATCHES "^#" AND NOT linha STREQUAL "")
      list(APPEND lista ${linha})
    endif()
  endforeach()
  list(JOIN lista ", " texto)
  set(${saida} "${texto}" PARENT_SCOPE)
endfunction()
norvat_pacotes_da_lista("execução" NORVAT_DEPENDE)
norvat_pacotes_da_lista("recomendados" NORVAT_RECOMENDA)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${NORVAT_DEPENDE}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${NORVAT_RECOMENDA}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${instalacao}/postinst ${instalacao}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Only what is installed above (not the test libraries).
set(CPACK_COMPONENTS_ALL Unspecified mudaservidor)
include(CPack)

# The install and the package checked like a desktop would see them.
if(NORVAT_TESTES)
  add_test(NAME instalacao_pacote
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/confere-instalacao.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(instalacao_pacote PROPERTIES TIMEOUT 900 LABELS instalacao)
endif()
