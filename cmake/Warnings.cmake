# Warning flags, sanitizers and fuzzing coverage shared by every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)
if(VELQUORA_WERROR)
  add_compile_options(-Werror)
endif()
if(VELQUORA_FUZZ)
  # Coverage for libFuzzer in every object; the fuzz targets link its driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
# The sanitizer trees keep line tables only (-g1): their reports need a file and a line
# per frame, and full debug information made those trees a tenth slower to compile and
# twice the size on disk.
if(VELQUORA_SANITIZE OR VELQUORA_TSAN)
  add_compile_options(-g1)
endif()
if(VELQUORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VELQUORA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# velquora_add_tests(NAME SOURCES... LIBS ... [PROPERTIES ...] [LAUNCHER command]): one
# GoogleTest executable, its cases discovered when CTest runs, so GUI tests find the
# display started then. PROPERTIES are extra test properties for every case. LAUNCHER
# runs the listing and every case through a command (scripts/with-own-display for tests
# that put windows on the screen, so that they run side by side).
function(velquora_add_tests name)
  cmake_parse_arguments(ARG "" "LAUNCHER" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_LAUNCHER)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${ARG_LAUNCHER})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  # The sanitizer trees leave out the cases tests/CMakeLists.txt names for the plain tree
  # alone (a pattern that names no case of this program leaves it as it is).
  set(left_out ${VELQUORA_PLAIN_TREE_ONLY})
  if(VELQUORA_TSAN)
    list(APPEND left_out ${VELQUORA_NOT_UNDER_TSAN})
  endif()
  set(filter)
  if((VELQUORA_SANITIZE OR VELQUORA_TSAN) AND left_out)
    list(JOIN left_out ":" patterns)
    set(filter TEST_FILTER "-${patterns}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       ${filter} PROPERTIES TIMEOUT 300 ${ARG_PROPERTIES})
endfunction()

# velquora_add_library(NAME SOURCES ... [LIBS ...]): an engine library of the listed files
# with src/ on the include path, also known as Velquora::<NAME without velquora_>. A
# library of headers alone is an interface library.
function(velquora_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  string(REGEX REPLACE "^velquora_" "" short ${name})
  set(compiled ${ARG_SOURCES})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE ${ARG_SOURCES})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
  add_library(Velquora::${short} ALIAS ${name})
endfunction()
