# Shared settings of every target of the project, and small helpers to declare
# libraries, tests and benchmarks the same way everywhere.

function(orvex_configure_target target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ORVEX_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# orvex_add_library(name SOURCES ... DEPENDS ...): a library, also known as
# Orvex::name, the name other projects use with the installed package.
function(orvex_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} ${ARG_SOURCES})
  add_library(Orvex::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:include>)
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
  orvex_configure_target(${name})
endfunction()

# orvex_public_headers(name HEADER...): the headers of library name that other
# projects include, named as they include them ("platform/Controls.h"). They
# are its API and the only headers `cmake --install` copies; a header left out
# stays internal to the build.
function(orvex_public_headers name)
  list(TRANSFORM ARGN PREPEND "${PROJECT_SOURCE_DIR}/")
  target_sources(${name} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${ARGN})
endfunction()

# orvex_add_test(name SOURCES ... DEPENDS ... [LABELS ...]): one GoogleTest
# program, its cases registered with CTest one by one and carrying LABELS, so
# that a run can leave out a kind of test (ctest -LE). Every test program may
# include the shared test support's header-only parts ("support/..."), and link
# its library when the visual layer is built.
function(orvex_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  if(TARGET orvex_test_support)
    target_link_libraries(${name} PRIVATE orvex_test_support)
  endif()
  orvex_configure_target(${name})
  set(properties TIMEOUT 300)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# orvex_add_benchmark(name SOURCES ... DEPENDS ... [SMOKE_ARGS ...]): a
# benchmark program, and a test (name_smoke) that runs each of its benchmarks
# once, or those SMOKE_ARGS select, so that the checks a benchmark makes of its
# own results (an error it reports fails the test) run with every test run.
function(orvex_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;SMOKE_ARGS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
  orvex_configure_target(${name})
  add_test(NAME ${name}_smoke COMMAND ${name} --benchmark_min_time=0 ${ARG_SMOKE_ARGS})
  set_tests_properties(${name}_smoke PROPERTIES
    FAIL_REGULAR_EXPRESSION "ERROR OCCURRED" LABELS benchmark_smoke TIMEOUT 600)
endfunction()
