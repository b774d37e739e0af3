#pragma once

// Stand-ins for the system views of the Views III and IV issues (home, group manager,
// system-check view): an empty system view of the type,
// constructed with its parent as the real ones are. Each goes with the issue of its view.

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
using CSystemCheckView = TStandInSystemView<DataModel::VT_SystemCheckView>;

} // namespace P7742::GUI::Views
