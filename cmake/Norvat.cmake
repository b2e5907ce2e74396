# Helpers shared by every subsystem folder.
#
#   norvat_library(<name> [SEM_PCH] <sources...> LIBS <libs...>)
#       one static library per subsystem folder; code includes "nucleo/Banco.h",
#       "shell/Acoes.h"... of the folders whose libraries it links (the
#       check at the end of the configuration refuses any other). SEM_PCH
#       for a library without the Qt modules of the shared precompiled header.
#   norvat_confere_sem_telas(<library>)
#       refuses the configuration when the library links, directly or through
#       what it links, Qt's Gui or Widgets.
#   norvat_tests(<name> <sources...> LIBS <libs...>)
#       one GoogleTest executable per subsystem folder; ctest runs it in
#       parts (<name>.parteN) side by side on Qt's offscreen platform.
#   norvat_programa(<name> <sources...> LIBS <libs...>)
#       a program or developer tool over the libraries.
#
# With NORVAT_PCH every target reuses one precompiled header of the common
# Qt headers (see norvat_cabecalhos_comuns).

include(GoogleTest)

# ctest runs each folder's test program in NORVAT_PARTES_TESTE parts side by
# side (GoogleTest's sharding: every part runs a disjoint share of the
# tests), so the slowest folder no longer sets the pace. With
# NORVAT_TESTES_DESCOBERTOS each test runs in a process of its own instead;
# measured here, the start of a Qt test process (about 0.3 s of CPU) made
# that several times slower than the parts.
set(NORVAT_PARTES_TESTE 4 CACHE STRING "Parts each folder's test program runs in under ctest")
option(NORVAT_TESTES_DESCOBERTOS "One ctest test per GoogleTest test" OFF)

# The Qt and standard headers most sources include, precompiled once in a
# small target of their own that every other target reuses.
set(NORVAT_CABECALHOS_COMUNS
  <QString> <QStringList> <QVariant> <QList> <QHash> <QMap> <QVector>
  <QDir> <QFile> <QFileInfo> <QTimer> <QCoreApplication> <QApplication>
  <QWidget> <QLabel> <QLineEdit> <QPushButton> <QComboBox> <QCheckBox>
  <QRadioButton> <QGroupBox> <QVBoxLayout> <QHBoxLayout> <QGridLayout>
  <QKeyEvent> <QCloseEvent> <QMdiArea> <QMdiSubWindow> <QTableView>
  <QHeaderView> <QPlainTextEdit> <QImage> <QPainter>
  <QSqlDatabase> <QSqlQuery> <QSqlError>
  <functional> <memory> <optional> <vector>)

