#pragma once

#include <QtGlobal>

#if defined(DROVNA_LIBRARY)
#define DROVNA_EXPORT Q_DECL_EXPORT
#else
#define DROVNA_EXPORT Q_DECL_IMPORT
#endif
