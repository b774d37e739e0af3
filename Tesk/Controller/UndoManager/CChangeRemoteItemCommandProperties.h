#pragma once

// A change command of the multi-item properties editor: the change command with the
// editor's common values for redo and for undo.

#include "Controller/UndoManager/CChangeRemoteItemCommand.h"
#include "Controller/UndoManager/MultiRemoteControlPropertiesData.h"

namespace P7742::Controller::UndoManager {

class CChangeRemoteItemCommandProperties : public CChangeRemoteItemCommand
{
public:
    CChangeRemoteItemCommandProperties(const QList<RecordPair> &pairs, const MultiRemoteControlPropertiesData &redoData,
                                       const MultiRemoteControlPropertiesData &undoData, QUndoCommand *parent = nullptr);
    ~CChangeRemoteItemCommandProperties() override;

    int id() const override { return CI_ChangeItemProperties; }
    const MultiRemoteControlPropertiesData &redoData() const { return m_redoData; }
    const MultiRemoteControlPropertiesData &undoData() const { return m_undoData; }

    // Its own head line, then the change command's dump.
    void dump(int level) const override;

private:
    MultiRemoteControlPropertiesData m_redoData;
    MultiRemoteControlPropertiesData m_undoData;
};

} // namespace P7742::Controller::UndoManager
