// The mark of what the shared library exports; every installed header that
// declares a function or class of the library includes it.
#ifndef WURFBUCH_EXPORT_H
#define WURFBUCH_EXPORT_H

#if defined(_WIN32)
#define WURFBUCH_EXPORT
#else
#define WURFBUCH_EXPORT __attribute__((visibility("default")))
#endif

#endif
