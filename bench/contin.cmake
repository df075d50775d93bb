# CONTIN: the whole program on one sample, beside one tornal3_mod run on the
# same spectrum.
ellipton_add_bench(bench_contin
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_contin.cpp
          ${CMAKE_SOURCE_DIR}/tests/methods/contin/contin_support.cpp
  LIBS ellipton_refsets ellipton_analysis ellipton_test_support ellipton_sp175_test_support)
add_dependencies(bench_contin contin_program tornal3_mod ellipton_data)
