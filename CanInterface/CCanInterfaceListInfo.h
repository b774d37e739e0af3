#pragma once

#include "CarnitTypes.h"

#include <QString>

namespace quorvel::Carnit {

// One entry of the interface list: channel and unique name.
class CARNIT_EXPORT CCanInterfaceListInfo
{
public:
    CCanInterfaceListInfo(IfcChannel ifcChannel, const QString &uniqueName)
        : channel(ifcChannel)
        , name(uniqueName)
    { }

    IfcChannel channel = IfcChannelNone;
    QString name;
};

} // namespace quorvel::Carnit
