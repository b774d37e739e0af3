// The device manager's and service view's stand-in tabs.
#include "Gui/StandIns/CDeviceTabs.h"

namespace P7742::GUI::Views {

CInterfacesTab::CInterfacesTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CInterfacesTab"), { TID_Interfaces }, parent)
{
}

CInterfacesPropertiesTab::CInterfacesPropertiesTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CInterfacesPropertiesTab"), { TID_InterfaceProperties, TID_OstraProperties }, parent)
{
}

} // namespace P7742::GUI::Views
