# pc_add_test(<name> SOURCES ... [LIBS ...] [RESOURCE_LOCK <lock>] [WIN32_ONLY] [HOST_ONLY]
#             [LABEL unit|window|program] [ISOLATE <gtest filter>] [OWN_PROCESS]
#             [ENVIRONMENT NAME=value ...])
#   A GoogleTest program, run by ctest as one entry: tools/gtest-batch runs
#   its cases in one process and names the failing ones. ISOLATE (a gtest
#   filter such as "Suite.*:Other.Case") gives those cases a process each;
#   OWN_PROCESS gives every case one. RESOURCE_LOCK serialises programs that
#   need the foreground or fixed global names. The label, unless given, is
#   "program" when the target depends on PORTACD, "window" with a desktop
#   lock, "unit" otherwise (ctest -L unit runs the fast ones). ENVIRONMENT
#   (generator expressions allowed) hands the program build paths at run
#   time (pctest::PathFromEnvironment): a path compiled into an object would
#   make that object miss the compiler cache in a clone in another folder.
function(pc_add_test name)
  cmake_parse_arguments(T "WIN32_ONLY;HOST_ONLY;OWN_PROCESS" "RESOURCE_LOCK;LABEL;ISOLATE" "SOURCES;LIBS;ENVIRONMENT"
                        ${ARGN})
  if(PC_FUZZ OR PC_BENCH)
    return()
  endif()
  if(T_WIN32_ONLY AND NOT PC_WINDOWS)
    return()
  endif()
  if(T_HOST_ONLY AND PC_WINDOWS)
    return()
  endif()
  set(sources ${T_SOURCES})
  set(batched OFF)
  if(PC_UNITY_TESTS)
    _pc_batch_sources(${name} sources)
    set(batched ON)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} pc_test_main GTest::gmock GTest::gtest)
  # A test's own sources are not what ships: optimised lightly they compile two to five times
  # faster (most under the sanitizers), while the libraries they test keep the shipped flags.
  target_compile_options(${name} PRIVATE ${PC_TEST_OPTIMIZE})
  if(batched)
    # The batch files include their sources by their path from the top folder.
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    # A batch includes its sources, so GCC takes each for a header and warns that a
    # fixture in an anonymous namespace is a base of a test class; within one batch
    # file there is no second definition for that warning to guard against.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  set_property(GLOBAL APPEND PROPERTY PC_TESTS ${name})
  if(PC_RUN_TESTS)
    set_target_properties(${name} PROPERTIES
      PC_TEST_LOCK "${T_RESOURCE_LOCK}" PC_TEST_LABEL "${T_LABEL}"
      PC_TEST_ISOLATE "${T_ISOLATE}" PC_TEST_OWN_PROCESS "${T_OWN_PROCESS}" PC_TEST_ENV "${T_ENVIRONMENT}")
    # Registered when the folder is done, so that the label sees what the
    # folder adds to the target afterwards (its dependency on PORTACD).
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _pc_register_test [[${name}]])")
  endif()
endfunction()

# Replaces the C++ sources in <list_var> by batch files of up to PC_UNITY_BATCH sources
# each. CMake's own unity build names the sources by absolute path inside the batch, so
# a clone in another folder misses the compiler cache for every batch; these name them
# by their path from the top folder, and a batch file is rewritten only when it changes.
function(_pc_batch_sources name list_var)
  set(kept "")
  set(rels "")
  foreach(src IN LISTS ${list_var})
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE abs)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${abs}" NORMALIZE inside)
    if(NOT src MATCHES "\\.(cpp|cc|cxx)$" OR NOT inside)
      list(APPEND kept ${src})
      continue()
    endif()
    cmake_path(RELATIVE_PATH abs BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE rel)
    list(APPEND rels ${rel})
  endforeach()
  _pc_write_batches(${CMAKE_CURRENT_BINARY_DIR} ${name} "${rels}" files)
  set(${list_var} ${kept} ${files} PARENT_SCOPE)
endfunction()

# Writes <dir>/<name>_batch_<n>.cpp, each including up to PC_UNITY_BATCH of the sources (paths
# from the top folder) in their order; <out_var> gets the batch files.
function(_pc_write_batches dir name rels out_var)
  set(files "")
  set(count 0)
  set(index 0)
  set(content "")
  foreach(rel IN LISTS rels)
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL PC_UNITY_BATCH)
      _pc_write_batch_in(${dir} ${name} ${index} "${content}" file)
      list(APPEND files ${file})
      math(EXPR index "${index} + 1")
      set(count 0)
      set(content "")
    endif()
  endforeach()
  if(count GREATER 0)
    _pc_write_batch_in(${dir} ${name} ${index} "${content}" file)
    list(APPEND files ${file})
  endif()
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

