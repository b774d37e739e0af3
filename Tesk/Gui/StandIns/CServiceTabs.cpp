// The service view's stand-in tabs.
#include "Gui/StandIns/CServiceTabs.h"

namespace P7742::GUI::Views {

CPropertiesTab::CPropertiesTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CPropertiesTab"),
                  { TID_PropertiesNotice, TID_AmplifierPropertiesComparison, TID_ServiceProperties,
                    TID_InterfaceProperties, TID_OstraProperties },
                  parent)
{
}

void CPropertiesTab::showPage(TableId table)
{
    setCurrentTable(table);
    emit currentTableIdChanged(table);
}

} // namespace P7742::GUI::Views
