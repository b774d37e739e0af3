#pragma once

#include <QtGlobal>

#if defined(KESSEN_LIBRARY)
#define KESSEN_EXPORT Q_DECL_EXPORT
#else
#define KESSEN_EXPORT Q_DECL_IMPORT
#endif
