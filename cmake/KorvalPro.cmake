# One helper per kind of target, so that every component is declared the same way.

# kp_add_library(NAME <target> DIR <folder> [STATIC] [ALL_EXPORTED] [LIBS <libs...>])
# Builds every .cpp/.h in DIR and its sub-folders, except test folders (tests/, tests_<topic>/), into one library.
# A component library shows only what its export marks name (hidden visibility). ALL_EXPORTED is for the
# floor every component builds on (platform, shared): its whole header API is its interface.
function(kp_add_library)
  cmake_parse_arguments(A "STATIC;ALL_EXPORTED" "NAME;DIR" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/tests(_[A-Za-z0-9]+)?/")
  foreach(ex ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(A_STATIC)
    add_library(${A_NAME} STATIC ${srcs})
  else()
    add_library(${A_NAME} SHARED ${srcs})
  endif()
  target_link_libraries(${A_NAME} PUBLIC ${A_LIBS})
  if(A_ALL_EXPORTED)
    set_target_properties(${A_NAME} PROPERTIES CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
  endif()
endfunction()

# kp_check_exports(<library target> <export mark prefix>)
# A test that fails when the library's dynamic symbol table shows a symbol no export mark of its folder
# (<prefix>_EXPORT, <prefix>_TEST_EXPORT) nor an interface mark (KP_INTERFACE) names.
function(kp_check_exports target prefix)
  if(NOT KP_TESTS)
    return()
  endif()
  add_test(NAME exports_${target}
           COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/check_exports.sh $<TARGET_FILE:${target}> ${prefix}
                   ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/interfaces)
endfunction()

# kp_add_test(NAME <test> DIR <folder with *.cpp> [LIBS <libs...>] [DEPENDS <targets...>])
# One test binary per folder; it runs with the shared test main (QApplication, German locale).
# DEPENDS names the delivered files (databases, pictures) the test reads from the program folder.
function(kp_add_test)
  if(NOT KP_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "NAME;DIR" "LIBS;DEPENDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  add_executable(${A_NAME} ${srcs})
  set_target_properties(${A_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${A_NAME} PRIVATE kp_testmain ${A_LIBS})
  if(A_DEPENDS)
    add_dependencies(${A_NAME} ${A_DEPENDS})
  endif()
  target_compile_definitions(${A_NAME} PRIVATE
    KP_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${A_DIR}"
    KP_PROGRAM_DIR="${KP_PROGRAM_DIR}"
    KP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME ${A_NAME} COMMAND ${A_NAME})
  set_tests_properties(${A_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# kp_add_database(NAME <file name in Datenbank> SQL <sql files...>)
# Turns SQL sources of data/ into a SQLite database file of the program folder.
function(kp_add_database)
  cmake_parse_arguments(A "" "NAME;TARGET" "SQL" ${ARGN})
  set(out ${KP_PROGRAM_DIR}/Datenbank/${A_NAME})
  # The file list crosses the command line joined by "|" (a ";" would split the argument).
  string(REPLACE ";" "|" sql_arg "${A_SQL}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DSQL=${sql_arg} -P ${CMAKE_SOURCE_DIR}/cmake/make_database.cmake
    DEPENDS ${A_SQL} ${CMAKE_SOURCE_DIR}/cmake/make_database.cmake
    COMMENT "Building database ${A_NAME}"
    VERBATIM)
  add_custom_target(${A_TARGET} ALL DEPENDS ${out})
endfunction()
