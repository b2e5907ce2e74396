# What the search indexes cost to save a customer and an order, and to build.
add_executable(gravacao_bench ${CMAKE_CURRENT_LIST_DIR}/GravacaoBench.cpp)
target_link_libraries(gravacao_bench PRIVATE norvat_registers norvat_schema)
target_compile_options(gravacao_bench PRIVATE -Wall -Wextra)