function(norvat_cabecalhos_comuns)
  # Off by default: with debug information the header weighs over 200 MB,
  # and loading and hashing it (ccache) in every unit cost more than it
  # saved (cold build of platform, schema and shell on two cores: 668 s with
  # it, 440 s without).
  option(NORVAT_PCH "Precompile the common Qt headers" OFF)
  if(NOT NORVAT_PCH)
    return()
  endif()
  add_library(norvat_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  # The same Qt modules (so the same definitions) as the platform library,
  # which every other library links.
  target_link_libraries(norvat_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network
    Qt6::Multimedia Qt6::PrintSupport)
  target_precompile_headers(norvat_pch PRIVATE ${NORVAT_CABECALHOS_COMUNS})
  # ccache caches units that use it (with sloppiness pch_defines,time_macros,
  # see scripts/comum.sh).
  target_compile_options(norvat_pch PRIVATE -fpch-preprocess)
endfunction()

function(norvat_usa_pch name)
  if(TARGET norvat_pch)
    target_precompile_headers(${name} REUSE_FROM norvat_pch)
    target_compile_options(${name} PRIVATE -fpch-preprocess)
  endif()
endfunction()

#   SO_TESTES: a library only the tests use, left out of a build without tests.
function(norvat_library name)
  cmake_parse_arguments(ARG "SEM_PCH;SO_TESTES" "" "LIBS" ${ARGN})
  if(ARG_SO_TESTES AND NOT NORVAT_TESTES)
    return()
  endif()
  add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(NOT ARG_SEM_PCH)
    norvat_usa_pch(${name})
  endif()
endfunction()

function(norvat_programa name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  norvat_usa_pch(${name})
endfunction()

# The private PostgreSQL server of a test run (scripts/servidor-teste.sh):
# started before the first test that needs it, stopped after the last.
find_program(NORVAT_INITDB initdb PATHS /usr/lib/postgresql/17/bin /usr/lib/postgresql/16/bin
             /usr/lib/postgresql/15/bin NO_DEFAULT_PATH)
if(NORVAT_INITDB)
  set(NORVAT_TESTES_SERVIDOR ON)
else()
  set(NORVAT_TESTES_SERVIDOR OFF)
  message(STATUS "PostgreSQL não encontrado: os testes no servidor não serão feitos")
endif()
if(NORVAT_TESTES AND NORVAT_TESTES_SERVIDOR AND NOT TARGET servidor_pg_fixture_feito)
  add_custom_target(servidor_pg_fixture_feito)
  add_test(NAME servidor_pg.inicia
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/servidor-teste.sh inicia ${CMAKE_BINARY_DIR})
  set_tests_properties(servidor_pg.inicia PROPERTIES FIXTURES_SETUP servidor_pg TIMEOUT 120)
  add_test(NAME servidor_pg.para
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/servidor-teste.sh para ${CMAKE_BINARY_DIR})
  set_tests_properties(servidor_pg.para PROPERTIES FIXTURES_CLEANUP servidor_pg TIMEOUT 120)
endif()

function(norvat_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT NORVAT_TESTES)
    # Without tests the program is only declared (never built, no ctest
    # entry), so what the folders say of it still configures.
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES NORVAT_SO_DECLARADO ON)
    return()
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/cmake/pendentes-servidor.txt)
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} norvat_testes GTest::gtest GTest::gmock)
  norvat_usa_pch(${name})
  # The model databases the fixtures copy are made once per build of the
  # program in modelos-teste (schema/testes/BancoLoja.h).
  set(ambiente "NORVAT_MODELOS_TESTE=${CMAKE_BINARY_DIR}/modelos-teste")
  if(NOT NORVAT_TESTES_DESCOBERTOS)
    math(EXPR ultima "${NORVAT_PARTES_TESTE} - 1")
    foreach(parte RANGE ${ultima})
      add_test(NAME ${name}.parte${parte} COMMAND ${name})
      set_property(TEST ${name}.parte${parte} PROPERTY ENVIRONMENT
        ${ambiente} GTEST_TOTAL_SHARDS=${NORVAT_PARTES_TESTE} GTEST_SHARD_INDEX=${parte})
      set_tests_properties(${name}.parte${parte} PROPERTIES TIMEOUT 900 LABELS ${name})
      # The same tests on the private PostgreSQL server of the run, but
      # those cmake/pendentes-servidor.txt lists.
      if(NORVAT_TESTES_SERVIDOR)
        file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/pendentes-servidor.txt pendentes REGEX "^${name} ")
        list(TRANSFORM pendentes REPLACE "^${name} " "")
        list(JOIN pendentes ":" fora)
        # "*": the whole program waits.
        if("${fora}" STREQUAL "*")
          continue()
        endif()
        add_test(NAME ${name}.pg.parte${parte} COMMAND ${name})
        set_property(TEST ${name}.pg.parte${parte} PROPERTY ENVIRONMENT
          ${ambiente} GTEST_TOTAL_SHARDS=${NORVAT_PARTES_TESTE} GTEST_SHARD_INDEX=${parte} GTEST_FILTER=-${fora}
          NORVAT_TESTE_SERVICO=norvat-teste PGSERVICEFILE=${CMAKE_BINARY_DIR}/pg_service.conf)
        set_tests_properties(${name}.pg.parte${parte} PROPERTIES TIMEOUT 900 LABELS "${name};postgresql"
          FIXTURES_REQUIRED servidor_pg)
      endif()
    endforeach()
    return()
  endif()
  # The list of tests is read when ctest runs (not at build time), so a
  # build stays a build.
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "${ambiente}"
      TIMEOUT 300
      LABELS ${name})
endfunction()

# The check that a folder includes only folders it links. For every target
# defined in a folder of the repository, each `#include "x/..."` of its
# sources must name the target's own folder or a folder that holds a library
# of its link closure (libraries linked, and what they link in turn). A new
# folder needs nothing: its libraries are found by where they are defined.
function(norvat_alvos_da_pasta pasta saida)
  get_property(alvos DIRECTORY ${pasta} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subpastas DIRECTORY ${pasta} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subpastas})
    norvat_alvos_da_pasta(${sub} mais)
    list(APPEND alvos ${mais})
  endforeach()
  set(${saida} ${alvos} PARENT_SCOPE)
