#pragma once

// The undo command of items removed from a view: redo takes them out, undo puts them back.

#include "Controller/UndoManager/CChangeRemoteItemCommand.h"
#include "Controller/UndoManager/CRemoteItemCommand.h"

namespace P7742::Controller::UndoManager {

class CRemoveRemoteItemCommand : public CRemoteItemCommand, public quorvel::CoreLib::CDumpObject
{
public:
    using CRemoteItemCommand::CRemoteItemCommand;
    ~CRemoveRemoteItemCommand() override;

    void undo() override { addItemsToProject(true); }
    void redo() override { removeItemsFromProject(true); }
    int id() const override { return CI_RemoveItems; }
    bool mergeWith(const QUndoCommand *) override { return false; }
    void dump(int level) const override;
};

} // namespace P7742::Controller::UndoManager
