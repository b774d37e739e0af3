// Command options with behaviour of their own.
#include "CCreateCommandMessageOption.h"

namespace quorvel::RemLib::CanLib::Driver {

CCreateCommandMessageOptionSetClock::CCreateCommandMessageOptionSetClock(const QDateTime *dateTime)
    : CCreateCommandMessageOption(SetClock)
    , m_dateTime(dateTime ? *dateTime : QDateTime::currentDateTime())
{ }

} // namespace quorvel::RemLib::CanLib::Driver
