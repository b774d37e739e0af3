// The service-functions control's requests: the writes and commands first, then the reads,
// each read waiting for its value to come from the device, then one answer.
#include "Controller/CServiceFunctionsCtrl.h"

#include "DataModel/deviceProperty.h"

namespace P7742::Controller {

namespace {

using ObjectResetType = quorvel::RemLib::ARemoteModule::ObjectResetType;

// The erase commands of the dialog: the object reset each runs and the wait after it.
struct EraseCommand
{
    ObjectResetType resetType;
    int waitMs;
};
constexpr EraseCommand kEraseCommands[] = {
    { ObjectResetType::ORT_FirmwareVersion, 0 },                              // 1
    { ObjectResetType::ORT_BasicSettings, 0 },                                // 2
    { ObjectResetType::ORT_UserSettings, CServiceFunctionsCtrl::kUserSettingsWaitMs }, // 3
    { ObjectResetType::ORT_LogFile, 0 },                                      // 4
    { ObjectResetType::ORT_AmpPresets, 0 },                                   // 5
    { ObjectResetType::ORT_EventLog, 0 },                                     // 6
    { ObjectResetType::ORT_IdSettings, 0 },                                   // 7
};
constexpr quint32 kEraseCommandCount = sizeof(kEraseCommands) / sizeof(kEraseCommands[0]);

// Column of the property tables that holds the value.
constexpr int kValueColumn = 3;

const QString kHwVariant = QStringLiteral("Fixed_HardwareVariant");
const QString kSerialNumber = QStringLiteral("Fixed_SerNr");
const QString kOwnerName = QStringLiteral("Fixed_OwnerName");

void appendLine(QString &errorText, const QString &text)
{
    if (!errorText.isEmpty())
        errorText += QLatin1Char('\n');
    errorText += text;
}

} // namespace

CServiceFunctionsCtrl::Timer CServiceFunctionsCtrl::startTimer() const
{
    return Timer { m_access->elapsedMs() };
}

qint64 CServiceFunctionsCtrl::elapsed(const Timer &timer) const
{
    return m_access->elapsedMs() - timer.start;
}

void CServiceFunctionsCtrl::handleReqActions(const Actions &request)
{
    Actions response;
    QString errorText;
    handleWriteReqActions(request, errorText);
    handleReadReqActions(request, response, errorText);
    answer(response, errorText);
}

void CServiceFunctionsCtrl::handleWriteReqActions(const Actions &request, QString &errorText)
{
    auto keyOf = [this](const QString &name) { return CDevicePropertyKey(m_deviceId, 0, name, 0); };
    if (request.m_serialNumberRequest == Actions::RK_Write)
        m_access->setProperty(keyOf(kSerialNumber), request.m_serialNumber);
    if (request.m_ownerNameRequest == Actions::RK_Write)
        m_access->setProperty(keyOf(kOwnerName), request.m_ownerName);
    if (request.m_hwVariantsRequest == Actions::RK_Write)
        writeHwVariant(request, errorText);
    if (request.m_eraseCmd != 0)
        runEraseCommand(request.m_eraseCmd, errorText);
    if (request.m_bootDevice == 1) {
        if (m_access->rebootDevice(m_deviceId))
            waitDeviceFinished(kBootWaitMs);
        else
            appendLine(errorText, tr("Boot command failed."));
    }
    if (request.m_setClock == 1 && !m_access->setClock(m_deviceId, m_access->currentUtc()))
        errorText += tr("Set clock command failed.\n");
}

void CServiceFunctionsCtrl::writeHwVariant(const Actions &request, QString &errorText)
{
    const CDevicePropertyKey key(m_deviceId, 0, kHwVariant, 0);
    quint16 held = 0;
    // Below the Developer level bit 8 stays as the device holds it: without the device's
    // value nothing is written, and the answer says so (also where the project holds no
    // such property, which a read passes over in silence).
    if (m_deviceType != DeviceType::Holma && !isDeveloper()) {
        QVariant value;
        const int said = errorText.size();
        if (!readProperty(kHwVariant, startTimer(), value, errorText)) {
            if (errorText.size() == said)
                errorText += tr("Timeout for object %1\n").arg(key.toString());
            return;
        }
        held = quint16(value.toUInt());
    }
    m_access->setProperty(key, uint(encodeHwVariantFromRequest(request, held)));
}

void CServiceFunctionsCtrl::runEraseCommand(qint32 command, QString &errorText)
{
    const quint32 index = quint32(command) - 1;
    if (quint32(command) > kEraseCommandCount) {
        errorText += tr("Unknown erase command %1.").arg(command);
        errorText += QLatin1Char('\n');
        errorText += tr("Erase command failed.");
        return;
    }
    const EraseCommand &erase = kEraseCommands[index];
    if (!m_access->objectReset(m_deviceId, erase.resetType, 0)) {
        appendLine(errorText, tr("Erase command failed."));
        return;
    }
    if (erase.waitMs > 0)
        waitDeviceFinished(erase.waitMs);
}

void CServiceFunctionsCtrl::handleReadReqActions(const Actions &request, Actions &response, QString &errorText)
{
    const Timer timer = startTimer();
    QVariant value;
    if (request.m_serialNumberRequest == Actions::RK_Read && readProperty(kSerialNumber, timer, value, errorText)) {
        response.m_serialNumber = value.toString();
        response.m_serialNumberRequest = Actions::RK_Read;
    }
    if (request.m_ownerNameRequest == Actions::RK_Read && readProperty(kOwnerName, timer, value, errorText)) {
        response.m_ownerName = value.toString();
        response.m_ownerNameRequest = Actions::RK_Read;
    }
    if (request.m_hwVariantsRequest == Actions::RK_Read && readProperty(kHwVariant, timer, value, errorText))
        decodeHwVariantToResponse(quint16(value.toUInt() & 0xFFFFu), response);
}

bool CServiceFunctionsCtrl::readProperty(const QString &name, const Timer &timer, QVariant &value,
                                         QString &errorText)
{
    const QString keyText = CDevicePropertyKey(m_deviceId, 0, name, 0).toString();
    if (!checkAndWaitForObjectLoaded(keyText, timer, errorText))
        return false;
    value = m_access->getProperty(DG_AmplifierProperty, kValueColumn, QString::number(m_deviceId), keyText);
    return true;
}

bool CServiceFunctionsCtrl::checkAndWaitForObjectLoaded(const QString &keyText, const Timer &timer,
                                                        QString &errorText)
{
    if (!m_access->hasProject())
        return false;
    DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Flags);
    record.setUniqueId(keyText);
    if (!m_access->getRecord(&record))
        return false; // the device does not have the property
    for (;;) {
        if (m_access->getRecord(&record) && record.isLoaded())
            return true;
        m_access->processEvents();
        if (elapsed(timer) >= kReadTimeoutMs) {
            errorText += tr("Timeout for object %1\n").arg(keyText);
            return false;
        }
    }
}

void CServiceFunctionsCtrl::waitDeviceFinished(int milliseconds)
{
    const Timer timer = startTimer();
    while (elapsed(timer) < milliseconds)
        m_access->processEvents();
}

} // namespace P7742::Controller
