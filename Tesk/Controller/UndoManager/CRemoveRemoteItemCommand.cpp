// The remove command of remote items.
#include "Controller/UndoManager/CRemoveRemoteItemCommand.h"

namespace P7742::Controller::UndoManager {

CRemoveRemoteItemCommand::~CRemoveRemoteItemCommand() = default;

void CRemoveRemoteItemCommand::dump(int) const
{
    qWarning("** A CRemoveRemoteItemCommand at %p **", static_cast<const void *>(this));
    qWarning("viewId:                  %lld", static_cast<long long>(viewKey().viewId()));
    qWarning("id:                      %d", id());
    qWarning("text:                    %s", text().toLocal8Bit().constData());
    qWarning("Count of items:          %d", int(items().size()));
}

} // namespace P7742::Controller::UndoManager
