#pragma once

#include "AmpModel.h"

namespace quorvel::Testing {

// Reads a model description from a driver database file with plain SQL (read only, a
// connection of its own that is closed again before returning).
class AmpModelReader
{
public:
    // modelText is "<model>" (its highest-version GUID), "<model>:<guid>" or "<guid>" (8 hex
    // digits).
    static bool read(const QString &databasePath, const QString &modelText, AmpModel &model,
                     QString *error);
};

} // namespace quorvel::Testing
