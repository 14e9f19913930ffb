# Each subsystem folder is its own static library so that one room can be built
# and tested without the others: frost_<name> from frost/<name>/, and so on.
set(FLURRIO_WARNINGS -Wall -Wextra)

# flurrio_module(<target> DIR <dir> [DEPS <targets...>] [PUBLIC_LIBS <libs...>])
function(flurrio_module target)
  cmake_parse_arguments(M "" "DIR" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp ${M_DIR}/*.c)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_compile_options(${target} PRIVATE ${FLURRIO_WARNINGS})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${M_DEPS} ${M_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${M_DEPS} ${M_LIBS})
  endif()
endfunction()

# flurrio_test_suite(<name> DIR <dir> DEPS <targets...>): one GoogleTest program per folder.
function(flurrio_test_suite name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${FLURRIO_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} flurrio_test_main GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# The shared main() sets the headless environment (offscreen video, dummy audio)
# and where the sources and the build are, unless the caller set them already.
function(flurrio_test_main)
  add_library(flurrio_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(flurrio_test_main PUBLIC GTest::gtest)
  target_compile_definitions(flurrio_test_main PRIVATE
    FLURRIO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" FLURRIO_BUILD_DIR="${CMAKE_BINARY_DIR}")
endfunction()
