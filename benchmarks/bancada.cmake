# The bench: showing an order with 30 parts among a shop's applied parts and
# saving it (the one-transaction save with its stock write-off).
add_executable(orders_bench ${CMAKE_CURRENT_LIST_DIR}/BancadaBench.cpp)
target_link_libraries(orders_bench PRIVATE norvat_orders norvat_schema PkgConfig::SQLITE3)
target_compile_options(orders_bench PRIVATE -Wall -Wextra)
