#include "CRemoteActionData.h"

namespace quorvel::Gui {

bool CRemoteActionData::operator==(const CRemoteActionData &other) const
{
    return functionKey == other.functionKey && value == other.value
        && previousValue == other.previousValue && actionType == other.actionType
        && result == other.result && flags == other.flags
        && additionalValue == other.additionalValue;
}

} // namespace quorvel::Gui
