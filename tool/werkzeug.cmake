# The tool's parts as a list of sources, for the tool and its tests
# (tool/CMakeLists.txt) and for the fuzz target that builds them with its
# own flags (fuzz/CMakeLists.txt), and the libraries they need.

# CLI11 and nlohmann-json are header-only; their CMake packages are used when
# installed, else the headers are looked up directly.
find_package(CLI11 CONFIG QUIET)
if(NOT TARGET CLI11::CLI11)
  find_path(WURFBUCH_CLI11_INCLUDE CLI/CLI.hpp)
  if(NOT WURFBUCH_CLI11_INCLUDE)
    message(FATAL_ERROR "The command-line tool needs CLI11 (Debian: libcli11-dev); "
                        "or configure with -DWURFBUCH_TOOL=OFF")
  endif()
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  target_include_directories(CLI11::CLI11 INTERFACE ${WURFBUCH_CLI11_INCLUDE})
endif()
find_package(nlohmann_json 3 CONFIG QUIET)
if(NOT TARGET nlohmann_json::nlohmann_json)
  find_path(WURFBUCH_JSON_INCLUDE nlohmann/json.hpp)
  if(NOT WURFBUCH_JSON_INCLUDE)
    message(FATAL_ERROR "The command-line tool needs nlohmann-json (Debian: nlohmann-json3-dev); "
                        "or configure with -DWURFBUCH_TOOL=OFF")
  endif()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${WURFBUCH_JSON_INCLUDE})
endif()

# nettle gives card the SHA-256 of a book's file.
find_path(WURFBUCH_NETTLE_INCLUDE nettle/sha2.h)
find_library(WURFBUCH_NETTLE_LIBRARY nettle)
if(NOT WURFBUCH_NETTLE_INCLUDE OR NOT WURFBUCH_NETTLE_LIBRARY)
  message(FATAL_ERROR "The command-line tool needs nettle (Debian: nettle-dev); "
                      "or configure with -DWURFBUCH_TOOL=OFF")
endif()

include(${PROJECT_SOURCE_DIR}/tabellen/tabellen.cmake)

# Everything but main.cpp.
set(WURFBUCH_WERKZEUG_QUELLEN
  ${CMAKE_CURRENT_LIST_DIR}/ausgabe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/meldungen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ausgabeziel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handbuch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optionen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bedingungen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abfrage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zeilen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kurven.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kartendaten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pruefsumme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vergleichsdaten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/svg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kartenseite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uebersicht.cpp
  ${CMAKE_CURRENT_LIST_DIR}/schusswerte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tafel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/diagramm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/karte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vergleich.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pruefen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textunterschied.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formatieren.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exportieren.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bauen.cpp)
