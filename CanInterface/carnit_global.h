#pragma once

#include <QtGlobal>

// libcarnit exports its API; the interface plug-ins compile their own private copies of the
// common sources (CARNIT_PLUGIN_COPY), which must stay hidden inside each plug-in.
#if defined(CARNIT_LIBRARY)
#define CARNIT_EXPORT Q_DECL_EXPORT
#elif defined(CARNIT_PLUGIN_COPY)
#define CARNIT_EXPORT
#else
#define CARNIT_EXPORT Q_DECL_IMPORT
#endif