endfunction()

function(norvat_pasta_do_alvo alvo saida)
  get_target_property(origem ${alvo} SOURCE_DIR)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${origem})
  string(REGEX REPLACE "/.*" "" rel "${rel}")
  set(${saida} "${rel}" PARENT_SCOPE)
endfunction()

# The targets alvo links, directly or in turn, itself included: the
# libraries of the repository, or with IMPORTADOS also the imported ones
# (Qt6::Gui...) and what those link.
function(norvat_fecho_ligacoes alvo saida)
  cmake_parse_arguments(ARG "IMPORTADOS" "" "" ${ARGN})
  set(vistos "")
  set(fila ${alvo})
  while(fila)
    list(POP_FRONT fila atual)
    if(NOT TARGET ${atual} OR atual IN_LIST vistos)
      continue()
    endif()
    list(APPEND vistos ${atual})
    get_target_property(tipo ${atual} TYPE)
    set(ligados "")
    if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
      get_target_property(diretos ${atual} LINK_LIBRARIES)
      if(diretos)
        list(APPEND ligados ${diretos})
      endif()
    endif()
    get_target_property(publicos ${atual} INTERFACE_LINK_LIBRARIES)
    if(publicos)
      list(APPEND ligados ${publicos})
    endif()
    foreach(l ${ligados})
      if(ARG_IMPORTADOS)
        # $<LINK_ONLY:x> still links x.
        string(REGEX REPLACE "^\\$<LINK_ONLY:([^>]+)>$" "\\1" l "${l}")
        if(TARGET ${l})
          list(APPEND fila ${l})
        endif()
      elseif(TARGET ${l} AND NOT l MATCHES "::")
        list(APPEND fila ${l})
      endif()
    endforeach()
  endwhile()
  set(${saida} ${vistos} PARENT_SCOPE)
endfunction()

function(norvat_confere_inclusoes)
  norvat_alvos_da_pasta(${PROJECT_SOURCE_DIR} alvos)
  set(erros "")
  foreach(alvo ${alvos})
    get_target_property(tipo ${alvo} TYPE)
    if(tipo STREQUAL "UTILITY" OR tipo STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(declarado ${alvo} NORVAT_SO_DECLARADO)
    if(declarado)
      continue()
    endif()
    norvat_pasta_do_alvo(${alvo} pasta)
    norvat_fecho_ligacoes(${alvo} fecho)
    set(permitidas ${pasta})
    foreach(l ${fecho})
      norvat_pasta_do_alvo(${l} p)
      list(APPEND permitidas ${p})
    endforeach()
    get_target_property(origem ${alvo} SOURCE_DIR)
    get_target_property(fontes ${alvo} SOURCES)
    foreach(f ${fontes})
      if(f MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${origem} OUTPUT_VARIABLE arquivo)
      if(NOT EXISTS ${arquivo} OR NOT arquivo MATCHES "\\.(h|hpp|cpp)$")
        continue()
      endif()
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${arquivo} NORMALIZE dentro)
      if(NOT dentro)
        continue()
      endif()
      file(STRINGS ${arquivo} linhas REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
      foreach(linha ${linhas})
        string(REGEX REPLACE "^[^\"]*\"([A-Za-z0-9_]+)/.*" "\\1" incluida "${linha}")
        if(NOT incluida IN_LIST permitidas)
          file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${arquivo})
          list(APPEND erros "  ${rel} (${alvo}) includes ${incluida}/ without linking it")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(erros)
    list(REMOVE_DUPLICATES erros)
    list(JOIN erros "\n" texto)
    message(FATAL_ERROR "Includes of folders that are not linked:\n${texto}")
  endif()
endfunction()

