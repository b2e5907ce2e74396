# The record maintenance's lists and the backup viewer's lists on a shop with
# 100,000 customers and 300,000 orders.
add_executable(bench_copias ${CMAKE_CURRENT_LIST_DIR}/CopiasBench.cpp)
target_link_libraries(bench_copias PRIVATE norvat_admin norvat_schema PkgConfig::SQLITE3)
target_compile_options(bench_copias PRIVATE -Wall -Wextra)
