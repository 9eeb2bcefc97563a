# saude_layer(NAME DEPS ...): a static library of every .cpp in the current folder,
# or an interface target while the folder still holds only headers.
function(saude_layer NAME)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(saude_${NAME} STATIC ${srcs})
    target_include_directories(saude_${NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(saude_${NAME} PUBLIC ${L_DEPS})
  else()
    add_library(saude_${NAME} INTERFACE)
    target_include_directories(saude_${NAME} INTERFACE ${PROJECT_SOURCE_DIR}/src)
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
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${LAYER}/main.cpp)
    target_link_libraries(test_${LAYER} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(test_${LAYER} PRIVATE
    TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/${LAYER}/fixtures"
    SAUDE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${LAYER} COMMAND test_${LAYER})
  set_tests_properties(${LAYER} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 900)
endfunction()
