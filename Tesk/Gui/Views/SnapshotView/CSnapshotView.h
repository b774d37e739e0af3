#pragma once
// The snapshot view (view id 12): the two snapshot lists on the left, the properties of the
// selected snapshot on the right.

#include "Gui/Views/ASystemViewBase.h"

class QGridLayout;

namespace P7742::GUI::Views::SnapshotView {

namespace SelectionArea {
class CSnapshotSelectionArea;
}
namespace DetailsArea {
class CSnapshotDetailsArea;
}

class CSnapshotView : public ASystemViewBase
{
    Q_OBJECT

public:
    explicit CSnapshotView(QWidget *parent = nullptr);

    SelectionArea::CSnapshotSelectionArea *selectionArea() const { return m_selectionArea; }
    DetailsArea::CSnapshotDetailsArea *detailsArea() const { return m_detailsArea; }

    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;

    // The selection area first, then the details area.
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewActiveChanged(bool active) override;
    void onViewInUseChanged(bool inUse) override;

protected slots:
    void onCreate() override;
    virtual void onCurrentTableIdChanged(P7742::GUI::TableId table);
    virtual void onSelectionChanged(QVariantList newItems, P7742::GUI::TableId table);
    void onActionHelp() override;

private:
    void setupUi();
    void connectAreas();

    QGridLayout *m_contentLayout = nullptr;                         // owned by the content widget
    DetailsArea::CSnapshotDetailsArea *m_detailsArea = nullptr;     // child
    SelectionArea::CSnapshotSelectionArea *m_selectionArea = nullptr; // child
};

} // namespace P7742::GUI::Views::SnapshotView
