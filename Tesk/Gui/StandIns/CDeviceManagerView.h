#pragma once

// Stand-in (Views IV issue).

#include "Gui/StandIns/AViewBase.h"

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::GUI::Views {

// The Devices view: its item actions.
class CDeviceManagerView : public AViewBase
{
    Q_OBJECT

public:
    using AViewBase::AViewBase;

signals:
    void tryAction(quorvel::Gui::CRemoteActionData &data);
    void action(quorvel::Gui::CRemoteActionData &data);
};

} // namespace P7742::GUI::Views
