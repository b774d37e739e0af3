// The notice tab's empty bar.
#include "CPropertiesAmplifierNoticeTabBar.h"

namespace P7742::GUI::Views::Tabs::PropertiesTab {

CPropertiesAmplifierNoticeTabBar::CPropertiesAmplifierNoticeTabBar(QWidget *parent)
    : CTabBar(parent)
{
}

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
