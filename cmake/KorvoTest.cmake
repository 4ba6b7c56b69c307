# korvo_add_test(NAME <name> LABEL <top folder> [<more labels>...] SOURCES ... LIBS ...)
# One test program of the SOURCES given: the tests of one unit, or of a folder
# or small group of related units that link the same libraries (each tests/
# folder's CMakeLists.txt decides; docs/ARCHITECTURE.md says how they are
# grouped). Every test runs offscreen with a shared main that creates the
# QApplication.
#
# A source that does not exist, or a library that is not a target (the top
# CMakeLists.txt has every linked name be one), stops the configure: a test
# never quietly leaves the suite.

# Nearly every test source starts by parsing GoogleTest and Qt's widget
# headers; they are parsed once, into the precompiled header of
# korvo_test_main (tests/support), and every test program reuses it. A test
# whose flags do not match falls back to the plain headers (-Winvalid-pch says so).
option(KORVO_TEST_PCH "Share one precompiled header among the test programs" ON)

function(korvo_add_test)
  cmake_parse_arguments(T "" "NAME" "LABEL;SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} korvo_test_main GTest::gtest GTest::gmock)
  if(KORVO_TEST_PCH)
    target_precompile_headers(${T_NAME} REUSE_FROM korvo_test_main)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${T_NAME} PRIVATE KORVO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  list(GET T_LABEL 0 folder_label)
  gtest_discover_tests(${T_NAME}
    PROPERTIES LABELS ${folder_label}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
  # gtest_discover_tests flattens a list given as a property value, so more
  # labels are set by a script ctest runs after the tests are discovered.
  list(LENGTH T_LABEL label_count)
  if(label_count GREATER 1)
    set(labels_script ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_labels.cmake)
    file(WRITE ${labels_script}
      "if(${T_NAME}_TESTS)\n"
      "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES LABELS \"${T_LABEL}\")\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_script})
  endif()
endfunction()