function(_pc_write_batch_in dir name index content out_var)
  set(file ${dir}/${name}_batch_${index}.cpp)
  set(content "// Generated: a batch of ${name}'s sources, compiled together.\n${content}")
  set(old "")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${file} "${content}")
  endif()
  set(${out_var} ${file} PARENT_SCOPE)
endfunction()

function(_pc_register_test name)
  get_target_property(lock ${name} PC_TEST_LOCK)
  get_target_property(label ${name} PC_TEST_LABEL)
  get_target_property(isolate ${name} PC_TEST_ISOLATE)
  get_target_property(own ${name} PC_TEST_OWN_PROCESS)
  get_target_property(deps ${name} MANUALLY_ADDED_DEPENDENCIES)
  get_target_property(env ${name} PC_TEST_ENV)
  if(NOT label)
    if(deps AND "PORTACD" IN_LIST deps)
      set(label program)
    elseif(lock)
      set(label window)
    else()
      set(label unit)
    endif()
  endif()
  # A whole program's cases share the timeout. The batch ends itself a minute
  # earlier, so that it still names the case it was in and its failures.
  set(timeout 1500)
  math(EXPR batch_timeout "${timeout} - 60")
  set(batch_args --results ${CMAKE_BINARY_DIR}/test-results/${name}.txt --timeout ${batch_timeout})
  if(isolate)
    list(APPEND batch_args --isolate "${isolate}")
  endif()
  if(own)
    list(APPEND batch_args --own-process)
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_SOURCE_DIR}/tools/gtest-batch ${batch_args} --
            ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
  # Screenshots go beside the builds.
  cmake_path(GET CMAKE_BINARY_DIR PARENT_PATH out)
  set(environment "PC_SCREENSHOT_DIR=${out}/screenshots")
  if(env)
    list(APPEND environment ${env})
  endif()
  set(props TIMEOUT ${timeout} LABELS ${label})
  if(lock STREQUAL "desktop" AND PC_WINDOWS)
    # The desktop tests take three desktops in turn (the second and third a
    # prefix and display of their own, tools/wine/wine-env.sh): three at a
    # time, each alone on its desktop. Tests that also lock the printer
    # settings stay on the first, so the first takes fewer of the others.
    get_property(count GLOBAL PROPERTY PC_DESKTOP_TESTS)
    if(NOT count)
      set(count 0)
    endif()
    math(EXPR count "${count} + 1")
    set_property(GLOBAL PROPERTY PC_DESKTOP_TESTS ${count})
    math(EXPR turn "${count} % 3")
    if(turn EQUAL 2)
      set(lock desktop2)
      list(APPEND environment PC_WINE_DESKTOP=2)
    elseif(turn EQUAL 0)
      set(lock desktop3)
      list(APPEND environment PC_WINE_DESKTOP=3)
    endif()
  endif()
  if(lock)
    list(APPEND props RESOURCE_LOCK ${lock})
  endif()
  set_tests_properties(${name} PROPERTIES ${props})
  # Its own call: the list of NAME=value entries is one property value.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# pc_add_fuzzer(<name> SOURCES ... [LIBS ...] [CORPUS <dir>])
#   A libFuzzer target (fuzz preset only). tools/test runs each briefly.
function(pc_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT PC_FUZZ)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set(corpus "")
  if(F_CORPUS)
    set(corpus ${F_CORPUS})
  endif()
  set_property(GLOBAL APPEND PROPERTY PC_FUZZERS "${name}|${corpus}")
endfunction()

# pc_add_benchmark(<name> SOURCES ... [LIBS ...])
#   A Google Benchmark program (host only; run by tools/bench, never by the tests).
function(pc_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(PC_WINDOWS OR PC_FUZZ OR NOT TARGET benchmark::benchmark)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY PC_BENCHMARKS ${name})
endfunction()

