# One interface target carries the warnings and sanitizer flags every target of ours uses, in the
# spelling of the compiler at hand (MSVC or a GCC-like one).
add_library(project_options INTERFACE)
set(msvc "$<CXX_COMPILER_ID:MSVC>")
set(not_msvc "$<NOT:$<CXX_COMPILER_ID:MSVC>>")
target_compile_options(project_options INTERFACE
    "$<${msvc}:/W4;/permissive-;/utf-8>"
    "$<${not_msvc}:-Wall;-Wextra;-Wpedantic>")
if(QUILLRUN_WERROR)
    target_compile_options(project_options INTERFACE "$<${msvc}:/WX>" "$<${not_msvc}:-Werror>")
endif()
if(QUILLRUN_SANITIZE)
    # MSVC has AddressSanitizer only; it needs no link flag.
    target_compile_options(project_options INTERFACE
        "$<${msvc}:/fsanitize=address>"
        "$<${not_msvc}:-fsanitize=address,undefined;-fno-omit-frame-pointer>")
    target_link_options(project_options INTERFACE "$<${not_msvc}:-fsanitize=address,undefined>")
endif()
if(QUILLRUN_FUZZ)
    # Coverage for libFuzzer in every library; the fuzz programs add the fuzzer's main.
    target_compile_options(project_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(project_options INTERFACE
    QUILLRUN_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    QUILLRUN_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    QUILLRUN_VERSION_PATCH=${PROJECT_VERSION_PATCH})

# quillrun_add_library(NAME SOURCES ... [LINK ...]) : a static library of one subsystem's folder
# (or of its windows/ or another subfolder), its sources listed one a line in alphabetical order.
#
# Its headers are included as "<folder under src>/<Header>.h" through an include root of the
# library's own in the build tree, which forwards to the headers in SOURCES and to nothing else.
# A library therefore sees only its own headers and those of the libraries it links, so an include
# against the build order (net including reports/...) fails to compile.
function(quillrun_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    set(include_root ${CMAKE_BINARY_DIR}/include/${name})
    quillrun_forward_headers(${include_root} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE project_options)
    quillrun_use_precompiled_headers(${name})
    # Most of a file's compile time goes to the Qt headers it includes; a batch pays it once.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${QUILLRUN_UNITY_BUILD}
        UNITY_BUILD_BATCH_SIZE 16)
endfunction()

# quillrun_forward_headers(ROOT SOURCES...) : ROOT/<path under src>/X.h including the real X.h for
# each header in SOURCES; forwarding headers of headers no longer listed are removed.
function(quillrun_forward_headers include_root)
    set(wanted)
    foreach(source ${ARGN})
        if(NOT source MATCHES "\\.h$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
            OUTPUT_VARIABLE header)
        cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/src
            OUTPUT_VARIABLE spelling)
        set(forward ${include_root}/${spelling})
        file(CONFIGURE OUTPUT ${forward} CONTENT "#include \"${header}\"\n")
        list(APPEND wanted ${forward})
    endforeach()
    file(GLOB_RECURSE present ${include_root}/*.h)
    foreach(forward ${present})
        if(NOT forward IN_LIST wanted)
            file(REMOVE ${forward})
        endif()
    endforeach()
endfunction()
