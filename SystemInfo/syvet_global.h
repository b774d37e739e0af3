#pragma once

#include <QtGlobal>

#if defined(SYVET_LIBRARY)
#define SYVET_EXPORT Q_DECL_EXPORT
#else
#define SYVET_EXPORT Q_DECL_IMPORT
#endif
