# Every subsystem folder is one static library built from the sources found in it,
# so adding a file never means editing a list.
function(scribora_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY SCRIBORA_LIBRARIES ${name})
  # Which folder of the tree the library is, so its tests find it.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY SCRIBORA_LIBRARY_FOLDERS "${folder}=${name}")
endfunction()

# One test executable per tst_*.cpp file; each runs headless with its own
# settings and data folders inside the build tree.
# Tests of a folder link only that folder's library (and what it needs), so a
# half-finished change elsewhere does not stop them from building.
function(scribora_tests_in folder lib)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/tst_*.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${lib} Qt6::Test testsupport)
    set(home ${CMAKE_BINARY_DIR}/testhome/${name})
    add_test(NAME ${folder}/${name} COMMAND ${name})
    if(folder MATCHES "^app(/|$)")
      add_dependencies(${name} scribora)
    endif()
    set_tests_properties(${folder}/${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SCRIBORA_CONFIG_DIR=${home}/config;XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_CACHE_HOME=${home}/cache;XDG_RUNTIME_DIR=${home}/run;SCRIBORA_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;SCRIBORA_BINARY=$<TARGET_FILE:scribora>"
      TIMEOUT 300)
  endforeach()
endfunction()
