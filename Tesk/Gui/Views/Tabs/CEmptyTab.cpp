// The placeholder tab: it only notes the operation mode.
#include "CEmptyTab.h"

namespace P7742::GUI::Views::Tabs {

CEmptyTab::CEmptyTab(QWidget *parent)
    : ATabWidgetContent(parent)
{
}

void CEmptyTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
}

} // namespace P7742::GUI::Views::Tabs