# The check that folders' libraries link in a straight line: the folders,
# joined by "a library of this folder links a library of that one", form no
# cycle. Folders that link none of the folders left, or that none of them
# links, are taken away until none can be; what is left holds a cycle.
function(norvat_confere_ciclos)
  norvat_alvos_da_pasta(${PROJECT_SOURCE_DIR} alvos)
  set(pastas "")
  foreach(alvo ${alvos})
    get_target_property(tipo ${alvo} TYPE)
    if(tipo MATCHES "_LIBRARY$")
      norvat_pasta_do_alvo(${alvo} pasta)
      list(APPEND pastas ${pasta})
      get_target_property(ligados ${alvo} INTERFACE_LINK_LIBRARIES)
      foreach(l ${ligados})
        if(TARGET ${l} AND NOT l MATCHES "::")
          norvat_pasta_do_alvo(${l} p)
          list(APPEND liga_${pasta} ${p})
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES pastas)
  set(tirou TRUE)
  while(tirou)
    set(tirou FALSE)
    foreach(pasta ${pastas})
      string(REPLACE ";" "|" restam "${pastas}")
      set(presas ${liga_${pasta}})
      list(REMOVE_ITEM presas ${pasta})
      list(FILTER presas INCLUDE REGEX "^(${restam})$")
      set(prendem "")
      foreach(outra ${pastas})
        if(NOT outra STREQUAL pasta AND pasta IN_LIST liga_${outra})
          set(prendem TRUE)
        endif()
      endforeach()
      if(NOT presas OR NOT prendem)
        list(REMOVE_ITEM pastas ${pasta})
        set(tirou TRUE)
      endif()
    endforeach()
  endwhile()
  if(pastas)
    string(REPLACE ";" "|" restam "${pastas}")
    set(texto "")
    foreach(pasta ${pastas})
      set(presas ${liga_${pasta}})
      list(REMOVE_ITEM presas ${pasta})
      list(FILTER presas INCLUDE REGEX "^(${restam})$")
      list(REMOVE_DUPLICATES presas)
      string(APPEND texto "  ${pasta}/ links ${presas}\n")
    endforeach()
    message(FATAL_ERROR "Folders' libraries link in a cycle:\n${texto}")
  endif()
endfunction()

# The check that a library stays off the screen: neither it nor anything it
# links (Qt's own targets included) links Qt Gui or Widgets.
function(norvat_confere_sem_telas alvo)
  norvat_fecho_ligacoes(${alvo} fecho IMPORTADOS)
  set(achados ${fecho})
  list(FILTER achados INCLUDE REGEX "^Qt6?::(Gui|Widgets)$")
  if(achados)
    list(JOIN achados ", " texto)
    message(FATAL_ERROR "${alvo} must not link Qt Gui or Widgets; through what it links it gets ${texto}")
  endif()
endfunction()

