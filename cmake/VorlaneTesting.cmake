# vorlane_add_test(NAME SOURCES src... [LIBS lib...] [ENV VAR=value...] [GUI])
# One GoogleTest executable, registered case by case with CTest. Every test runs with HOME,
# XDG_CONFIG_HOME and XDG_RUNTIME_DIR inside the build tree so nothing touches the real user's files
# or meets a running copy of the program; GUI tests run on Qt's offscreen platform. ENV adds
# variables of the test's own.
include(GoogleTest)
function(vorlane_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${T_LIBS})
  set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
  file(MAKE_DIRECTORY "${home}/.config" "${home}/runtime")
  file(CHMOD "${home}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(env "HOME=${home}" "XDG_CONFIG_HOME=${home}/.config" "XDG_RUNTIME_DIR=${home}/runtime" "QT_QPA_PLATFORM=offscreen"
          "ARBORLET_PATH=$<TARGET_FILE:arborlet>" "TEST_OUTPUT_DIR=${CMAKE_BINARY_DIR}/test-output" ${T_ENV})
  # The test module passes a list-valued ENVIRONMENT property on as separate properties, so the
  # environment is set by running each test (and its discovery) through `cmake -E env` instead.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
  gtest_discover_tests(${name}
    PROPERTIES TIMEOUT 300
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
  add_dependencies(${name} arborlet)
endfunction()
