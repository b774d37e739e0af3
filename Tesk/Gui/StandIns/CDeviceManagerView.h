#pragma once

// Stand-in for the device manager view (Views IV issue): its item actions, on the real base.

#include "Gui/StandIns/TStandInView.h"
#include "Gui/Views/ASystemViewBase.h"

#include <functional>

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::GUI::Views {

// Stand-in for asking the device manager view (id 2) for its device area's current table and
// selection (currentDeviceAreaTableId, selectedItems; Views IV issue): appends the selection
// and answers the table; by default no table and nothing selected.
using DeviceAreaSelection = std::function<P7742::GUI::TableId(QList<QVariant> &items)>;
DeviceAreaSelection &deviceAreaSelection();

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
