#pragma once

// CViewProperties: the property set of one remote view (nothing selected on it): name,
// design width and height, protection and zoom. Edits are written to the view's record at
// once and cannot be undone.

#include "AProperties.h"

#include "DataModel/view.h"

namespace P7742::GUI::Views::RemoteView::Dock {

class CViewProperties : public AProperties
{
public:
    // The members read for the view: name, states, resolution, zoom and the rest of its record.
    static constexpr quint64 InitMembers = 0x70A1181;
    // The members re-read when a notice carries no mask: name, states, resolution.
    static constexpr quint64 RemoteViewMembers = 0x21080;

    using AProperties::AProperties;

    // Reads the view's record; false when it cannot be read.
    bool init(const QVariant &viewId);
    const DataModel::CRemoteViewPropertiesRecord &record() const { return m_record; }

    void clear() override;
    QVariant data(const QModelIndex &index, int role) const override;
    QPair<double, double> limits(PropertiesTableRow row) const override;
    QString rowCaption(PropertiesTableRow row) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    double stepWidth(PropertiesTableRow row) const override;
    QList<PropertiesTableRow> tableRows() const override;
    bool updateProperties(quint64 changes, CRemotePropertiesTableModel *model) override;

private:
    DataModel::CRemoteViewPropertiesRecord m_record;
    quint64 m_updateMask = 0;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
