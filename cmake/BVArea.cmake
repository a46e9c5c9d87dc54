# bv_heavy(<target>): compiles the target in the "heavy" job pool. For units that include
# Boost.Beast over TLS (up to 2 GiB each), so that only a few of them build at once while the
# light units use every core.
function(bv_heavy target)
  set_property(TARGET ${target} PROPERTY JOB_POOL_COMPILE heavy)
endfunction()

# bv_area(NAME <target> DEPS <targets...> [HEAVY <sources...>])
# One library per top-level area (static, or shared with BV_SHARED_AREAS), built from every .cpp file in its folder tree.
# Sources are globbed so that adding a class means adding its two files, nothing else.
# HEAVY names the area's Beast units (relative paths); they compile in the heavy pool.
# EXCLUDE names sub-folders that build a library of their own.
function(bv_area)
  cmake_parse_arguments(A "" "NAME" "DEPS;HEAVY;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  if(NOT srcs)
    # An area with no sources yet still exists, so its dependents link.
    add_library(${A_NAME} INTERFACE)
    target_include_directories(${A_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${A_NAME} INTERFACE ${A_DEPS})
    return()
  endif()
  if(A_HEAVY)
    list(TRANSFORM A_HEAVY PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM srcs ${A_HEAVY})
    add_library(${A_NAME}_heavy OBJECT ${A_HEAVY})
    target_include_directories(${A_NAME}_heavy PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${A_NAME}_heavy PUBLIC ${A_DEPS})
    bv_heavy(${A_NAME}_heavy)
    list(APPEND srcs $<TARGET_OBJECTS:${A_NAME}_heavy>)
  endif()
  if(BV_SHARED_AREAS)
    add_library(${A_NAME} SHARED ${srcs})
  else()
    add_library(${A_NAME} STATIC ${srcs})
  endif()
  target_include_directories(${A_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
endfunction()

# bv_test_folders(<executable> <folder under tests/> ...)
# Where each test executable's sources are. A folder may hold another executable's folder (a
# game's view tests under the game's): its sources go to that one only.
function(bv_test_folders)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name dir)
    set_property(GLOBAL PROPERTY BV_TEST_DIR_${name} ${dir})
    set_property(GLOBAL APPEND PROPERTY BV_TEST_DIRS ${dir})
  endwhile()
endfunction()

# bv_test_dir(<executable> <variable>): the executable's folder under tests/, empty if it has none.
function(bv_test_dir name var)
  get_property(dir GLOBAL PROPERTY BV_TEST_DIR_${name})
  set(${var} ${dir} PARENT_SCOPE)
endfunction()

# bv_tests(NAME <executable> [DIR <folder under tests/>] DEPS <targets...> [ENV <VAR=value...>]
#          [WINDOW <gtest filter>] [TIMEOUT <seconds per test, 180 unless set>] [FIRST])
# One GoogleTest executable per tested area; every .cpp in the folder is a test source, but for
# the sub-folders another executable's folder (DIR: its bv_test_folders entry unless given). The
# WINDOW tests draw in a desktop window: in a sanitized build they run without the leak check,
# as the window tests do (what the display libraries keep cannot be traced to a module).
function(bv_tests)
  cmake_parse_arguments(A "FIRST" "NAME;DIR;WINDOW;TIMEOUT" "DEPS;ENV" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 180)
  endif()
  if(NOT A_DIR)
    bv_test_dir(${A_NAME} A_DIR)
  endif()
  if(NOT A_DIR)
    message(FATAL_ERROR "bv_tests: ${A_NAME} has no folder (bv_test_folders)")
  endif()
  set_property(GLOBAL APPEND PROPERTY BV_TEST_USED_DIRS ${A_DIR})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${A_DIR}/*.cpp)
  get_property(test_dirs GLOBAL PROPERTY BV_TEST_DIRS)
  foreach(dir ${test_dirs})
    if(dir MATCHES "^${A_DIR}/")
      list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
    endif()
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${A_NAME} ${srcs})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} bv_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  # Every test unit parses GoogleTest and the same standard headers: they are precompiled once
  # for the build (the first test executable makes the header, the others reuse it; one is
  # over 100 MiB, so one per executable would crowd the compiler cache).
  get_property(pch_owner GLOBAL PROPERTY BV_TEST_PCH_OWNER)
  if(pch_owner)
    target_precompile_headers(${A_NAME} REUSE_FROM ${pch_owner})
  else()
    target_precompile_headers(${A_NAME} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <algorithm> <chrono> <functional>
                              <map> <memory> <optional> <set> <string> <thread> <vector>)
    set_property(GLOBAL PROPERTY BV_TEST_PCH_OWNER ${A_NAME})
  endif()
  target_compile_definitions(${A_NAME} PRIVATE BV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # The test units are half of the build's compile time; -O1 compiles them a quarter faster, and
  # what they exercise (the areas' libraries) keeps the build's own optimisation.
  target_compile_options(${A_NAME} PRIVATE -O1)
  # At -O1 GCC 12's flow warnings misfire inside the standard library's inlined strings and shared
  # pointers (a string built by + "...", a shared_ptr returned from a lambda); the product's own
  # units, built at -O2, keep them.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${A_NAME} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
                                              -Wno-maybe-uninitialized)
  endif()
  # The tests are listed when CTest runs, not at build time: no build step runs a test binary, so
  # a loaded machine that lists a sanitized executable slowly delays the run instead of failing
  # the build. The limit is generous for the same reason.
  set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 600)
  # FIRST: long tests, started before the others (a fresh build has no run times to order by).
  set(cost)
  if(A_FIRST)
    set(cost COST 1000)
  endif()
  # NO_PRETTY_VALUES: a parameterized test keeps its own name (its name generator's, or its index)
  # instead of the printed value, which for a struct holds raw bytes and pointers, so that two
  # builds of one commit name their tests alike.
  if(A_WINDOW AND BV_SANITIZE)
    gtest_discover_tests(${A_NAME} NO_PRETTY_VALUES ${discovery} TEST_FILTER "-${A_WINDOW}" PROPERTIES TIMEOUT 180)
    # Drawn tests go at the window's frame pace, which the sanitizer slows down: a whole game
    # played with the mouse takes two or three minutes there.
    gtest_discover_tests(${A_NAME} NO_PRETTY_VALUES ${discovery} TEST_FILTER "${A_WINDOW}" TEST_LIST ${A_NAME}_WINDOW
                         PROPERTIES TIMEOUT 1200 COST 1000 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  elseif(A_ENV)
    # Only the sanitized window area sets one: drawn tests, as above.
    gtest_discover_tests(${A_NAME} NO_PRETTY_VALUES ${discovery} PROPERTIES TIMEOUT ${A_TIMEOUT} ${cost} ENVIRONMENT "${A_ENV}")
  else()
    gtest_discover_tests(${A_NAME} NO_PRETTY_VALUES ${discovery} PROPERTIES TIMEOUT ${A_TIMEOUT} ${cost})
  endif()
endfunction()
