# Installs the build into a scratch prefix, then builds a client twice, with
# find_package(Wurfbuch) and with the flags pkg-config gives for the
# installed prefix, and runs both. Run by CTest with -DBUILD_DIR=...
# -DSOURCE_DIR=... -DWORK_DIR=... -DCXX=...
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE ergebnis OUTPUT_QUIET)
if(ergebnis)
  message(FATAL_ERROR "install failed")
endif()
foreach(datei include/Wurfbuch.h include/Buchmodell.h include/Buchpruefung.h include/wurfbuch/Wurfbuch.h include/wurfbuch/Buchmodell.h include/wurfbuch/Buchpruefung.h include/wurfbuch/Buch.h lib/libwurfbuch.so lib/pkgconfig/wurfbuch.pc lib/cmake/Wurfbuch/WurfbuchConfig.cmake)
  if(NOT EXISTS ${prefix}/${datei})
    message(FATAL_ERROR "not installed: ${datei}")
  endif()
endforeach()

# A client runs when it says it cannot open a book that is not there.
function(pruefe_klient programm wie)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefix}/lib ${programm} ${WORK_DIR}/fehlt.wub
                  OUTPUT_VARIABLE ausgabe)
  if(NOT ausgabe MATCHES "^can't open ")
    message(FATAL_ERROR "the client built with ${wie} does not run against the installed library: ${ausgabe}")
  endif()
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/klient -B ${WORK_DIR}/klient
                        -DCMAKE_PREFIX_PATH=${prefix}
                RESULT_VARIABLE ergebnis OUTPUT_QUIET)
if(NOT ergebnis)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/klient RESULT_VARIABLE ergebnis OUTPUT_QUIET)
endif()
if(ergebnis)
  message(FATAL_ERROR "the client of the installed library does not build with find_package")
endif()
pruefe_klient(${WORK_DIR}/klient/klient "find_package")

# The pkg-config file names the prefix given at install time.
execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig
                        pkg-config --cflags --libs wurfbuch
                OUTPUT_VARIABLE flaggen OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE ergebnis)
if(ergebnis OR NOT flaggen MATCHES "-I${prefix}/include" OR NOT flaggen MATCHES "-L${prefix}/lib")
  message(FATAL_ERROR "pkg-config does not name the installed prefix ${prefix}: ${flaggen}")
endif()
separate_arguments(flaggen UNIX_COMMAND "${flaggen}")
execute_process(COMMAND ${CXX} -std=c++17 ${SOURCE_DIR}/tests/klient/klient.cpp ${flaggen}
                        -o ${WORK_DIR}/klient_pkgconfig
                RESULT_VARIABLE ergebnis)
if(ergebnis)
  message(FATAL_ERROR "the client of the installed library does not build with the pkg-config flags")
endif()
pruefe_klient(${WORK_DIR}/klient_pkgconfig "pkg-config")