# pc_add_windows_benchmark(<name> SOURCES ... [LIBS ...])
#   A Google Benchmark program for what only Windows can run (controls,
#   windows); built with win64, run under Wine by hand
#   (tools/wine/wine-run out/win64/.../<name>.exe), never by the tests.
function(pc_add_windows_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT PC_WINDOWS OR NOT CMAKE_SIZEOF_VOID_P EQUAL 8 OR NOT TARGET benchmark::benchmark)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# Portable libraries: in the fuzz preset they are built with the fuzzer's
# instrumentation so that coverage reaches them.
function(pc_portable_library name)
  if(PC_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  endif()
endfunction()

# Precompiled headers for the Windows builds, where <windows.h>, the
# framework's headers and GoogleTest are most of what each file compiles.
# Applied at the end of configure to every target that links the framework
# (framework_base and up), wherever its folder defines it; two headers are
# built per configuration (one for the tests, with GoogleTest) and reused by
# all. A source that must not see them sets SKIP_PRECOMPILE_HEADERS. ccache
# caches such compiles only with the sloppiness that tools/build sets.
set(PC_PCH_HEADERS
  <windows.h> <commctrl.h> <ole2.h>
  <algorithm> <functional> <map> <memory> <string> <vector>
  <framework/FwException.h> <framework/FwWinApp.h> <framework/FwWnd.h>)

function(_pc_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _pc_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Whether the target links `wanted`, directly or through other targets.
function(_pc_links target wanted out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    if(t STREQUAL wanted)
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(libs "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${t} LINK_LIBRARIES)
    endif()
    get_target_property(ilibs ${t} INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS libs ilibs)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
      if(lib AND NOT lib MATCHES "NOTFOUND$" AND NOT lib MATCHES "^\\$<")
        list(APPEND queue ${lib})
      endif()
    endforeach()
  endwhile()
  set(${out} OFF PARENT_SCOPE)
endfunction()

function(pc_apply_precompiled_headers)
  if(NOT PC_WINDOWS OR NOT PC_PCH OR NOT TARGET framework_base)
    return()
  endif()
  _pc_collect_targets(${CMAKE_SOURCE_DIR} targets)
  file(WRITE ${CMAKE_BINARY_DIR}/pc_pch.cpp "// The precompiled headers' own target.\n")
  set(pch_headers "")
  foreach(header IN LISTS PC_PCH_HEADERS)
    string(REPLACE ">" "$<ANGLE-R>" header "${header}")
    list(APPEND pch_headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
  endforeach()
  # The framework's headers by their folder, not by linking it: the
  # framework itself reuses these headers.
  add_library(pc_pch OBJECT ${CMAKE_BINARY_DIR}/pc_pch.cpp)
  target_include_directories(pc_pch PRIVATE ${CMAKE_SOURCE_DIR}/engines)
  target_precompile_headers(pc_pch PRIVATE ${pch_headers})
  add_library(pc_pch_test OBJECT ${CMAKE_BINARY_DIR}/pc_pch.cpp)
  target_include_directories(pc_pch_test PRIVATE ${CMAKE_SOURCE_DIR}/engines)
  target_link_libraries(pc_pch_test PRIVATE GTest::gtest)
  target_compile_options(pc_pch_test PRIVATE ${PC_TEST_OPTIMIZE})
  target_precompile_headers(pc_pch_test PRIVATE ${pch_headers} "$<$<COMPILE_LANGUAGE:CXX>:<gtest/gtest.h$<ANGLE-R>>")
  get_property(tests GLOBAL PROPERTY PC_TESTS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
       OR t MATCHES "^pc_pch")
      continue()
    endif()
    _pc_links(${t} framework_base uses)
    if(uses)
      # With the headers precompiled GCC 12 inlines differently and reports
      # out-of-bounds reads and writes that are not there, source by source
      # (std::wstring from a literal, string concatenation). The host and
      # fuzz builds, which see the same sources without these headers, keep
      # both warnings.
      target_compile_options(${t} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread>)
      if(t IN_LIST tests)
        target_precompile_headers(${t} REUSE_FROM pc_pch_test)
      else()
        target_precompile_headers(${t} REUSE_FROM pc_pch)
      endif()
    endif()
  endforeach()
endfunction()

# The program's own libraries, DLLs and executables compile in batches too, at the end of
# configure (wherever their folder defines them): most of a cold compile is <windows.h> and the
# framework's headers, paid once per batch instead of once per source. A batch holds sources
# of one folder only, so a new file re-batches its own folder and no other (the rest stay in the
# cache). A source with properties of its own compiles alone.
set(_pc_own_source_properties
  SKIP_PRECOMPILE_HEADERS SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_FLAGS
  COMPILE_DEFINITIONS INCLUDE_DIRECTORIES GENERATED HEADER_FILE_ONLY)

function(pc_batch_library_sources)
  if(NOT PC_UNITY_LIBS)
    return()
  endif()
  _pc_collect_targets(${CMAKE_SOURCE_DIR} targets)
  get_property(tests GLOBAL PROPERTY PC_TESTS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(bin ${t} BINARY_DIR)
    cmake_path(RELATIVE_PATH dir BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE reldir)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
       OR t IN_LIST tests OR t MATCHES "^pc_pch" OR reldir MATCHES "^(\\.\\.|tests|tools)(/|$)")
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    set(kept "")
    set(folders "")
    foreach(src IN LISTS sources)
      if(src MATCHES "^\\$<" OR NOT src MATCHES "\\.(cpp|cc|cxx)$")
        list(APPEND kept ${src})
        continue()
      endif()
      set(own OFF)
      foreach(prop IN LISTS _pc_own_source_properties)
        get_source_file_property(value ${src} DIRECTORY ${dir} ${prop})
        if(value)
          set(own ON)
        endif()
      endforeach()
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE abs)
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${abs}" NORMALIZE inside)
      if(own OR NOT inside)
        list(APPEND kept ${src})
        continue()
      endif()
      cmake_path(RELATIVE_PATH abs BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE rel)
      cmake_path(GET rel PARENT_PATH folder)
      string(MAKE_C_IDENTIFIER "${folder}" key)
      if(NOT key IN_LIST folders)
        list(APPEND folders ${key})
        set(files_${key} "")
      endif()
      list(APPEND files_${key} ${rel})
    endforeach()
    if(NOT folders)
      continue()
    endif()
    foreach(key IN LISTS folders)
      list(SORT files_${key})
      _pc_write_batches(${bin} ${t}_${key} "${files_${key}}" files)
      list(APPEND kept ${files})
    endforeach()
    set_property(TARGET ${t} PROPERTY SOURCES ${kept})
    target_include_directories(${t} PRIVATE ${CMAKE_SOURCE_DIR})
    # See pc_add_test: within one batch file there is no second definition to guard against.
    target_compile_options(${t} PRIVATE $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:-Wno-subobject-linkage>)
  endforeach()
endfunction()

# At the end of configure: write the lists that tools/test and tools/bench read.
function(pc_write_manifests)
  get_property(fuzzers GLOBAL PROPERTY PC_FUZZERS)
  get_property(benches GLOBAL PROPERTY PC_BENCHMARKS)
  string(REPLACE ";" "\n" fuzzers "${fuzzers}")
  string(REPLACE ";" "\n" benches "${benches}")
  file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "${fuzzers}\n")
  file(WRITE ${CMAKE_BINARY_DIR}/benchmarks.txt "${benches}\n")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pc_write_manifests)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pc_batch_library_sources)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pc_apply_precompiled_headers)

