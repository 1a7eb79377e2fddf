# Shared settings for the project's own targets.

function(vantel_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_BYTEARRAY)
endfunction()

# vantel_add_library(NAME <target> DIR <folder> LIBS <public deps>...)
# Sources are every .cpp/.h/.qrc under the folder.
function(vantel_add_library)
  cmake_parse_arguments(ARG "" "NAME;DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h ${ARG_DIR}/*.qrc)
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.(cpp|qrc)$")
  if(NOT compiled)
    # A layer with no code yet still takes its place in the link order.
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src PRIVATE ${VANTEL_BUILD_SETTINGS_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LIBS})
  vantel_target_defaults(${ARG_NAME})
endfunction()

# vantel_add_module(NAME <module> SOURCES <files>... LIBS <deps>... FOR <library> DEFINE <macro>)
# A part built as a module of its own, loaded by <library> on first use
# (Core/Platform/Module.h); <library> is built after it and gets the
# module's path in this build as <macro>.
function(vantel_add_module)
  cmake_parse_arguments(ARG "" "NAME;FOR;DEFINE" "SOURCES;LIBS" ${ARGN})
  add_library(${ARG_NAME} MODULE ${ARG_SOURCES})
  set_target_properties(${ARG_NAME} PROPERTIES PREFIX "")
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
  vantel_target_defaults(${ARG_NAME})
  add_dependencies(${ARG_FOR} ${ARG_NAME})
  target_compile_definitions(${ARG_FOR} PRIVATE ${ARG_DEFINE}="$<TARGET_FILE:${ARG_NAME}>")
endfunction()

# vantel_add_test(NAME <test> SOURCES <files>... LIBS <deps>...)
# One Qt Test executable, run headless under CTest.
function(vantel_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE Qt6::Test vantel_test_support ${ARG_LIBS})
  # Shared test helpers (header-only): #include "Support/...".
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${ARG_NAME} PRIVATE VANTEL_TEST_BUILD)
  vantel_target_defaults(${ARG_NAME})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1;QT_LOGGING_RULES=qt.qpa.*=false\\;pagora.*.debug=true")
endfunction()
