#pragma once

#include <QtGlobal>

#if defined(CANBUS_LIBRARY)
#define CANBUS_EXPORT Q_DECL_EXPORT
#else
#define CANBUS_EXPORT Q_DECL_IMPORT
#endif
