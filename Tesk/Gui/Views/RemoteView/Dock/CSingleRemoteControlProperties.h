#pragma once

// CSingleRemoteControlProperties: the property set of one selected remote-control item. It
// keeps a working copy of the item's record and the item's target (target type, target,
// function and subfunction) beside it, offers the rows, choices and limits of the item's type,
// and turns every edit into one undoable change of the item ("Changed one control").

#include "AProperties.h"
#include "CRemoteControlLocalUnitRecord.h"

#include <QVariant>

namespace P7742::GUI::Views::RemoteView::Dock {

class CSingleRemoteControlProperties : public AProperties
{
public:
    // The members read for the item (those the table shows).
    static constexpr quint64 InitMembers = 0x1DC710D9EE1;
    // The members whose change concerns the table (InitMembers and the unit converters).
    static constexpr quint64 WatchedMembers = 0x3DC710D9EE1;
    static constexpr quint64 AllMembers = 0xFFFFFFFFFFFF;

    using AProperties::AProperties;

    // Reads the item's record; false when it cannot be read.
    bool init(const QVariant &uniqueId);
    const CRemoteControlLocalUnitRecord &record() const { return m_record; }
    quorvel::Gui::RemoteControlType controlType() const { return m_record.controlType(); }
    QString function() const { return m_function; }
    quint16 subfunction() const { return m_subfunction; }
    QVariant target() const { return m_target; }
    int targetType() const { return m_targetType; }

    void clear() override;
    QVariant data(const QModelIndex &index, int role) const override;
    PropertiesChoiceList dropDownContent(PropertiesTableRow row) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QPair<double, double> limits(PropertiesTableRow row) const override;
    QString rowCaption(PropertiesTableRow row) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    double stepWidth(PropertiesTableRow row) const override;
    QList<PropertiesTableRow> tableRows() const override;
    bool updateProperties(quint64 changes, CRemotePropertiesTableModel *model) override;

    // Whether the row's value can be edited now.
    bool access(PropertiesTableRow row) const;
    // The remote manager's targets of the target type, without those that cannot carry the
    // current function.
    PropertiesChoiceList availableTargets() const;
    // Asks the user for a picture file; false when none was chosen (name and path unchanged).
    bool selectPicture(QString &name, QString &path) const;
    // Imports the picture into the project; its id, 0 (after telling the user) on failure.
    quint64 addPicture(const QString &name, const QString &path) const;

private:
    // Target, function and subfunction from the record's function key and target type.
    void readTarget();
    // The function key of change from target, function and subfunction (and what follows).
    void buildFunctionKey(CRemoteControlLocalUnitRecord &change);
    // The record number of a function with count records (0 for one record); sets the
    // has-subfunctions flag.
    quint16 fitSubfunction(quint16 subfunction, int count);
    void applyFunctionDefaults(CRemoteControlLocalUnitRecord &change, PropertiesTableRow row);
    void applyPicture(CRemoteControlLocalUnitRecord &change, PropertiesTableRow row, const QVariant &value) const;
    // Writes the change: one undo command when there is an undo manager, else directly.
    void commit(const CRemoteControlLocalUnitRecord &change);
    bool showWayNamesEditable() const;

    CRemoteControlLocalUnitRecord m_record;
    int m_firstUpdate = 0;
    QString m_function;
    quint16 m_subfunction = 0;
    QVariant m_target;
    int m_targetType = -1;
    bool m_relativeReset = false;
    bool m_hasSubfunctions = false;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
