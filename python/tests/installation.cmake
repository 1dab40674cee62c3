# Installs the build into a scratch prefix and imports the installed module
# there with the interpreter it is built for, without any library path set:
# the package stands where the install rule puts it, and its extension finds
# the installed library. Run by CTest with -DBUILD_DIR=... -DWORK_DIR=...
# -DPYTHON=... -DPYTHON_DIR=... -DBOOK=...
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE ergebnis OUTPUT_QUIET)
if(ergebnis)
  message(FATAL_ERROR "install failed")
endif()
foreach(datei __init__.py __init__.pyi py.typed)
  if(NOT EXISTS ${prefix}/${PYTHON_DIR}/wurfbuch/${datei})
    message(FATAL_ERROR "not installed: ${PYTHON_DIR}/wurfbuch/${datei}")
  endif()
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH PYTHONPATH=${prefix}/${PYTHON_DIR}
          ${PYTHON} -c "import wurfbuch; print(wurfbuch.__file__); print(wurfbuch.Book('${BOOK}').firing(8000).status)"
  OUTPUT_VARIABLE ausgabe ERROR_VARIABLE fehler RESULT_VARIABLE ergebnis)
if(ergebnis OR NOT ausgabe MATCHES "^${prefix}/${PYTHON_DIR}/wurfbuch/__init__.py\n0\n$")
  message(FATAL_ERROR "the installed module does not import from ${prefix}/${PYTHON_DIR}: ${ausgabe}${fehler}")
endif()
