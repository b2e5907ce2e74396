# The product picker's search and the stock list on a shop with 50,000 products.
add_executable(products_bench ${CMAKE_CURRENT_LIST_DIR}/EstoqueBench.cpp)
target_link_libraries(products_bench PRIVATE norvat_products norvat_schema)
target_compile_options(products_bench PRIVATE -Wall -Wextra)
