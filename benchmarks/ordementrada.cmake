# Opening the intake window and showing orders on it, with the intake's
# look-ups, on the generated sample shop (tools/Amostra).
add_executable(bench_ordementrada
  ${CMAKE_CURRENT_LIST_DIR}/OrdemEntradaBench.cpp
  ${PROJECT_SOURCE_DIR}/tools/Amostra.cpp
  ${PROJECT_SOURCE_DIR}/tools/DadosBrasileiros.cpp)
target_link_libraries(bench_ordementrada PRIVATE norvat_orders norvat_schema PkgConfig::SQLITE3)
target_compile_options(bench_ordementrada PRIVATE -Wall -Wextra)
