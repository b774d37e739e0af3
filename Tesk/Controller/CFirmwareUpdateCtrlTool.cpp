// The version rules of the networked family and the road through the separate update tool,
// started with administrator rights.
#include "Controller/CFirmwareUpdateCtrl.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CFwVersion.h"
#include "DataModel/device.h"
#include "DataModel/firmwareRecord.h"
#include "macHelpers/MacHelpers.h"
#include "process/CProcessUtilities.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <vector>

namespace P7742::Controller {

using DataModel::CDeviceRecord;
using DataModel::CFirmwareRecord;
using quorvel::CoreLib::DeviceType;

const QString CFirmwareUpdateCtrl::updateToolProgram = QStringLiteral("TovanUpdate");
const QString CFirmwareUpdateCtrl::updateToolTitle = QStringLiteral("Tovan Update");

namespace {

const CFwVersion kTooOldBelow(QStringLiteral("V1.04.00"));
const CFwVersion kDividing(QStringLiteral("V1.07.00"));
const CFwVersion kToolBelow(QStringLiteral("V1.09.00"));
const QString kTooOldText = QStringLiteral("V1.04.00");
const QString kLastBeforeText = QStringLiteral("V1.06.00");
const QString kDividingText = QStringLiteral("V1.07.00");
const QString kIntermediateText = QStringLiteral("V1.08.01");
constexpr int kMaxToolDevices = 6;

// The device's firmware; a device without a firmware text whose GUID names model 0x08 in
// version 0x01 runs V1.08.00.
CFwVersion deviceVersion(const CDeviceRecord &device)
{
    if (device.firmwareString().isEmpty() && device.guid().modelCode() == 0x08 && device.guid().version() == 0x01)
        return CFwVersion(1, 8, 0);
    return CFwVersion(device.firmwareString());
}

} // namespace

CFirmwareUpdateCtrl::ZemoUpdateCheckResult CFirmwareUpdateCtrl::checkZemoUpdate(const DeviceRecords &devices,
                                                                                const CFirmwareRecord &firmware)
{
    if (devices.isEmpty())
        return ZemoCheckNoDevices;
    if (devices.first()->model() != DeviceType::Tovan)
        return ZemoCheckPlainUpdate;
    const CFwVersion target(firmware.version());
    ZemoUpdateCheckResult result = ZemoCheckNoDevices;
    for (const CDeviceRecord *device : devices) {
        const CFwVersion current = deviceVersion(*device);
        if (target < kDividing) {
            if (current >= kDividing)
                return ZemoCheckNoDowngrade;
            result = ZemoCheckPlainUpdate;
            continue;
        }
        if (current < kTooOldBelow)
            return ZemoCheckDeviceTooOld;
        if (current < kDividing) {
            if (result == ZemoCheckPlainUpdate)
                return ZemoCheckMixedVersions;
            result = ZemoCheckUseUpdateTool;
        } else {
            if (result == ZemoCheckUseUpdateTool)
                return ZemoCheckMixedVersions;
            result = ZemoCheckPlainUpdate;
        }
    }
    if (result == ZemoCheckUseUpdateTool) {
        if (target >= kToolBelow)
            return ZemoCheckIntermediateFirst;
        if (devices.size() > kMaxToolDevices)
            return ZemoCheckTooManyDevices;
    }
    return result;
}

void CFirmwareUpdateCtrl::handleZemoSpecificUpdate(int result, const DeviceRecords &devices,
                                                   const CFirmwareRecord &firmware)
{
    if (result == ZemoCheckUseUpdateTool) {
        startZemoUpdateApp(devices, firmware);
        return;
    }
    // The version comes from a descriptor or the web: shown as text, never as markup.
    const QString version = firmware.version().toHtmlEscaped();
    QString text;
    switch (result) {
    case ZemoCheckDeviceTooOld:
        text = tr("Updating the firmware to version %1 requires first updating all amplifiers to firmware version %2 "
                  "or %3.")
                   .arg(version, kTooOldText, kLastBeforeText);
        break;
    case ZemoCheckNoDowngrade:
        text = tr("Downgrading firmware version %1 or higher to version %2 is not possible.").arg(kDividingText, version);
        break;
    case ZemoCheckIntermediateFirst:
        text = tr("Updating to firmware version %2 requires first updating to version %1.").arg(kIntermediateText, version);
        break;
    case ZemoCheckMixedVersions:
        text = tr("Updating to firmware version %1 is only possible on amplifiers using version %2 or %3.")
                   .arg(version, kTooOldText, kLastBeforeText);
        break;
    case ZemoCheckTooManyDevices:
        text = tr("The maximum number of amplifiers for this update is restricted to %1.").arg(kMaxToolDevices);
        break;
    default:
        break;
    }
    AGuiInterface *facade = gui();
    if (facade == nullptr)
        return;
    GUI::CMessageBoxButtons::StandardButtons buttons = GUI::CMessageBoxButtons::Ok;
    if (text.isEmpty()) {
        emit facade->displayMessage(tr("Unexpected check result = %1").arg(result), tr("Warning"), buttons,
                                    AGuiInterface::MT_Warning);
        return;
    }
    emit facade->displayMessage(text, tr("Information"), buttons, AGuiInterface::MT_Information);
}

bool CFirmwareUpdateCtrl::startZemoUpdateApp(const DeviceRecords &devices, const CFirmwareRecord &firmware)
{
    AGuiInterface *facade = gui();
    if (quorvel::CoreLib::ProcessUtils::CProcessUtilities::isProcessExisting(updateToolProgram, true)) {
        if (facade) {
            GUI::CMessageBoxButtons::StandardButtons buttons = GUI::CMessageBoxButtons::Ok;
            emit facade->displayMessage(
                tr("Another '%1' application is still running. First close the other '%1' application.\nNote: You "
                   "cannot close a '%1' application while an update is still in progress.")
                    .arg(updateToolTitle),
                updateToolTitle, buttons, AGuiInterface::MT_Information);
        }
        return false;
    }
    QStringList remIds;
    for (const CDeviceRecord *device : devices)
        remIds.append(device->remId().toString());
    const QString folder = QFileInfo(updateFileOf(firmware)).absolutePath();
    const bool day = facade && facade->colorMode() == 2;
    const QByteArray program = (QCoreApplication::applicationDirPath() + QLatin1Char('/') + updateToolProgram).toUtf8();
    std::vector<QByteArray> arguments = { remIds.join(QLatin1Char('_')).toUtf8(), folder.toUtf8(),
                                          QStringLiteral("-colorMode:%1").arg(day ? "day" : "night").toUtf8() };
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return executeWithAuthorization(program.constData(), argv.data(), false);
}

} // namespace P7742::Controller
