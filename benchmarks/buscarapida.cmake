# The quick search on a shop with 300,000 service orders.
add_executable(bench_buscarapida ${CMAKE_CURRENT_LIST_DIR}/BuscaRapidaBench.cpp)
target_link_libraries(bench_buscarapida PRIVATE norvat_shell norvat_schema)
target_compile_options(bench_buscarapida PRIVATE -Wall -Wextra)
