#pragma once

// Stand-in for the service view's properties host (Service tabs issue), on the recording
// stand-in tab; it goes with that issue.

#include "Gui/StandIns/CStandInTab.h"

namespace P7742::GUI::Views {

// Serves 3, 4, 36, 32 and 33; shows the notice page (3) until told otherwise.
class CPropertiesTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CPropertiesTab(QWidget *parent);

    // Switches the shown page as the user's or the device area's choice would.
    void showPage(P7742::GUI::TableId table);

signals:
    void currentTableIdChanged(P7742::GUI::TableId newId);
};

} // namespace P7742::GUI::Views
