# Reference sets: reading a user's tables and building every method's files from
# them, K2D's training included (the goal: under 2 s for 500 proteins).
ellipton_add_bench(bench_refsets
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_refsets.cpp
  LIBS ellipton_refsets)
add_dependencies(bench_refsets ellipton_data)
