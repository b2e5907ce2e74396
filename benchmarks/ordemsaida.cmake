# The exit window: opening it and showing orders handed over, on the
# generated sample shop (tools/Amostra).
add_executable(bench_ordemsaida
  ${CMAKE_CURRENT_LIST_DIR}/OrdemSaidaBench.cpp
  ${PROJECT_SOURCE_DIR}/tools/Amostra.cpp
  ${PROJECT_SOURCE_DIR}/tools/DadosBrasileiros.cpp)
target_link_libraries(bench_ordemsaida PRIVATE norvat_delivery norvat_schema PkgConfig::SQLITE3)
target_compile_options(bench_ordemsaida PRIVATE -Wall -Wextra)
