// The connection-problem notice shared by the device-properties and service notice pages.
#include "Gui/Views/Tabs/ConnectionProblemNotice.h"

#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/P7742Text.h"
#include "DataModel/device.h"

#include <QStringList>

namespace P7742::GUI::Views::Tabs {

ConnectionProblemNotice connectionProblemNotice(Controller::AController *controller, QList<quint16> deviceIds,
                                                int selectedCount, const QString &heading)
{
    ConnectionProblemNotice notice;
    Controller::CDeviceManager *devices = controller ? controller->deviceManager() : nullptr;
    if (devices == nullptr)
        return notice;
    QStringList addresses;
    notice.problems = !deviceIds.isEmpty() && devices->containsDeviceWithConnectionProblem(deviceIds, &addresses, true)
                      && !deviceIds.isEmpty();
    notice.text = selectedCount < 2 ? P7742Text::deviceConnectionProblem() : P7742Text::devicesConnectionProblem();
    notice.text += heading;
    for (int i = 0; i < addresses.size(); ++i) {
        notice.text += QLatin1Char('\n');
        DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_RemId);
        record.setDeviceId(deviceIds.value(i));
        if (i < deviceIds.size() && controller->getRecord(&record))
            notice.text += QStringLiteral("%1\t").arg(record.remId().toString());
        notice.text += addresses.at(i);
    }
    return notice;
}

} // namespace P7742::GUI::Views::Tabs
