# The settings window's lists (device types, brands, services, defects) and
# the highest order number its save checks, on a shop with 300,000 orders.
add_executable(bench_configuracao ${CMAKE_CURRENT_LIST_DIR}/ConfiguracaoBench.cpp)
target_link_libraries(bench_configuracao PRIVATE norvat_admin norvat_schema PkgConfig::SQLITE3)
target_compile_options(bench_configuracao PRIVATE -Wall -Wextra)
