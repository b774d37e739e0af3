#pragma once

// Export macro of libastrel, built with hidden symbol visibility: only what this macro marks
// is exported. ASTREL_LIBRARY is defined while the library is built.
#if defined(_WIN32)
#define ASTREL_DECL_EXPORT __declspec(dllexport)
#define ASTREL_DECL_IMPORT __declspec(dllimport)
#else
#define ASTREL_DECL_EXPORT __attribute__((visibility("default")))
#define ASTREL_DECL_IMPORT __attribute__((visibility("default")))
#endif

// Members of an exported class that only the stack itself calls (they name internal types).
#if defined(_WIN32)
#define ASTREL_NO_EXPORT
#else
#define ASTREL_NO_EXPORT __attribute__((visibility("hidden")))
#endif

#if defined(ASTREL_LIBRARY)
#define ASTREL_EXPORT ASTREL_DECL_EXPORT
#else
#define ASTREL_EXPORT ASTREL_DECL_IMPORT
#endif
