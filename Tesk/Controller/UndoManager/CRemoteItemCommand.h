#pragma once

// The base of the undo commands that add items to a view or take them out: the view and
// copies of the items (owned), with what the project stores of each item beyond the item
// itself (the channel its target shows). Putting the items in goes through the remote
// manager's registry, with the pictures of picture items added to the project first.

#include "dataTypes/CRemoteItemKey.h"
#include "dataTypes/CViewKey.h"

#include <QList>
#include <QUndoCommand>
#include <QVector>

#include <memory>
#include <vector>

namespace quorvel::Gui::Graphics::Items {
class CControlData;
}

namespace P7742::DataModel {
class CRemoteControlRecord;
}

namespace P7742::Controller::UndoManager {

class CRemoteItemCommand : public QUndoCommand
{
public:
    using Item = quorvel::Gui::Graphics::Items::CControlData;

    CRemoteItemCommand(const Item *item, const quorvel::CoreLib::DataTypes::CViewKey &view,
                       QUndoCommand *parent = nullptr);
    CRemoteItemCommand(const QList<const Item *> &items, const quorvel::CoreLib::DataTypes::CViewKey &view,
                       QUndoCommand *parent = nullptr);
    ~CRemoteItemCommand() override;

    const quorvel::CoreLib::DataTypes::CViewKey &viewKey() const { return m_viewKey; }
    void setViewKey(const quorvel::CoreLib::DataTypes::CViewKey &key) { m_viewKey = key; }
    const std::vector<std::unique_ptr<Item>> &items() const { return m_items; }
    // Copies the items the factory can copy (null ones skipped), each with the project's row of
    // it when the project holds one; how many were added.
    int appendItems(const QList<const Item *> &items);
    // One key per item copy, in list order.
    QVector<quorvel::CoreLib::DataTypes::CRemoteItemKey> remoteItemIds() const;
    void addItemsToProject(bool activateView);
    void removeItemsFromProject(bool activateView);

protected:
    // The dump lines both item commands share, after the head (a format with one %p).
    void dumpCommon(const char *head) const;

private:
    quorvel::CoreLib::DataTypes::CViewKey m_viewKey;
    std::vector<std::unique_ptr<Item>> m_items;
    // Per item copy, in list order: the project's stored members of the item when it was
    // copied, or null for an item the project did not hold (a new copy).
    std::vector<std::unique_ptr<DataModel::CRemoteControlRecord>> m_stored;
};

} // namespace P7742::Controller::UndoManager
