#pragma once
// The snapshot view's right area: the properties of the selected snapshot.

#include "Gui/Views/CForwardingTabArea.h"

namespace P7742::GUI::Views::Tabs::SnapshotTabs {
class CSnapshotPropertiesTab;
}

namespace P7742::GUI::Views::SnapshotView::DetailsArea {

using Tabs::SnapshotTabs::CSnapshotPropertiesTab;

class CSnapshotDetailsArea : public CForwardingTabArea
{
    Q_OBJECT

public:
    explicit CSnapshotDetailsArea(QWidget *parent = nullptr);

    CSnapshotPropertiesTab *tab() const { return m_tab; }

    void onExternalSelectionChanged(const QList<QVariant> &items, P7742::GUI::TableId table);
    void onExternalCurrentTabChanged(P7742::GUI::TableId table);

private:
    CSnapshotPropertiesTab *m_tab = nullptr; // child
};

} // namespace P7742::GUI::Views::SnapshotView::DetailsArea
