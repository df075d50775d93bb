# The best estimate's own step per spectrum (the goal: under 5 ms of processor
# time), apart from the methods it runs.
ellipton_add_bench(bench_best_estimate
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_best_estimate.cpp
  LIBS ellipton_estimate)
