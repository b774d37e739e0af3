#include "Gui/DetailsViews/CChannelDetailsPageEqLx.h"

#include "remoteControl/CRemoteActionData.h"

namespace P7742::GUI::DetailsViews {

void CChannelDetailsPageEqLx::onTryAction(quorvel::Gui::CRemoteActionData &data)
{
    nameLargeEqCommand(data, largeEqView(activePageIndex()));
    bool number = false;
    const int key = data.functionKey.toInt(&number);
    if (!number) {
        emit tryAction(data);
        return;
    }
    switch (key) {
    case 1:
        setActivePageIndex(EV_Overview);
        return;
    case 15:
        setActivePageIndex(EV_Eq1);
        return;
    case 16:
        setActivePageIndex(EV_Eq2);
        return;
    default:
        // The standard handling sends it.
        standardTryAction(data);
        return;
    }
}

} // namespace P7742::GUI::DetailsViews
