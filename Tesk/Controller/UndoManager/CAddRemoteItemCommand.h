#pragma once

// The undo command of items added to a view: redo puts them in, undo takes them out and
// restores the selection stored with the command.

#include "Controller/UndoManager/CChangeRemoteItemCommand.h"
#include "Controller/UndoManager/CRemoteItemCommand.h"

namespace P7742::Controller::UndoManager {

class CAddRemoteItemCommand : public CRemoteItemCommand, public quorvel::CoreLib::CDumpObject
{
public:
    CAddRemoteItemCommand(const Item *item, const quorvel::CoreLib::DataTypes::CViewKey &view, const QString &text,
                          QUndoCommand *parent = nullptr);
    CAddRemoteItemCommand(const QList<const Item *> &items, const quorvel::CoreLib::DataTypes::CViewKey &view,
                          const QString &text, QUndoCommand *parent = nullptr);
    ~CAddRemoteItemCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return CI_AddItems; }
    bool mergeWith(const QUndoCommand *) override { return false; }
    void dump(int level) const override;

    // The items selected before the add, restored by undo.
    void setSelection(const QList<quint64> &ids);
    const QVector<quorvel::CoreLib::DataTypes::CRemoteItemKey> &selection() const { return m_selection; }

private:
    QVector<quorvel::CoreLib::DataTypes::CRemoteItemKey> m_selection;
};

} // namespace P7742::Controller::UndoManager
