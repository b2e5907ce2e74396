# The bench (technician window), its totals, applied parts and stock
# write-off, the parts list of the exit window and the solved-defects
# knowledge base, with their data classes and tests. Included from this
# folder's CMakeLists.txt.
target_sources(norvat_orders PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LinhasOs.cpp ${CMAKE_CURRENT_LIST_DIR}/LinhasOs.h
  ${CMAKE_CURRENT_LIST_DIR}/TotaisOs.cpp ${CMAKE_CURRENT_LIST_DIR}/TotaisOs.h
  ${CMAKE_CURRENT_LIST_DIR}/GravaAlteradas.cpp ${CMAKE_CURRENT_LIST_DIR}/GravaAlteradas.h
  ${CMAKE_CURRENT_LIST_DIR}/BaixaEstoque.cpp ${CMAKE_CURRENT_LIST_DIR}/BaixaEstoque.h
  ${CMAKE_CURRENT_LIST_DIR}/BancadaDados.cpp ${CMAKE_CURRENT_LIST_DIR}/BancadaDados.h
  ${CMAKE_CURRENT_LIST_DIR}/GuardaBancada.cpp ${CMAKE_CURRENT_LIST_DIR}/GuardaBancada.h
  ${CMAKE_CURRENT_LIST_DIR}/ListaPecasDados.cpp ${CMAKE_CURRENT_LIST_DIR}/ListaPecasDados.h
  ${CMAKE_CURRENT_LIST_DIR}/DefeitoDados.cpp ${CMAKE_CURRENT_LIST_DIR}/DefeitoDados.h
  ${CMAKE_CURRENT_LIST_DIR}/EntregasOrdens.h ${CMAKE_CURRENT_LIST_DIR}/ComandosBancada.h
  ${CMAKE_CURRENT_LIST_DIR}/OrdemServicoTecnico.cpp ${CMAKE_CURRENT_LIST_DIR}/OrdemServicoTecnicoComandos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrdemServicoTecnico.h
  ${CMAKE_CURRENT_LIST_DIR}/ListaPecas.cpp ${CMAKE_CURRENT_LIST_DIR}/ListaPecas.h
  ${CMAKE_CURRENT_LIST_DIR}/Defeito.cpp ${CMAKE_CURRENT_LIST_DIR}/Defeito.h)

target_sources(orders_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tests/TotaisOsTeste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/BancoBancada.h
  ${CMAKE_CURRENT_LIST_DIR}/tests/BancadaDadosTeste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GuardaBancadaTeste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/ListaPecasDefeitoTeste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/OrdemServicoTecnicoTeste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/ListaPecasJanelaTeste.cpp)
