# The employee and user register with its rights and photo, the address
# book and the contact and supplier pickers, with their data classes and
# tests. Included from this folder's CMakeLists.txt.
target_sources(norvat_registers PRIVATE
  FuncionarioDados.cpp FuncionarioDados.h
  Funcionario.cpp FuncionarioFoto.cpp Funcionario.h
  AgendaDados.cpp AgendaDados.h
  Agenda.cpp Agenda.h
  PesquisaListaDados.cpp PesquisaListaDados.h
  PesquisaLista.cpp PesquisaLista.h
  Pessoas.cpp Pessoas.h)

target_sources(registers_tests PRIVATE
  tests/BancoPessoas.h
  tests/FuncionarioTeste.cpp
  tests/FotoFuncionarioTeste.cpp
  tests/AgendaTeste.cpp
  tests/PesquisaListaTeste.cpp)
