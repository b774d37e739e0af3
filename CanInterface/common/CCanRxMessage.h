#pragma once

#include "CCanMessage.h"
#include "CarnitTypes.h"

#include <QTime>

namespace quorvel::Carnit {

// A received frame with the channel of its interface and its time of day of arrival.
class CARNIT_EXPORT CCanRxMessage : public CCanMessage
{
public:
    CCanRxMessage();
    CCanRxMessage(const CCanMessage &message, IfcChannel channel);
    CCanRxMessage(const CCanRxMessage &other) = default;
    CCanRxMessage &operator=(const CCanRxMessage &other) = default;

    bool operator==(const CCanRxMessage &other) const;

    IfcChannel ifcChannel = IfcChannelNone;
    QTime rxTime;
};

} // namespace quorvel::Carnit

Q_DECLARE_METATYPE(quorvel::Carnit::CCanRxMessage)
