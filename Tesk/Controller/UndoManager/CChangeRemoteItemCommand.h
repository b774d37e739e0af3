#pragma once

// An undo command for items of one view that changed: for every item the record after and
// before the change, with the pictures involved. Redo writes the after-records, undo the
// before-records, through the controller's record writes and the resource manager, after
// activating the view and selecting the items. A later command of the same items and
// members merges into it when its pusher allowed merging.

#include "Controller/UndoManager/CControlChanges.h"

#include "dataTypes/CDumpObject.h"
#include "dataTypes/CRemoteItemKey.h"
#include "dataTypes/CViewKey.h"

#include <QList>
#include <QPair>
#include <QUndoCommand>
#include <QVector>

#include <memory>
#include <vector>

namespace P7742::Controller {
class CViewManager;
}

namespace P7742::Controller::UndoManager {

// Command kinds (QUndoCommand::id).
enum CommandId : int { CI_AddItems = 1, CI_RemoveItems = 2, CI_ChangeItems = 3, CI_ChangeItemProperties = 4 };

class CChangeRemoteItemCommand : public QUndoCommand, public quorvel::CoreLib::CDumpObject
{
public:
    using Record = DataModel::CRemoteControlRecord;
    // (record after the change, record before it)
    using RecordPair = QPair<Record, Record>;
    using RecordPointerPair = QPair<const Record *, const Record *>;

    CChangeRemoteItemCommand(const Record &after, const Record &before, QUndoCommand *parent = nullptr);
    explicit CChangeRemoteItemCommand(const QList<RecordPair> &pairs, QUndoCommand *parent = nullptr);
    explicit CChangeRemoteItemCommand(const QList<RecordPointerPair> &pairs, QUndoCommand *parent = nullptr);
    ~CChangeRemoteItemCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return CI_ChangeItems; }
    bool mergeWith(const QUndoCommand *other) override;
    void dump(int level) const override;

    const quorvel::CoreLib::DataTypes::CViewKey &viewKey() const { return m_viewKey; }
    void setViewKey(const quorvel::CoreLib::DataTypes::CViewKey &key) { m_viewKey = key; }
    const std::vector<std::unique_ptr<CControlChanges>> &changes() const { return m_changes; }
    // Takes the pairs of the command's view (the first pair's view while it has none); the
    // number taken.
    int appendChanges(const QList<RecordPair> &pairs);
    int appendChanges(const QList<RecordPointerPair> &pairs);
    void append(const Record &after, const Record &before);
    // One key per change, from its after-record.
    QVector<quorvel::CoreLib::DataTypes::CRemoteItemKey> remoteItemIds() const;
    // For each change of this command the change of other for the same item; empty when
    // one is missing or the counts differ.
    QList<QPair<int, int>> mapTable(const CChangeRemoteItemCommand *other) const;
    // The project's picture of the id (id alone when the project has none); null for 0.
    static std::unique_ptr<DataModel::CPictureRecord> getPicture(quint64 id);
    // Adds the state's pictures or removes those of the state being left, per mode.
    static void setPicture(UndoType type, CControlChanges &changes);

    bool mergeEnabled() const { return m_mergeEnabled; }
    void setMergeEnabled(bool enabled) { m_mergeEnabled = enabled; }

private:
    void apply(UndoType type);

    quorvel::CoreLib::DataTypes::CViewKey m_viewKey;
    std::vector<std::unique_ptr<CControlChanges>> m_changes;
    bool m_mergeEnabled = false;
};

// Selects the items in the view (adding to its selection) and gives the first the focus.
void selectItemsInView(CViewManager &views, const quorvel::CoreLib::DataTypes::CViewKey &view,
                       QVector<quorvel::CoreLib::DataTypes::CRemoteItemKey> ids);

// True when the selection holds exactly the ids, in any order.
bool compareItemIds(const QVector<quorvel::CoreLib::DataTypes::CRemoteItemKey> &ids, const QList<QVariant> &selection);

} // namespace P7742::Controller::UndoManager
