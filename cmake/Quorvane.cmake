# Shared helpers for the project's targets.

# Our own code builds without warnings; QV_WERROR (on in the test command and CI) makes them errors, so a
# user's or packager's build never fails on a new compiler's new warning.
function(qv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    # GCC 12 reports overlaps inside std::string's own copies at -O2 and above that cannot happen
    # (its bug 105329); the warning says nothing about our code there.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,14>>:-Wno-restrict>
    $<$<BOOL:${QV_WERROR}>:-Werror>)
endfunction()

# add_subdirectory for every direct child of DIR that has a CMakeLists.txt, in name order.
function(qv_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# qv_library(NAME SOURCES... [DEPS ...] [PRIVATE_DEPS ...]): one library per folder; include root is src/.
function(qv_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  qv_warnings(${name})
endfunction()

# Under the sanitizers every test (and every game process it starts) reads the leak suppressions of the
# libraries that are not ours.
if(QV_SANITIZE)
  set(QV_TEST_ENVIRONMENT ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
endif()

# qv_test(NAME SOURCES... DEPS ...): a GoogleTest executable registered with ctest.
function(qv_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  qv_warnings(${name})
  set(props ${QV_TEST_ENVIRONMENT})
  if(A_LABELS)
    list(APPEND props LABELS "${A_LABELS}")
  endif()
  if(props)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# qv_bench(NAME SOURCES... DEPS ...): a Google Benchmark executable.
function(qv_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  # The benchmarks' shared set-ups (bench/support).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  qv_warnings(${name})
endfunction()

# The targets defined in DIR and in every directory below it.
function(_qv_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _qv_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# qv_write_target_links(FILE): one "from<TAB>to<TAB>description" line per link between two of our
# libraries under src/, the folders relative to src/, for the folder edge check. Call it once every
# target under src/ is defined.
function(qv_write_target_links file)
  _qv_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(src ${PROJECT_SOURCE_DIR}/src/)
  set(lines "")
  foreach(t ${targets})
    get_target_property(dir ${t} SOURCE_DIR)
    string(FIND "${dir}/" "${src}" at)
    if(NOT at EQUAL 0)
      continue()
    endif()
    file(RELATIVE_PATH from ${src} ${dir})
    get_target_property(type ${t} TYPE)
    set(deps "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(deps ${t} LINK_LIBRARIES)
    endif()
    get_target_property(ideps ${t} INTERFACE_LINK_LIBRARIES)
    set(all ${deps} ${ideps})
    list(REMOVE_DUPLICATES all)
    foreach(d ${all})
      if(NOT d OR NOT TARGET ${d})
        continue()
      endif()
      get_target_property(imported ${d} IMPORTED)
      if(imported)
        continue()
      endif()
      get_target_property(ddir ${d} SOURCE_DIR)
      string(FIND "${ddir}/" "${src}" dat)
      if(NOT dat EQUAL 0)
        continue()
      endif()
      file(RELATIVE_PATH to ${src} ${ddir})
      string(APPEND lines "${from}\t${to}\t${t} links ${d}\n")
    endforeach()
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()
