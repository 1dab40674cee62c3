# Installs the build into a scratch prefix, then builds a client with
# find_package(Wurfbuch) and checks the pkg-config file. Run by CTest with
# -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=...
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE ergebnis OUTPUT_QUIET)
if(ergebnis)
  message(FATAL_ERROR "install failed")
endif()
foreach(datei include/Wurfbuch.h lib/libwurfbuch.so lib/pkgconfig/wurfbuch.pc lib/cmake/Wurfbuch/WurfbuchConfig.cmake)
  if(NOT EXISTS ${WORK_DIR}/prefix/${datei})
    message(FATAL_ERROR "not installed: ${datei}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/klient -B ${WORK_DIR}/klient
                        -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix
                RESULT_VARIABLE ergebnis OUTPUT_QUIET)
if(NOT ergebnis)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/klient RESULT_VARIABLE ergebnis OUTPUT_QUIET)
endif()
if(ergebnis)
  message(FATAL_ERROR "the client of the installed library does not build")
endif()
execute_process(COMMAND ${WORK_DIR}/klient/klient ${WORK_DIR}/fehlt.wub OUTPUT_VARIABLE ausgabe)
if(NOT ausgabe MATCHES "^can't open ")
  message(FATAL_ERROR "the client does not run against the installed library: ${ausgabe}")
endif()
