# Small helpers so that every module of the project is declared the same way.

# Warnings are errors in our own code only; third-party headers come in as SYSTEM.
function(skyport_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
  # GCC 12 reports false -Wrestrict errors inside libstdc++'s std::string at -O2
  # (GCC bug 105329); the warning stays on for our code under other compilers.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# skyport_module(<target> [FOLDERS <dirs...>] DEPS <libs...>)
# A static library made of every .cpp in the calling folder (recursively), or in each of
# the FOLDERS of the calling folder (each must exist and hold sources).
function(skyport_module target)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
  if(ARG_FOLDERS)
    set(sources "")
    foreach(dir ${ARG_FOLDERS})
      file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
      if(NOT dir_sources)
        message(FATAL_ERROR "${target}: no sources in ${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
      endif()
      list(APPEND sources ${dir_sources})
    endforeach()
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    skyport_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# skyport_test(<target> LABEL <unit|scenario|render> DEPS <libs...>)
# A GoogleTest program made of every .cpp in the calling folder, registered with CTest.
function(skyport_test target)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  skyport_warnings(${target})
  include(GoogleTest)
  set(environment "")
  if(SKYPORT_SANITIZE AND ARG_LABEL STREQUAL "render")
    # The system's GL driver (Mesa) keeps a few allocations until the process ends and
    # unloads itself first, so the leak checker cannot tell them from ours; render tests
    # are checked for every other fault.
    set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  # Parameterised cases are named by their suites' name generators (readable, the same on
  # every build); without NO_PRETTY_VALUES CMake would append a dump of each parameter.
  gtest_discover_tests(${target} NO_PRETTY_VALUES
    PROPERTIES LABELS ${ARG_LABEL} ${environment} DISCOVERY_TIMEOUT 60)
endfunction()

# skyport_bench(<target> SOURCES <files...> DEPS <libs...>)
# A Google Benchmark program; `make bench` builds and runs them all.
function(skyport_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  skyport_warnings(${target})
endfunction()
