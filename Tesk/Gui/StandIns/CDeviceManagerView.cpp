#include "Gui/StandIns/CDeviceManagerView.h"

namespace P7742::GUI::Views {

DeviceAreaSelection &deviceAreaSelection()
{
    static DeviceAreaSelection ask = [](QList<QVariant> &) { return TID_None; };
    return ask;
}

} // namespace P7742::GUI::Views
