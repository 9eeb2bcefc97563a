# saude_layer(NAME DEPS ...): a static library of every .cpp in the current folder,
# or an interface target while the folder still holds only headers.
#
# Each layer compiles against its own include root, ${CMAKE_BINARY_DIR}/camadas/NAME, a folder of
# symbolic links to itself and to the layers it depends on (directly or through them), and to
# nothing else: a header of a higher or unrelated layer is "not found" at compile time.
function(saude_layer NAME)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")

  set(visible ${NAME})
  foreach(dep ${L_DEPS})
    if(dep MATCHES "^saude_(.+)$")
      get_property(below GLOBAL PROPERTY SAUDE_CAMADAS_${CMAKE_MATCH_1})
      list(APPEND visible ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY SAUDE_CAMADAS_${NAME} ${visible})
  set_property(GLOBAL PROPERTY SAUDE_PASTA_${NAME} ${CMAKE_CURRENT_SOURCE_DIR})

  set(root ${CMAKE_BINARY_DIR}/camadas/${NAME})
  # Only the links themselves are removed (never what they point to), so a dropped dependency goes.
  file(GLOB old_links LIST_DIRECTORIES true ${root}/*)
  foreach(link ${old_links})
    file(REMOVE ${link})
  endforeach()
  file(MAKE_DIRECTORY ${root})
  foreach(layer ${visible})
    get_property(folder GLOBAL PROPERTY SAUDE_PASTA_${layer})
    file(CREATE_LINK ${folder} ${root}/${layer} SYMBOLIC)
  endforeach()
  set(SAUDE_RAIZ_${NAME} ${root} PARENT_SCOPE)

  if(cpps)
    add_library(saude_${NAME} STATIC ${srcs})
    target_include_directories(saude_${NAME} PRIVATE ${root})
    target_link_libraries(saude_${NAME} PUBLIC ${L_DEPS})
  else()
    add_library(saude_${NAME} INTERFACE)
    target_link_libraries(saude_${NAME} INTERFACE ${L_DEPS})
  endif()
endfunction()

# saude_tests(LAYER DEPS ...): one test executable per layer folder under tests/.
# A folder with its own main.cpp (for a QApplication) links gtest without gtest_main.
function(saude_tests LAYER)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${LAYER}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${LAYER} ${srcs})
  target_link_libraries(test_${LAYER} PRIVATE ${T_DEPS} GTest::gtest)
  # Tests may reach into any layer.
  target_include_directories(test_${LAYER} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${LAYER}/main.cpp)
    target_link_libraries(test_${LAYER} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(test_${LAYER} PRIVATE
    TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/${LAYER}/fixtures"
    SAUDE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${LAYER} COMMAND test_${LAYER})
  set_tests_properties(${LAYER} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 900)
endfunction()
