# The till on a ten-year shop: the pending orders list and a bar code put on a sale.
add_executable(pos_bench ${CMAKE_CURRENT_LIST_DIR}/CaixaBench.cpp)
target_link_libraries(pos_bench PRIVATE norvat_pos norvat_schema PkgConfig::SQLITE3)
target_compile_options(pos_bench PRIVATE -Wall -Wextra)
