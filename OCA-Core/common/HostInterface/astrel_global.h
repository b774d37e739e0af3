#pragma once

// Export macro of libastrel. ASTREL_LIBRARY is defined while the library is built.
#if defined(ASTREL_LIBRARY)
#define ASTREL_EXPORT __attribute__((visibility("default")))
#else
#define ASTREL_EXPORT __attribute__((visibility("default")))
#endif
