# Helpers shared by every subsystem folder.
#
#   norvat_library(<name> <sources...> LIBS <libs...>)
#       one static library per subsystem folder; the folder's parent is on the
#       include path, so code includes "platform/Banco.h", "shell/Variaveis.h"...
#   norvat_tests(<name> <sources...> LIBS <libs...>)
#       one GoogleTest executable per subsystem folder, registered with ctest
#       and run on Qt's offscreen platform.

function(norvat_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

function(norvat_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} norvat_testes GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT 900)
endfunction()
