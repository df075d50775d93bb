ellipton_add_bench(bench_processing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_processing.cpp
  LIBS ellipton_processing)
