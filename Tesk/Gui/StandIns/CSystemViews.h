#pragma once

// Stand-ins for the home and group manager views (Views III issue): an empty system view of
// the type, constructed with its parent as the real ones are. Each goes with its view.

#include "Gui/StandIns/TStandInView.h"
#include "Gui/Views/ASystemViewBase.h"

namespace P7742::GUI::Views {

template<int Type> class TStandInSystemView : public TStandInView<ASystemViewBase>
{
public:
    explicit TStandInSystemView(QWidget *parent)
        : TStandInView<ASystemViewBase>(Type, parent)
    {
    }
};

using CHomeView = TStandInSystemView<DataModel::VT_HomeView>;
using CGroupManagerView = TStandInSystemView<DataModel::VT_GroupManagerView>;

} // namespace P7742::GUI::Views
