# est03_add_test(NAME [ZONE TZ] SOURCES ... LIBS ...)
# One GoogleTest executable, registered with ctest; windows run on the offscreen platform. Tests run
# in a fixed time zone (UTC unless ZONE names another), so that no result depends on the machine.
function(est03_add_test name)
  cmake_parse_arguments(T "" "ZONE" "SOURCES;LIBS" ${ARGN})
  if(NOT T_ZONE)
    set(T_ZONE UTC)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # Qt values print as values in every failure message, not as byte dumps.
  target_compile_options(${name} PRIVATE "SHELL:-include ${PROJECT_SOURCE_DIR}/tests/qt_print.h")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=${T_ZONE};EST03_SOURCE_DIR=${PROJECT_SOURCE_DIR};EST03_BINARY_DIR=${PROJECT_BINARY_DIR}"
    TIMEOUT 900)
endfunction()
