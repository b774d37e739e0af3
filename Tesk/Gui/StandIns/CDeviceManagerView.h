#pragma once

// Stand-in for the device manager view (Views IV issue): its item actions, on the real base.

#include "Gui/StandIns/TStandInView.h"
#include "Gui/Views/ASystemViewBase.h"

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::GUI::Views {

// The Devices view: its item actions.
class CDeviceManagerView : public TStandInView<ASystemViewBase>
{
    Q_OBJECT

public:
    explicit CDeviceManagerView(QWidget *parent)
        : TStandInView<ASystemViewBase>(DataModel::VT_DeviceManagerView, parent)
    {
    }

signals:
    void tryAction(quorvel::Gui::CRemoteActionData &data);
    void action(quorvel::Gui::CRemoteActionData &data);
};

} // namespace P7742::GUI::Views
