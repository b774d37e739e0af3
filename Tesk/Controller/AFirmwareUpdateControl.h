#pragma once

// AFirmwareUpdateControl: the firmware-update runs the controller dispatches to by data group
// (the object in the firmware-update slot). The two id lists are the control's; the
// controller passes them through unchanged.

#include <QStringList>

namespace P7742::Controller {

class CProjectManager;
class CRemLib;

class AFirmwareUpdateControl
{
public:
    virtual ~AFirmwareUpdateControl() = default;
    virtual bool deviceFirmwareUpdateAmplifiers(CProjectManager *projects, CRemLib *remLib, const QStringList &first,
                                                const QStringList &second) = 0;
    virtual bool deviceFirmwareUpdateInterfaces(CProjectManager *projects, const QStringList &first,
                                                const QStringList &second) = 0;
    virtual bool deviceFirmwareUpdateServicePorts(CProjectManager *projects, const QStringList &first,
                                                  const QStringList &second) = 0;
    virtual bool firmwareUpdatePossibleAmplifiers(CProjectManager *projects, const QStringList &first,
                                                  const QStringList &second) const = 0;
    virtual bool firmwareUpdatePossibleInterfaces(CProjectManager *projects, const QStringList &first,
                                                  const QStringList &second) const = 0;
    virtual bool firmwareUpdatePossibleServicePorts(CProjectManager *projects, const QStringList &first,
                                                    const QStringList &second) const = 0;
};

} // namespace P7742::Controller
