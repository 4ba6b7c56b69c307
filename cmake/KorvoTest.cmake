# korvo_add_test(NAME <name> LABEL <top folder> SOURCES ... LIBS ...)
# One test program per unit; every test runs offscreen with the C locale for
# machine conversions and a private temp dir.
function(korvo_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} korvo_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE KORVO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${T_NAME}
    PROPERTIES LABELS ${T_LABEL}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()
