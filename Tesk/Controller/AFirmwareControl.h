#pragma once

// AFirmwareControl: what the controller asks of the firmware control (the object in the
// firmware slot). The control announces its records by its signals
// amplifierFirmwareAdded(P7742::DataModel::CFirmwareRecord) and
// amplifierFirmwareRemoved(QString), which the controller connects by their signatures.

#include "LoadingState.h"

#include <QList>
#include <QString>

namespace quorvel::CoreLib::WebUpdate {
class CDownloadProperty;
}

namespace P7742::DataModel {
class CFirmwareRecord;
}

namespace P7742::Controller {

class AFirmwareControl
{
public:
    virtual ~AFirmwareControl() = default;
    // Takes the web update's firmware list (not owned).
    virtual void setAmplifierFirmwareProperties(const QList<quorvel::CoreLib::WebUpdate::CDownloadProperty *> &list) = 0;
    // The stored record of a firmware id (the project's); null when there is none.
    virtual DataModel::CFirmwareRecord *firmwareRecord(const QString &, GUI::FirmwareType) const { return nullptr; }
};

} // namespace P7742::Controller
