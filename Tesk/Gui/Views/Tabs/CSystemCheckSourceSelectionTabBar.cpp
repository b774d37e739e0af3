// The system check sources' bar: an empty row.
#include "Gui/Views/Tabs/CSystemCheckSourceSelectionTabBar.h"

#include <QHBoxLayout>

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

CSystemCheckSourceSelectionTabBar::CSystemCheckSourceSelectionTabBar(QWidget *parent)
    : CTabBar(parent)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    setLayout(layout);
}

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
