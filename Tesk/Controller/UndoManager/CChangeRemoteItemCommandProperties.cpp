// The properties editor's change command.
#include "Controller/UndoManager/CChangeRemoteItemCommandProperties.h"

namespace P7742::Controller::UndoManager {

CChangeRemoteItemCommandProperties::CChangeRemoteItemCommandProperties(
    const QList<RecordPair> &pairs, const MultiRemoteControlPropertiesData &redoData,
    const MultiRemoteControlPropertiesData &undoData, QUndoCommand *parent)
    : CChangeRemoteItemCommand(pairs, parent)
    , m_redoData(redoData)
    , m_undoData(undoData)
{ }

CChangeRemoteItemCommandProperties::~CChangeRemoteItemCommandProperties() = default;

void CChangeRemoteItemCommandProperties::dump(int level) const
{
    qWarning("** A CChangeRemoteItemCommandProperties at %p **", static_cast<const void *>(this));
    CChangeRemoteItemCommand::dump(level);
}

} // namespace P7742::Controller::UndoManager
