#pragma once

#include <QtGlobal>

#if defined(TOLVAR_LIBRARY)
#define TOLVAR_EXPORT Q_DECL_EXPORT
#else
#define TOLVAR_EXPORT Q_DECL_IMPORT
#endif
