# Game rooms: one GoogleTest program per room under tests/<room>/.
foreach(room engine resource map data effect shell ui platform game lobby app)
  flurrio_test_suite(${room}_tests DIR ${CMAKE_CURRENT_SOURCE_DIR}/${room} DEPS flurrio_${room})
endforeach()
# End-to-end tests drive the whole library and the desktop host.
flurrio_test_suite(e2e_tests DIR ${CMAKE_CURRENT_SOURCE_DIR}/e2e DEPS flurrio)
# The HTTP request helper's tests talk to the loopback server of the client's tests.
target_sources(platform_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/frost/net/TestHttpServer.cpp)
# The host's Java side against libflurrio in a real Java VM.
add_subdirectory(${CMAKE_SOURCE_DIR}/host/android ${CMAKE_BINARY_DIR}/host/android)
