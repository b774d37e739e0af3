#pragma once

// CInterfacesPropertiesOcaTabBar: the OCA network page's bar, an empty strip.

#include "Gui/Views/CTabBar.h"

namespace P7742::GUI::Views::Tabs::InterfacesTabs {

class CInterfacesPropertiesOcaTabBar : public CTabBar
{
    Q_OBJECT

public:
    using CTabBar::CTabBar;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs
