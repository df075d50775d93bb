ellipton_add_bench(bench_unfold
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_unfold.cpp
  LIBS ellipton_stability)
