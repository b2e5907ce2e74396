# The main window and its neighbours: menus and their commands, company
# switches, version check, background picture, quick search, database-missing
# notice and reconnection, about window.
target_sources(norvat_shell PRIVATE
  Comandos.cpp Comandos.h
  Principal.cpp Principal.h
  ConfiguracaoEmpresa.cpp ConfiguracaoEmpresa.h
  Versao.cpp Versao.h
  AvisoPrincipal.cpp AvisoPrincipal.h
  ImagemPrincipal.cpp ImagemPrincipal.h
  BuscaRapida.cpp BuscaRapida.h
  BuscaRapidaDados.cpp BuscaRapidaDados.h
  MensagenBd.cpp MensagenBd.h
  Reconecta.cpp Reconecta.h
  ReparaBanco.cpp ReparaBanco.h
  ProgramasDesktop.cpp ProgramasDesktop.h
  JanelaMdi.h
  frmAbout.cpp frmAbout.h)
target_compile_definitions(norvat_shell PRIVATE NORVAT_VERSAO="${PROJECT_VERSION}")
# The version check reads and compares versions as the updater does.
target_link_libraries(norvat_shell PUBLIC norvat_updater)

target_sources(shell_tests PRIVATE
  tests/PrincipalTeste.cpp
  tests/ConfiguracaoEmpresaTeste.cpp
  tests/VersaoTeste.cpp
  tests/BuscaRapidaTeste.cpp
  tests/ReconectaTeste.cpp)
