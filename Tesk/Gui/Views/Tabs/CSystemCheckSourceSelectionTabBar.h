#pragma once
// CSystemCheckSourceSelectionTabBar: the empty bar above the system check's sources.

#include "Gui/Views/CTabBar.h"

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

class CSystemCheckSourceSelectionTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CSystemCheckSourceSelectionTabBar(QWidget *parent = nullptr);
};

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
