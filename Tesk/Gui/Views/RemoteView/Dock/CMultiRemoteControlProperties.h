#pragma once

// CMultiRemoteControlProperties: the property set of two or more selected remote-control
// items. It shows the rows every selected type has (and the target rows), the values the
// items share (a row whose values differ is marked), the choices that suit every item, and
// applies an edit to all items as one undo command ("Changed %1 controls") that also carries
// the selection's common target data before and after.

#include "AProperties.h"

#include "Controller/UndoManager/MultiRemoteControlPropertiesData.h"
#include "DataModel/remoteControl.h"

#include <QHash>
#include <QRectF>
#include <QSet>
#include <QVector>

namespace P7742::GUI::Views::RemoteView::Dock {

class CMultiRemoteControlProperties : public AProperties
{
    Q_OBJECT

public:
    using Record = DataModel::CRemoteControlRecord;
    using CommonData = Controller::UndoManager::MultiRemoteControlPropertiesData;
    enum CommonGeometry { CG_Width = 0, CG_Height = 1, CG_PositionX = 2, CG_PositionY = 3 };
    // One selected item's place: an entry per id, in the order of the ids; an item whose
    // record cannot be read keeps an entry that is not readable and that every reader skips.
    struct itemData
    {
        QRectF geometry;
        quint16 joinedId = 0;
        bool readable = false;
    };
    // The members the before-record of an edit holds.
    static constexpr quint64 StoredMembers = 0x1DC710D9EE1;

    CMultiRemoteControlProperties();
    ~CMultiRemoteControlProperties() override;

    bool init(const QList<quint64> &ids);
    quint64 viewId() const { return m_viewId; }
    void setViewId(quint64 id) { m_viewId = id; }
    const CommonData &commonData() const { return m_data; }
    const QVector<itemData> &items() const { return m_itemData; }

    // Reads the item at position in the ids with the members; false for a mask of 0.
    bool getRecord(int position, quint64 mask, Record &record) const;
    void cacheItemData();

    quorvel::Gui::RemoteControlType commonControlType() const;
    int commonTargetType(bool &differs) const;
    QString commonTarget(bool &differs) const;
    QString commonFunction(bool &differs) const;
    int commonRecordCount() const;
    quint16 commonRecordNumber(bool &differs) const;
    QVariant commonValue(quint64 member, bool *differs, bool keepFirst) const;
    Record::ControlFlags commonFlags(quint32 mask, bool *differs, bool keepFirst) const;
    int commonGeometry(CommonGeometry which, bool *differs, bool keepFirst) const;
    QList<quorvel::Gui::RemoteControlType> remoteControlTypes() const;

    PropertiesChoiceList availableFunctions() const;
    PropertiesChoiceList availableTargets() const;
    PropertiesChoiceList availableTargetTypes() const;

    // The rows of one type (several Channel items add the target type), without excluded.
    static QList<PropertiesTableRow> tableRowArrayEx(quorvel::Gui::RemoteControlType type,
                                                     const QList<PropertiesTableRow> &excluded);
    // The rows of a merge: those both lists have that a selection edits, and the target rows.
    static QList<PropertiesTableRow> intersectTableRows(const QList<PropertiesTableRow> &a,
                                                        const QList<PropertiesTableRow> &b);

    void clear() override;
    QVariant data(const QModelIndex &index, int role) const override;
    PropertiesChoiceList dropDownContent(PropertiesTableRow row) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QPair<double, double> limits(PropertiesTableRow row) const override;
    QString rowCaption(PropertiesTableRow row) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QList<PropertiesTableRow> tableRows() const override;
    bool updateProperties(quint64 changes, CRemotePropertiesTableModel *model) override;
    bool access(PropertiesTableRow row) const;

    // The union of the readable entries of the joined id (all for 0).
    QRectF bounding(quint16 joinedId) const;
    // The entry of the joined id farthest in the direction (quorvel::CoreLib::Farthermost);
    // -1 when none.
    int farthermostJoinedItemIndex(quint16 joinedId, int direction) const;
    // The position of the active remote view's current item among the ids; -1 when none.
    int indexOfCurrentItem() const;

    bool setTargetType(int type, int position, Record &change);
    bool setTarget(const QString &target, int position, Record &change);
    bool setFunction(const QString &name, int position, Record &change);
    bool setRecord(quint16 record, int position, Record &change);
    void setGeometry(PropertiesTableRow row, int position, double value, Record &change);

public slots:
    void onAboutToUndo(int index, int id);
    void onAboutToRedo(int index, int id);

private:
    // The entry's x (or y) as a block counts it: its joined block's left (top) edge.
    double blockEdge(int position, bool horizontal) const;
    // The item's target text from its key and own target type (empty for other kinds).
    static QString targetText(const Record &item);
    void mark(CRemotePropertiesTableModel *model, PropertiesTableRow row, bool differs);
    // Applies the row to the item at position; false when the item cannot be read.
    bool applyRow(PropertiesTableRow row, const QVariant &value, int position, QList<QPair<Record, Record>> &pairs,
                  QSet<quint16> &movedBlocks, bool &result);
    bool readPair(int position, Record &change, Record &before) const;
    void takeData(int index, bool undo);

    bool m_applying = false;
    CommonData m_data;
    QVector<itemData> m_itemData;
    QHash<int, QVariant> m_rowMarks;
    QList<quint64> m_ids;
    quint64 m_viewId = 0;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
