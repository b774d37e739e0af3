#pragma once

#include <QtGlobal>

namespace quorvel::CoreLib {

// Access level the user selects; stored as a plain integer in the preferences.
enum class EAccessLevel : qint32 {
    Standard = 1,
    Service = 5,
    Developer = 7,
};

} // namespace quorvel::CoreLib
