# Helpers that create the project's libraries and test programs.
#
# Each library belongs to a layer; it may link and include only libraries of
# lower layers. The rule is checked here, at configure time, on both the
# declared links and the "#include "dir/..." lines of its sources, so a wrong
# dependency fails the build instead of creeping in.

set(VN_LAYER_core 0)
set(VN_LAYER_config 1)
set(VN_LAYER_com 2)
set(VN_LAYER_validation 3)
set(VN_LAYER_project 4)
set(VN_LAYER_plugins 5)
set(VN_LAYER_quality 5)
set(VN_LAYER_tools 5)
set(VN_LAYER_ui 6)
set(VN_LAYER_app 7)
set(VN_LAYER_cli 7)
set(VN_LAYER_main 8)   # programs: the main() of a tool
# The command-line tool runs without widgets.
set(VN_FORBIDS_cli ui)

# How a plug-in module links: the libraries it uses stay its own, and it may
# leave no symbol undefined. Under the sanitizers a module calls into their
# runtime, which lives in the program that loads it, so undefined symbols
# are allowed there.
set(VN_MODULE_LINK_OPTIONS -Wl,--exclude-libs,ALL)
if(NOT VN_SANITIZE AND NOT VN_BUILD_FUZZERS)
  list(APPEND VN_MODULE_LINK_OPTIONS -Wl,-z,defs)
endif()

# vn_add_library(NAME SOURCES ... DEPS lib... LINK external...)
function(vn_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LINK" ${ARGN})
  add_library(vn_${name} STATIC ${ARG_SOURCES})
  target_include_directories(vn_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
  foreach(dep IN LISTS ARG_DEPS)
    target_link_libraries(vn_${name} PUBLIC vn_${dep})
  endforeach()
  target_link_libraries(vn_${name} PUBLIC ${ARG_LINK})
  set_target_properties(vn_${name} PROPERTIES
    UNITY_BUILD ${VN_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8
    VN_DEPS "${ARG_DEPS}")
  vn_check_layers(${name} "${ARG_DEPS}" "${ARG_SOURCES}")
endfunction()

# All libraries a library may use: its declared dependencies, transitively.
function(vn_reachable out)
  set(result "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo lib)
    if(lib IN_LIST result)
      continue()
    endif()
    list(APPEND result ${lib})
    if(TARGET vn_${lib})
      get_target_property(more vn_${lib} VN_DEPS)
      if(more)
        list(APPEND todo ${more})
      endif()
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(vn_check_layers name deps sources)
  if(NOT DEFINED VN_LAYER_${name})
    message(FATAL_ERROR "'${name}' has no layer; add it to cmake/VnTargets.cmake")
  endif()
  foreach(dep IN LISTS deps)
    if(NOT DEFINED VN_LAYER_${dep})
      message(FATAL_ERROR "Library '${name}' depends on unknown library '${dep}'")
    endif()
    if(NOT VN_LAYER_${dep} LESS VN_LAYER_${name})
      message(FATAL_ERROR "Library '${name}' must not depend on '${dep}' (same or higher layer)")
    endif()
  endforeach()
  vn_reachable(allowed ${name} ${deps})
  foreach(forbidden IN LISTS VN_FORBIDS_${name})
    if(forbidden IN_LIST allowed)
      message(FATAL_ERROR "'${name}' must not depend on '${forbidden}'")
    endif()
  endforeach()
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.(h|cpp)$")
      continue()
    endif()
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    # Re-run the check whenever a source changes, not only when CMake files do.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([a-z]+)/.*" "\\1" dir "${line}")
      if(DEFINED VN_LAYER_${dir} AND NOT dir IN_LIST allowed)
        message(FATAL_ERROR "${src} of '${name}' includes from '${dir}', which it does not depend on")
      endif()
    endforeach()
  endforeach()
endfunction()

# vn_add_executable(NAME LAYER SOURCES ... DEPS lib...): a program of the
# project, checked like a library of layer LAYER ("app" or "cli").
function(vn_add_executable name)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  foreach(dep IN LISTS ARG_DEPS)
    target_link_libraries(${name} PRIVATE vn_${dep})
  endforeach()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${VN_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
  vn_check_layers(${ARG_LAYER} "${ARG_DEPS}" "${ARG_SOURCES}")
endfunction()

# vn_add_test(NAME SOURCES ... DEPS lib...): one GoogleTest program for one library.
function(vn_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  foreach(dep IN LISTS ARG_DEPS)
    target_link_libraries(${name} PRIVATE vn_${dep})
  endforeach()
  target_link_libraries(${name} PRIVATE vn_testmain)
  target_compile_definitions(${name} PRIVATE VN_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${VN_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