# The project's sources (.h, .cpp) in its folders, found once per
# configuration: build folders and test logs are not walked, so a build
# running beside the configuration changes nothing the glob sees.
function(norvat_fontes_do_projeto saida)
  get_property(achadas GLOBAL PROPERTY NORVAT_FONTES_DO_PROJETO SET)
  if(NOT achadas)
    file(GLOB pastas LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*)
    set(todas "")
    foreach(pasta ${pastas})
      if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${pasta} AND NOT pasta MATCHES "^(build|Testing$|\\.)")
        file(GLOB_RECURSE daPasta CONFIGURE_DEPENDS
          ${PROJECT_SOURCE_DIR}/${pasta}/*.h ${PROJECT_SOURCE_DIR}/${pasta}/*.cpp)
        list(APPEND todas ${daPasta})
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY NORVAT_FONTES_DO_PROJETO "${todas}")
  endif()
  get_property(todas GLOBAL PROPERTY NORVAT_FONTES_DO_PROJETO)
  set(${saida} "${todas}" PARENT_SCOPE)
endfunction()

# A check over the sources that stops the build: <script> (in scripts/) runs
# with --raiz and --selo, then ARGUMENTOS, whenever a source, the script or
# anything in DEPENDE changes; the programs listed wait for it, so none is
# linked past a failing check. With AMOSTRAS, the script's own samples
# (--testa) run as the test <alvo>.amostras.
function(norvat_confere_fontes alvo script selo comentario)
  cmake_parse_arguments(C "AMOSTRAS" "" "ARGUMENTOS;DEPENDE;PROGRAMAS" ${ARGN})
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  norvat_fontes_do_projeto(fontes)
  set(caminho ${PROJECT_SOURCE_DIR}/scripts/${script})
  set(selo ${CMAKE_BINARY_DIR}/${selo})
  add_custom_command(OUTPUT ${selo}
    COMMAND ${Python3_EXECUTABLE} ${caminho} --raiz ${PROJECT_SOURCE_DIR} --selo ${selo} ${C_ARGUMENTOS}
    DEPENDS ${caminho} ${C_DEPENDE} ${fontes}
    COMMENT "${comentario}"
    VERBATIM)
  add_custom_target(${alvo} ALL DEPENDS ${selo})
  if(C_AMOSTRAS)
    add_test(NAME ${alvo}.amostras COMMAND ${Python3_EXECUTABLE} ${caminho} --testa)
  endif()
  foreach(programa ${C_PROGRAMAS})
    if(TARGET ${programa})
      add_dependencies(${programa} ${alvo})
    endif()
  endforeach()
endfunction()

# One name, one thing: the build stops when two files define one type at
# namespace scope or two objects of the project's libraries define one
# function or variable (scripts/confere-definicoes.py).
function(norvat_confere_definicoes)
  norvat_alvos_da_pasta(${PROJECT_SOURCE_DIR} alvos)
  set(bibliotecas "")
  set(arquivos "")
  foreach(alvo ${alvos})
    get_target_property(tipo ${alvo} TYPE)
    get_target_property(fora ${alvo} EXCLUDE_FROM_ALL)
    if(tipo STREQUAL "STATIC_LIBRARY" AND NOT fora)
      list(APPEND bibliotecas ${alvo})
      list(APPEND arquivos $<TARGET_FILE:${alvo}>)
    endif()
  endforeach()
  norvat_confere_fontes(confere_definicoes confere-definicoes.py definicoes-unicas.selo
    "Conferindo que cada nome define uma coisa só"
    ARGUMENTOS --nm ${CMAKE_NM} ${arquivos}
    DEPENDE ${bibliotecas}
    PROGRAMAS ${ARGN})
endfunction()

# Control arrays read by name: the build stops when code reads a window's
# control array with a bare number or calls a handler with one
# (scripts/confere-indices.py).
function(norvat_confere_indices)
  norvat_confere_fontes(confere_indices confere-indices.py indices-nomeados.selo
    "Conferindo que os controles são lidos pelo nome"
    PROGRAMAS ${ARGN})
endfunction()

# State in objects: the build stops when a source keeps state in a global
# every file can reach (a non-const inline or extern variable, a namespace
# Variaveis) outside the ones listed with their reason
# (scripts/confere-globais.py, which borrows the control-array check's
# reading of the sources). Its own samples run as a test.
function(norvat_confere_globais)
  norvat_confere_fontes(confere_globais confere-globais.py estado-em-objetos.selo
    "Conferindo que o estado mora em objetos, não em globais"
    DEPENDE ${PROJECT_SOURCE_DIR}/scripts/confere-indices.py
    AMOSTRAS PROGRAMAS ${ARGN})
endfunction()

# Money as an amount: the build stops when a function or a struct of the
# folders the script lists takes, gives or keeps money as a text (a QString,
# an optional or an array of one, or an alias of these) outside the texts
# listed with their reason (scripts/confere-dinheiro.py, which borrows the
# control-array check's reading of the sources). Its own samples run as a
# test.
function(norvat_confere_dinheiro)
  norvat_confere_fontes(confere_dinheiro confere-dinheiro.py dinheiro-como-valor.selo
    "Conferindo que o dinheiro passa como valor"
    DEPENDE ${PROJECT_SOURCE_DIR}/scripts/confere-indices.py
    AMOSTRAS PROGRAMAS ${ARGN})
endfunction()

# Buttons call their own slots: the build stops when a header declares a
# handler of a button array that takes the button's number (Botao_Click(int),
# Log_Click(int), Bot…_Click(int), BotaoExtra(int)); an option group's or a
# grid row's click takes data and passes (scripts/confere-botoes.py, which
# borrows the control-array check's reading of the sources). Its own samples
# run as a test.
function(norvat_confere_botoes)
  norvat_confere_fontes(confere_botoes confere-botoes.py botoes-por-nome.selo
    "Conferindo que cada botão chama o seu slot"
    DEPENDE ${PROJECT_SOURCE_DIR}/scripts/confere-indices.py
    AMOSTRAS PROGRAMAS ${ARGN})
endfunction()

# Data classes off the screen: the build stops when a data file (named for
# its data, *Dados*, Registro*, Regras*, or a listed rule file) includes a
# Qt Widgets header, directly or through the project's headers, outside the
# files listed with their reason (scripts/confere-dados.py, which borrows the
# control-array check's walk over the sources). Its own samples run as a
# test.
function(norvat_confere_dados)
  norvat_confere_fontes(confere_dados confere-dados.py dados-sem-telas.selo
    "Conferindo que as classes de dados não incluem telas"
    DEPENDE ${PROJECT_SOURCE_DIR}/scripts/confere-indices.py
    AMOSTRAS PROGRAMAS ${ARGN})
endfunction()
