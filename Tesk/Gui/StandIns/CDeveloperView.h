#pragma once

// Stand-in for the developer view (Developer view issue): the system view of type 999,
// constructed with its parent, its base with view id 999; it shows nothing.

#include "Gui/StandIns/TStandInView.h"
#include "Gui/Views/ASystemViewBase.h"

namespace P7742::GUI::Views {

class CDeveloperView : public TStandInView<ASystemViewBase>
{
public:
    explicit CDeveloperView(QWidget *parent)
        : TStandInView<ASystemViewBase>(kDeveloperViewType, parent)
    {
    }
};

} // namespace P7742::GUI::Views
