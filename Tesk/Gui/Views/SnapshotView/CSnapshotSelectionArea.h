#pragma once
// The snapshot view's left area: the control-settings and system-settings snapshot lists.

#include "Gui/Views/CForwardingTabArea.h"

namespace P7742::GUI::Views::Tabs::SnapshotTabs {
class CControlSettingsSelectionTab;
class CSystemSettingsSelectionTab;
}

namespace P7742::GUI::Views::SnapshotView::SelectionArea {

using Tabs::SnapshotTabs::CControlSettingsSelectionTab;
using Tabs::SnapshotTabs::CSystemSettingsSelectionTab;

class CSnapshotSelectionArea : public CForwardingTabArea
{
    Q_OBJECT

public:
    explicit CSnapshotSelectionArea(QWidget *parent = nullptr);
    ~CSnapshotSelectionArea() override;

    CControlSettingsSelectionTab *controlSettingsTab() const { return m_controlSettingsTab; }
    CSystemSettingsSelectionTab *systemSettingsTab() const { return m_systemSettingsTab; }

signals:
    void selectionChanged(QVariantList newItems, P7742::GUI::TableId tableId);

private:
    void setupUi();
    void retranslateUi() {}
    void connectTabs();
    void disconnectTabs();

    CControlSettingsSelectionTab *m_controlSettingsTab = nullptr; // child
    CSystemSettingsSelectionTab *m_systemSettingsTab = nullptr;   // child
};

} // namespace P7742::GUI::Views::SnapshotView::SelectionArea
