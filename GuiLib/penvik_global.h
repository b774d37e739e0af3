#pragma once

#include <QtGlobal>

#if defined(PENVIK_LIBRARY)
#define PENVIK_EXPORT Q_DECL_EXPORT
#else
#define PENVIK_EXPORT Q_DECL_IMPORT
#endif
