#pragma once

#include <QtGlobal>

#if defined(HAVREL_LIBRARY)
#define HAVREL_EXPORT Q_DECL_EXPORT
#else
#define HAVREL_EXPORT Q_DECL_IMPORT
#endif
