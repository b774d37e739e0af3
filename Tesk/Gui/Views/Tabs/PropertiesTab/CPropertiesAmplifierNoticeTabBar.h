#pragma once

// CPropertiesAmplifierNoticeTabBar: the empty tab-bar strip above the amplifier notice.

#include "Gui/Views/CTabBar.h"

namespace P7742::GUI::Views::Tabs::PropertiesTab {

class CPropertiesAmplifierNoticeTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CPropertiesAmplifierNoticeTabBar(QWidget *parent = nullptr);
};

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
