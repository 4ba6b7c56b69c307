# korvo_add_test(NAME <name> LABEL <top folder> [EXTRA_LABELS ...] SOURCES ... LIBS ...)
# One test program per unit; every test runs offscreen with a shared main that
# creates the QApplication.
#
# Several people build in one work tree at once; outside CI a test whose
# sources are not written yet is skipped with a warning instead of breaking
# everyone's configure. CI (KORVO_STRICT_TESTS, on when CI is set) fails.
if(DEFINED ENV{CI})
  set(_korvo_strict_default ON)
else()
  set(_korvo_strict_default OFF)
endif()
option(KORVO_STRICT_TESTS "Fail the configure on a test with missing sources" ${_korvo_strict_default})

function(korvo_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS;EXTRA_LABELS" ${ARGN})
  if(NOT KORVO_STRICT_TESTS)
    foreach(src IN LISTS T_SOURCES)
      if(NOT IS_ABSOLUTE ${src})
        set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      endif()
      if(NOT EXISTS ${src})
        message(WARNING "skipping ${T_NAME}: ${src} does not exist yet")
        return()
      endif()
    endforeach()
    foreach(lib IN LISTS T_LIBS)
      if(NOT TARGET ${lib} AND NOT lib MATCHES "::|^-" AND NOT lib IN_LIST CMAKE_DL_LIBS)
        message(WARNING "skipping ${T_NAME}: no target ${lib} yet")
        return()
      endif()
    endforeach()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} korvo_test_main GTest::gtest GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${T_NAME} PRIVATE KORVO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${T_NAME}
    PROPERTIES LABELS ${T_LABEL}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
  if(T_EXTRA_LABELS)
    # gtest_discover_tests passes one label through; the others are set once the
    # tests are known (the discovery script names them in <name>_TESTS).
    set(_labels ${T_LABEL} ${T_EXTRA_LABELS})
    set(_file ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_labels.cmake)
    file(WRITE ${_file}
      "if(${T_NAME}_TESTS)\n  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES LABELS \"${_labels}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_file})
  endif()
endfunction()
