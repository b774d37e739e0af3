#pragma once
// A system view made of tab areas: every mode, data, active and in-use notice and the
// selection questions go to its areas in the order it names them.

#include "Gui/Views/ASystemViewBase.h"

namespace P7742::GUI::Views {

class CTabArea;

class CTabAreasView : public ASystemViewBase
{
    Q_OBJECT

public:
    using ASystemViewBase::ASystemViewBase;

    // Each area that serves the table appends its selection, in order.
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;

    // The base reaction where there is one, then the areas in order.
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changedMembers) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewActiveChanged(bool active) override;
    void onViewInUseChanged(bool inUse) override;

protected:
    // The areas (children of the view) in the order they are told.
    void setNotifiedAreas(const QList<CTabArea *> &areas) { m_areas = areas; }

private:
    QList<CTabArea *> m_areas;
};

} // namespace P7742::GUI::Views
