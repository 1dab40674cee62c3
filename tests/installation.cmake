# Installs the build into a scratch prefix, then builds a client four times,
# with find_package(Wurfbuch) and with the flags pkg-config gives, each
# against the shared and the static library, and runs each without
# LD_LIBRARY_PATH. Installing must leave the build folder as it was. Run by
# CTest with -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DCXX=...
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

# Every file of the build folder with its time of change, to compare after:
# but CTest's logs, this test's own folder, and the list of installed files
# that CMake itself writes there.
function(bauordner ergebnis)
  file(GLOB_RECURSE dateien LIST_DIRECTORIES false ${BUILD_DIR}/*)
  set(stand "")
  foreach(datei IN LISTS dateien)
    if(NOT datei MATCHES "^${BUILD_DIR}/(Testing/|tests/installation/|install_manifest.txt$)")
      file(TIMESTAMP ${datei} zeit "%s")
      list(APPEND stand "${datei}@${zeit}")
    endif()
  endforeach()
  set(${ergebnis} "${stand}" PARENT_SCOPE)
endfunction()

bauordner(vorher)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE ergebnis OUTPUT_QUIET)
if(ergebnis)
  message(FATAL_ERROR "install failed")
endif()
bauordner(nachher)
if(NOT vorher STREQUAL nachher)
  message(FATAL_ERROR "installing changed files in the build folder")
endif()
foreach(datei include/Wurfbuch.h include/Buchmodell.h include/Buchpruefung.h include/wurfbuch/Wurfbuch.h
              include/wurfbuch/Buchmodell.h include/wurfbuch/Buchpruefung.h include/wurfbuch/Buch.h
              include/wurfbuch/Buchformat.h include/wurfbuch/Befund.h include/wurfbuch/Export.h
              include/wurfbuch/Modell.h lib/libwurfbuch.so lib/libwurfbuch.a
              lib/pkgconfig/wurfbuch.pc lib/pkgconfig/wurfbuch-static.pc lib/cmake/Wurfbuch/WurfbuchConfig.cmake)
  if(NOT EXISTS ${prefix}/${datei})
    message(FATAL_ERROR "not installed: ${datei}")
  endif()
endforeach()

# A client runs when it says it cannot open a book that is not there; one
# built against the static library needs no shared library of ours.
function(pruefe_klient programm wie statisch)
  execute_process(COMMAND ${programm} ${WORK_DIR}/fehlt.wub OUTPUT_VARIABLE ausgabe ERROR_VARIABLE fehler)
  if(NOT ausgabe MATCHES "^can't open ")
    message(FATAL_ERROR "the client built with ${wie} does not run against the installed library: ${ausgabe}${fehler}")
  endif()
  execute_process(COMMAND readelf -d ${programm} OUTPUT_VARIABLE dynamisch)
  if(statisch AND dynamisch MATCHES "libwurfbuch")
    message(FATAL_ERROR "the client built with ${wie} needs the shared library")
  endif()
endfunction()

foreach(art shared static)
  set(statisch OFF)
  if(art STREQUAL static)
    set(statisch ON)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/klient -B ${WORK_DIR}/klient_${art}
                          -DCMAKE_PREFIX_PATH=${prefix} -DKLIENT_STATISCH=${statisch}
                  RESULT_VARIABLE ergebnis OUTPUT_QUIET)
  if(NOT ergebnis)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/klient_${art} RESULT_VARIABLE ergebnis OUTPUT_QUIET)
  endif()
  if(ergebnis)
    message(FATAL_ERROR "the client of the installed ${art} library does not build with find_package")
  endif()
  pruefe_klient(${WORK_DIR}/klient_${art}/klient "find_package (${art})" ${statisch})

  # The pkg-config files name the prefix installed to, found from where they stand.
  set(paket wurfbuch)
  if(statisch)
    set(paket wurfbuch-static)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig
                          pkg-config --cflags --libs ${paket}
                  OUTPUT_VARIABLE flaggen OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE ergebnis)
  separate_arguments(flaggen UNIX_COMMAND "${flaggen}")
  set(include_ordner "")
  foreach(flagge IN LISTS flaggen)
    if(flagge MATCHES "^-I(.*)")
      file(REAL_PATH ${CMAKE_MATCH_1} include_ordner)
    endif()
  endforeach()
  file(REAL_PATH ${prefix}/include erwartet)
  if(ergebnis OR NOT include_ordner STREQUAL erwartet)
    message(FATAL_ERROR "pkg-config does not name the installed prefix ${prefix}: ${flaggen}")
  endif()
  # As the README has it: the source file first, then the flags.
  execute_process(COMMAND ${CXX} -std=c++17 ${SOURCE_DIR}/tests/klient/klient.cpp ${flaggen}
                          -o ${WORK_DIR}/klient_pkgconfig_${art}
                  RESULT_VARIABLE ergebnis)
  if(ergebnis)
    message(FATAL_ERROR "the client of the installed ${art} library does not build with the pkg-config flags")
  endif()
  pruefe_klient(${WORK_DIR}/klient_pkgconfig_${art} "pkg-config (${art})" ${statisch})
endforeach()
