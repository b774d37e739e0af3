#pragma once
// The system check view's left area: the "Sources" tab.

#include "Gui/Views/CForwardingTabArea.h"

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {
class CSystemCheckSourceSelectionTab;
}

namespace P7742::GUI::Views {

using Tabs::SystemCheckTabs::CSystemCheckSourceSelectionTab;

class CSystemCheckSourceSelectionArea : public CForwardingTabArea
{
    Q_OBJECT

public:
    explicit CSystemCheckSourceSelectionArea(QWidget *parent = nullptr);
    ~CSystemCheckSourceSelectionArea() override;

    CSystemCheckSourceSelectionTab *tab() const { return m_sourceSelectionTab; }

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId tableId);

private:
    CSystemCheckSourceSelectionTab *m_sourceSelectionTab = nullptr; // child
};

} // namespace P7742::GUI::Views
