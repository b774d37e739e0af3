#pragma once
// The Tarvex view's left area: the source groups with Tarvex data.

#include "Gui/Views/CForwardingTabArea.h"

namespace P7742::GUI::Views::Tabs::TarvexTabs {
class CTarvexSourceSelectionTab;
}

namespace P7742::GUI::Views::TarvexView {

using Tabs::TarvexTabs::CTarvexSourceSelectionTab;

class CTarvexSourceSelectionArea : public CForwardingTabArea
{
    Q_OBJECT

public:
    explicit CTarvexSourceSelectionArea(QWidget *parent = nullptr);
    ~CTarvexSourceSelectionArea() override;

    CTarvexSourceSelectionTab *tab() const { return m_tab; }

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId tableId);

private:
    void setupUi();
    void retranslateUi() {}
    void connectTabs();
    void disconnectTabs();

    CTarvexSourceSelectionTab *m_tab = nullptr; // child
};

} // namespace P7742::GUI::Views::TarvexView
