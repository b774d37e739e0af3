#include "LinuxPluginFiles.h"

namespace quorvel::Carnit {

QStringList osPluginFilterList()
{
    return {QStringLiteral("*.so")};
}

Qt::CaseSensitivity osFileCaseSensitivity()
{
    return Qt::CaseSensitive;
}

} // namespace quorvel::Carnit
