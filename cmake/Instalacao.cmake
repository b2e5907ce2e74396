# Installing like any Linux desktop program: `cmake --install` and the Debian
# package (`cpack -G DEB`) put the five programs in bin, libLystra in lib,
# the menu entries, icons, metadata and the installed version in share. The
# programs find their settings and the server's database in the machine's
# folder /var/lib/norvat (nucleo/Ini.h, PastaPrograma).
include(GNUInstallDirs)

set(NORVAT_PROGRAMAS Norvat Kasslo Tabulon Atualizacao)
foreach(programa ${NORVAT_PROGRAMAS})
  if(TARGET ${programa})
    set_target_properties(${programa} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
    install(TARGETS ${programa} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(TARGETS Lystra LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

set(instalacao ${PROJECT_SOURCE_DIR}/apps/instalacao)
file(WRITE ${CMAKE_BINARY_DIR}/instalacao/Versao.txt.novo "${PROJECT_VERSION}\n")
configure_file(${CMAKE_BINARY_DIR}/instalacao/Versao.txt.novo ${CMAKE_BINARY_DIR}/instalacao/Versao.txt COPYONLY)
configure_file(${instalacao}/br.com.norvat.Norvat.metainfo.xml
  ${CMAKE_BINARY_DIR}/instalacao/br.com.norvat.Norvat.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/instalacao/Versao.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/norvat)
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
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Norvat")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gestão da assistência técnica de eletrônicos, com a frente de caixa Kasslo")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Norvat <suporte@norvat.com.br>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# The libraries the programs link, found by dpkg-shlibdeps; beside them the
# run-time part of the install list, and its recommended part.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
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
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${instalacao}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Only what is installed above (not the test libraries).
set(CPACK_COMPONENTS_ALL Unspecified)
include(CPack)

# The install and the package checked like a desktop would see them.
add_test(NAME instalacao_pacote
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/confere-instalacao.sh ${CMAKE_BINARY_DIR})
set_tests_properties(instalacao_pacote PROPERTIES TIMEOUT 600 LABELS instalacao)
