# quillrun_add_test(NAME [ON_X11] SOURCES ... LINK ...) : one Qt Test executable run by CTest on
# the offscreen platform, or with ON_X11 on a virtual X screen of its own. Tests find the shipped
# data through QUILLRUN_SHIPPED_DATA.
function(quillrun_add_test name)
    cmake_parse_arguments(ARG "ON_X11" "TIMEOUT" "SOURCES;LINK" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_LINK} Qt6::Test project_options)
    # Fixtures every subsystem's tests share (tests/support).
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    add_dependencies(${name} shipped_data)
    quillrun_use_precompiled_headers(${name})
    set(platform offscreen)
    if(ARG_ON_X11)
        set(platform xcb)
        add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/e2e/virtual_screen.sh
                                      $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set(environment
        "QT_QPA_PLATFORM=${platform}"
        "QUILLRUN_SHIPPED_DATA=${QUILLRUN_SHIPPED_DATA_DIR}"
        "QUILLRUN_TEST_BIN=${CMAKE_BINARY_DIR}/bin"
        ${QUILLRUN_SANITIZER_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${environment}")
endfunction()

# With sanitizers on, a plain ctest in the build folder runs the tests as scripts/test does:
# leaks reported, the system libraries' own leaks suppressed, undefined behaviour fatal.
set(QUILLRUN_SANITIZER_ENVIRONMENT "")
if(QUILLRUN_SANITIZE)
    set(QUILLRUN_SANITIZER_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

# quillrun_add_subsystem_tests(TESTS ... LINK ...) : one test executable per name in TESTS, each
# from the folder's <name>.cpp.
function(quillrun_add_subsystem_tests)
    cmake_parse_arguments(ARG "" "" "TESTS;LINK" ${ARGN})
    foreach(test_name ${ARG_TESTS})
        quillrun_add_test(${test_name} SOURCES ${test_name}.cpp LINK ${ARG_LINK})
    endforeach()
endfunction()
