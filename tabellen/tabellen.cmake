# The readers and writers of the tables of a book (the manifest and its CSV
# files, for build and export) and the writing of files, as a library of its
# own: the tool and the benchmarks link it, and the fuzz target builds the
# same sources with its own flags.
#
# toml++ is used as a header-only library: only so do its configuration
# macros take effect, and TOML_FLOAT_CHARCONV=1 makes it read and write
# floating-point numbers with std::from_chars and std::to_chars, the
# shortest text that reads back (the compiled Debian library writes 17
# significant digits, 13.199999999999999 for 13.2).
set(WURFBUCH_TABELLEN_QUELLEN
  ${CMAKE_CURRENT_LIST_DIR}/quelle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zahltext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tabellendatei.cpp
  ${CMAKE_CURRENT_LIST_DIR}/manifest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tabellenbuch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dateien.cpp)

if(NOT TARGET wurfbuch_toml)
  find_path(WURFBUCH_TOML_INCLUDE toml++/toml.h)
  if(NOT WURFBUCH_TOML_INCLUDE)
    message(FATAL_ERROR "Reading and writing manifests needs toml++ (Debian: libtomlplusplus-dev); "
                        "or configure with -DWURFBUCH_TOOL=OFF")
  endif()
  add_library(wurfbuch_toml INTERFACE)
  target_include_directories(wurfbuch_toml SYSTEM INTERFACE ${WURFBUCH_TOML_INCLUDE})
  target_compile_definitions(wurfbuch_toml INTERFACE TOML_HEADER_ONLY=1 TOML_FLOAT_CHARCONV=1)
endif()

if(NOT TARGET wurfbuch_tabellen)
  add_library(wurfbuch_tabellen STATIC ${WURFBUCH_TABELLEN_QUELLEN})
  target_link_libraries(wurfbuch_tabellen PUBLIC wurfbuch PRIVATE wurfbuch_toml)
  target_include_directories(wurfbuch_tabellen PUBLIC ${CMAKE_CURRENT_LIST_DIR})
endif()
