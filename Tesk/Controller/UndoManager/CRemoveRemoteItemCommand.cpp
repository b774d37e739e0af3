// The remove command of remote items.
#include "Controller/UndoManager/CRemoveRemoteItemCommand.h"

namespace P7742::Controller::UndoManager {

CRemoveRemoteItemCommand::~CRemoveRemoteItemCommand() = default;

void CRemoveRemoteItemCommand::dump(int) const
{
    dumpCommon("** A CRemoveRemoteItemCommand at %p **");
}

} // namespace P7742::Controller::UndoManager
