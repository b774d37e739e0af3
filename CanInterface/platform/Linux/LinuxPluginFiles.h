#pragma once

#include <QStringList>
#include <Qt>

namespace quorvel::Carnit {

// Plug-in file names on Linux: shared objects, names compared case-sensitively.
QStringList osPluginFilterList();
Qt::CaseSensitivity osFileCaseSensitivity();

} // namespace quorvel::Carnit
