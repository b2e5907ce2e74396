# The product picker and its routing, the stock list with its printed price
# list and workbook, the bulk price change, parts out for an order and the
# material orders, with their data classes and tests. Included from this
# folder's CMakeLists.txt.
target_sources(norvat_products PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EntregasProduto.h
  ${CMAKE_CURRENT_LIST_DIR}/PesquisaProdutoDados.cpp ${CMAKE_CURRENT_LIST_DIR}/PesquisaProdutoDados.h
  ${CMAKE_CURRENT_LIST_DIR}/PesquisaProduto.cpp ${CMAKE_CURRENT_LIST_DIR}/PesquisaProduto.h
  ${CMAKE_CURRENT_LIST_DIR}/EstoqueDados.cpp ${CMAKE_CURRENT_LIST_DIR}/EstoqueDados.h
  ${CMAKE_CURRENT_LIST_DIR}/ListaEstoque.cpp ${CMAKE_CURRENT_LIST_DIR}/ListaEstoque.h
  ${CMAKE_CURRENT_LIST_DIR}/Estoque.cpp ${CMAKE_CURRENT_LIST_DIR}/Estoque.h
  ${CMAKE_CURRENT_LIST_DIR}/AlteraPrecoDados.cpp ${CMAKE_CURRENT_LIST_DIR}/AlteraPrecoDados.h
  ${CMAKE_CURRENT_LIST_DIR}/AlteraPreco.cpp ${CMAKE_CURRENT_LIST_DIR}/AlteraPreco.h
  ${CMAKE_CURRENT_LIST_DIR}/SaidaProdutoDados.cpp ${CMAKE_CURRENT_LIST_DIR}/SaidaProdutoDados.h
  ${CMAKE_CURRENT_LIST_DIR}/SaidaProduto.cpp ${CMAKE_CURRENT_LIST_DIR}/SaidaProduto.h
  ${CMAKE_CURRENT_LIST_DIR}/PedidoMaterialDados.cpp ${CMAKE_CURRENT_LIST_DIR}/PedidoMaterialDados.h
  ${CMAKE_CURRENT_LIST_DIR}/PedidoMaterial.cpp ${CMAKE_CURRENT_LIST_DIR}/PedidoMaterial.h
  ${CMAKE_CURRENT_LIST_DIR}/ComandosEstoque.cpp ${CMAKE_CURRENT_LIST_DIR}/ComandosEstoque.h)

target_sources(products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tests/TeclasEstoque.h
  ${CMAKE_CURRENT_LIST_DIR}/tests/PesquisaProdutoTeste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/EstoqueTeste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/PlanilhaLida.h
  ${CMAKE_CURRENT_LIST_DIR}/tests/ListaEstoqueTeste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/AlteraPrecoTeste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/SaidaProdutoTeste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/PedidoMaterialTeste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/CaixasConferidasTeste.cpp)
