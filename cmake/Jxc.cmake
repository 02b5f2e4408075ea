# One static library per folder of src/, sources found by glob so that a new
# window pair needs no edit of any CMake file; EXCLUDE keeps a file (a program's
# main) out of the library.
# Three shared precompiled headers of the Qt classes most units use: the core
# one for the libraries that link no widgets (datalayer, sheet), the full one
# for everything else, and the full one with GoogleTest for the tests.
# A target reusing a header must see the same Qt defines, so each links the same Qt set.
set(JXC_QT_CORE Qt6::Core Qt6::Sql)
set(JXC_QT_ALL Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::Network)
add_library(jxc_pch_core STATIC ${CMAKE_SOURCE_DIR}/src/pch/pch.cpp)
target_link_libraries(jxc_pch_core PUBLIC ${JXC_QT_CORE})
add_library(jxc_pch STATIC ${CMAKE_SOURCE_DIR}/src/pch/pch.cpp)
target_link_libraries(jxc_pch PUBLIC ${JXC_QT_ALL})
add_library(jxc_pch_test STATIC ${CMAKE_SOURCE_DIR}/src/pch/pch.cpp)
target_link_libraries(jxc_pch_test PUBLIC ${JXC_QT_ALL} GTest::gtest GTest::gmock)
# Test code is compiled for debugging, not speed: -Og halves its compile time
# (the libraries it drives keep the build type's optimisation). The units that
# reuse the test header must be compiled alike.
set(JXC_TEST_OPTIMIZE -Og)
target_compile_options(jxc_pch_test PRIVATE ${JXC_TEST_OPTIMIZE})
# Named by include path, not by absolute path, so that the generated header, the
# .gch and every unit using it are alike in every clone and ccache shares them.
include_directories(${CMAKE_SOURCE_DIR}/src/pch)
if(JXC_PCH)
  target_precompile_headers(jxc_pch_core PRIVATE <pch_core.h>)
  target_precompile_headers(jxc_pch PRIVATE <pch.h>)
  target_precompile_headers(jxc_pch_test PRIVATE <pch_test.h>)
endif()

# jxc_use_pch(target pch): target compiles with the shared header of jxc_pch, jxc_pch_core or jxc_pch_test.
function(jxc_use_pch target pch)
  if(JXC_PCH)
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()

# The shipped resources' source folder, for the few files that fall back on it;
# kept off every other compile line so that clones in other folders share the cache.
function(jxc_source_resources)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTIES
    COMPILE_DEFINITIONS JXC_SOURCE_RESOURCES="${CMAKE_SOURCE_DIR}/resources")
endfunction()

function(jxc_library name)
  cmake_parse_arguments(ARG "CORE" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.h)
  foreach(file ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_CORE)
    target_link_libraries(${name} PUBLIC ${JXC_QT_CORE})
    jxc_use_pch(${name} jxc_pch_core)
  else()
    target_link_libraries(${name} PUBLIC ${JXC_QT_ALL})
    jxc_use_pch(${name} jxc_pch)
  endif()
endfunction()

# One GoogleTest executable per folder of tests/, each test case its own CTest test.
function(jxc_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE jxc_testsupport ${ARG_DEPS} ${JXC_QT_ALL} GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${JXC_TEST_OPTIMIZE})
  jxc_use_pch(${name} jxc_pch_test)
  # Listing the tests starts the toolkit, which a loaded machine makes
  # seconds: the discovery's limit (5 s by default) only catches a hang.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "JXC_SCREENSHOT_DIR=set:${CMAKE_BINARY_DIR}/screenshots"
               TIMEOUT 300)
endfunction()

# jxc_layer_check(library): the library's layering, proved two ways.
# Its link check: a program of every object of the library linked only to what
# the library links, so that a call into a library it does not link fails the
# build with an undefined reference (a static library is never linked by
# itself, and a program linking more of the tree would hide the call).
# Its include check, a test: its sources include, of the tree's folders, only
# their own and those of the libraries it names in its link line.
function(jxc_layer_check name)
  add_executable(${name}_linkcheck ${CMAKE_SOURCE_DIR}/cmake/LinkCheck.cpp)
  target_link_libraries(${name}_linkcheck PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  set_target_properties(${name}_linkcheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/linkcheck)
  get_target_property(links ${name} LINK_LIBRARIES)
  set(allowed "")
  while(links)
    list(POP_FRONT links link)
    if(TARGET ${link} AND link MATCHES "^jxc_")
      get_target_property(type ${link} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(inner ${link} INTERFACE_LINK_LIBRARIES)
        list(APPEND links ${inner})
      else()
        get_target_property(dir ${link} SOURCE_DIR)
        file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR}/src ${dir})
        list(APPEND allowed ${dir})
      endif()
    endif()
  endwhile()
  get_target_property(dir ${name} SOURCE_DIR)
  list(JOIN allowed "," allowed)
  add_test(NAME ${name}_includes COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DFOLDER=${dir}
           -DALLOWED=${allowed} -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake)
endfunction()
