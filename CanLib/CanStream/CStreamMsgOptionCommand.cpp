// CStreamMsgOptionCommand: constructors and clone factory.
#include "CStreamMsgOptionCommand.h"

namespace quorvel::RemLib::CanLib::CanStream {

CStreamMsgOptionCommand::CStreamMsgOptionCommand(QObject *parent)
    : CStreamMsgOption(Command, parent)
{ }

CStreamMsgOptionCommand::CStreamMsgOptionCommand(StreamCommand command, QObject *parent)
    : CStreamMsgOption(Command, parent)
    , m_command(command)
{ }

CStreamMsgOptionCommand::CStreamMsgOptionCommand(const CStreamMsgOptionCommand &other) = default;

AStreamInfo *CStreamMsgOptionCommand::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionCommand>(other);
}

} // namespace quorvel::RemLib::CanLib::CanStream
