#pragma once

#include <QtGlobal>

#if defined(STRUND_LIBRARY)
#define STRUND_EXPORT Q_DECL_EXPORT
#else
#define STRUND_EXPORT Q_DECL_IMPORT
#endif
