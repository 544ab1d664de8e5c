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

# quillrun_add_library(NAME SOURCES ... [LINK ...]) : a static library of one subsystem.
function(quillrun_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE project_options)
endfunction()

# quillrun_add_subsystem(NAME LOGIC_LINK ... WINDOWS_LINK ...) : the subsystem's logic library
# NAME from src/NAME/*.cpp and, when src/NAME/windows/ holds sources, its windows library
# NAME_windows. Every source file in those folders belongs to the library.
function(quillrun_add_subsystem name)
    cmake_parse_arguments(ARG "" "" "LOGIC_LINK;WINDOWS_LINK" ${ARGN})
    file(GLOB logic_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    quillrun_add_library(${name} SOURCES ${logic_sources} LINK ${ARG_LOGIC_LINK})
    file(GLOB window_sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.qrc)
    if(window_sources)
        quillrun_add_library(${name}_windows SOURCES ${window_sources} LINK ${name} Qt6::Widgets ${ARG_WINDOWS_LINK})
    endif()
endfunction()
