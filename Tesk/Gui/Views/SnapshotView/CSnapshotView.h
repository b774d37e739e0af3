#pragma once
// The snapshot view (view id 12): the two snapshot lists on the left, the properties of the
// selected snapshot on the right. Notices and selections go to the selection area first, then
// the details area.

#include "Gui/Views/CTabAreasView.h"

class QGridLayout;

namespace P7742::GUI::Views::SnapshotView {

namespace SelectionArea {
class CSnapshotSelectionArea;
}
namespace DetailsArea {
class CSnapshotDetailsArea;
}

class CSnapshotView : public CTabAreasView
{
    Q_OBJECT

public:
    explicit CSnapshotView(QWidget *parent = nullptr);

    SelectionArea::CSnapshotSelectionArea *selectionArea() const { return m_selectionArea; }
    DetailsArea::CSnapshotDetailsArea *detailsArea() const { return m_detailsArea; }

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
