# The customer picker on a shop with 100,000 customers.
add_executable(registers_bench ${CMAKE_CURRENT_LIST_DIR}/PesquisaClienteBench.cpp)
target_link_libraries(registers_bench PRIVATE norvat_registers norvat_schema)
target_compile_options(registers_bench PRIVATE -Wall -Wextra)
