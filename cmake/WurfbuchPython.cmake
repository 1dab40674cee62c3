# Finds what the Python module needs: a Python 3 interpreter that has NumPy,
# its headers, and pybind11. Sets WURFBUCH_PYTHON_GEFUNDEN, and
# WURFBUCH_PYTHON_FEHLT to what is missing when something is.
#
# The interpreter is the one given as Python3_EXECUTABLE; otherwise the
# system's own (/usr/bin/python3, the one Debian's NumPy, pytest and
# pybind11 serve), and only then the other python3 on the PATH, in PATH
# order: the first that imports NumPy. A python3 that comes first on the
# PATH without NumPy (pyenv, a virtual environment) is passed over.

function(wurfbuch_python_kandidaten ergebnis)
  set(kandidaten /usr/bin/python3)
  if(CMAKE_HOST_UNIX)
    string(REPLACE ":" ";" pfade "$ENV{PATH}")
  else()
    set(pfade "$ENV{PATH}")
  endif()
  foreach(pfad IN LISTS pfade)
    if(EXISTS "${pfad}/python3" AND NOT IS_DIRECTORY "${pfad}/python3")
      list(APPEND kandidaten "${pfad}/python3")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES kandidaten)
  set(${ergebnis} ${kandidaten} PARENT_SCOPE)
endfunction()

# Whether an interpreter imports NumPy.
function(wurfbuch_hat_numpy interpreter ergebnis)
  execute_process(COMMAND "${interpreter}" -c "import numpy"
                  RESULT_VARIABLE fehler OUTPUT_QUIET ERROR_QUIET)
  if(fehler EQUAL 0)
    set(${ergebnis} TRUE PARENT_SCOPE)
  else()
    set(${ergebnis} FALSE PARENT_SCOPE)
  endif()
endfunction()

set(WURFBUCH_PYTHON_GEFUNDEN FALSE)
set(WURFBUCH_PYTHON_FEHLT "")

if(NOT Python3_EXECUTABLE)
  wurfbuch_python_kandidaten(kandidaten)
  foreach(kandidat IN LISTS kandidaten)
    wurfbuch_hat_numpy("${kandidat}" mit_numpy)
    if(mit_numpy)
      set(Python3_EXECUTABLE "${kandidat}" CACHE FILEPATH "The Python interpreter the module is built for")
      break()
    endif()
  endforeach()
  if(NOT Python3_EXECUTABLE)
    set(WURFBUCH_PYTHON_FEHLT "a python3 with NumPy (Debian: python3-numpy)")
    return()
  endif()
else()
  wurfbuch_hat_numpy("${Python3_EXECUTABLE}" mit_numpy)
  if(NOT mit_numpy)
    set(WURFBUCH_PYTHON_FEHLT "NumPy for ${Python3_EXECUTABLE}")
    return()
  endif()
endif()

find_package(Python3 QUIET COMPONENTS Interpreter Development.Module)
if(NOT Python3_Development.Module_FOUND)
  set(WURFBUCH_PYTHON_FEHLT "the headers of ${Python3_EXECUTABLE} (Debian: python3-dev)")
  return()
endif()
# pybind11 takes the interpreter found above.
set(PYBIND11_FINDPYTHON ON)
find_package(pybind11 CONFIG QUIET)
if(NOT pybind11_FOUND)
  set(WURFBUCH_PYTHON_FEHLT "pybind11 (Debian: pybind11-dev)")
  return()
endif()
set(WURFBUCH_PYTHON_GEFUNDEN TRUE)