# `program`: what ships (the program, its DLLs and message tables), without
# the tests, benchmarks and tools. CI builds only this in win32, where
# nothing runs.
function(pc_add_program_target)
  _pc_collect_targets(${CMAKE_SOURCE_DIR} targets)
  set(shipped "")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(dir ${t} SOURCE_DIR)
    string(FIND "${dir}/" "${CMAKE_SOURCE_DIR}/tests/" in_tests)
    string(FIND "${dir}/" "${CMAKE_SOURCE_DIR}/tools/" in_tools)
    string(FIND "${dir}/" "${CMAKE_SOURCE_DIR}/" in_tree)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$"
       AND in_tree EQUAL 0 AND NOT in_tests EQUAL 0 AND NOT in_tools EQUAL 0)
      list(APPEND shipped ${t})
    endif()
  endforeach()
  add_custom_target(program)
  if(shipped)
    add_dependencies(program ${shipped})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pc_add_program_target)

# pc_add_resources(<interface library> <resource scripts>... [DEPENDS <targets>...])
#   Resource scripts that go into every program linking the library. They are
#   compiled once, into <library>_objects, and the programs link the objects
#   (compiled in each program, the scripts took 778 steps of a win64 build).
#   DEPENDS names the targets that generate any of the scripts.
function(pc_add_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 R "" "" "DEPENDS")
  set(objects ${target}_objects)
  if(NOT TARGET ${objects})
    add_library(${objects} OBJECT)
    target_link_libraries(${objects} PRIVATE command_ids)
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${objects}>)
  endif()
  target_sources(${objects} PRIVATE ${R_UNPARSED_ARGUMENTS})
  if(R_DEPENDS)
    add_dependencies(${objects} ${R_DEPENDS})
  endif()
endfunction()
