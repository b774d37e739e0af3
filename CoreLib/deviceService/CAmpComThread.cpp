#include "deviceService/CAmpComThread.h"

#include "comPort/CSerialClock.h"
#include "comPort/CSerialPort.h"
#include "deviceService/CAmpComHolma.h"
#include "deviceService/CAmpComKelo.h"
#include "deviceService/CAmpComMirra.h"

#include <mutex>

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialPort;

namespace {
std::once_flag g_metaTypeOnce;
constexpr unsigned long kDestroyWaitMs = 50;
} // namespace

CAmpComThread::CAmpComThread(const QString &portName, const QString &folder,
                             DeviceType deviceType, QObject *parent)
    : QThread(parent)
    , m_deviceType(deviceType)
    , m_portName(portName)
    , m_folder(folder)
{
    std::call_once(g_metaTypeOnce, [] {
        qRegisterMetaType<quorvel::CoreLib::DeviceType>("quorvel::CoreLib::DeviceType");
    });
}

CAmpComThread::~CAmpComThread()
{
    while (!isFinished() && isRunning()) {
        {
            std::lock_guard<std::mutex> lock(m_ampComMutex);
            if (m_ampCom) {
                m_ampCom->cancelAction();
                if (m_ampCom->replyRetry() == CAmpCom::kReplyWaiting)
                    m_ampCom->setReplyRetry(0);
            }
        }
        wait(kDestroyWaitMs);
    }
}

void CAmpComThread::setFwUpdateDescriptor(const CFwUpdateDescriptor &descriptor)
{
    m_fwUpdateDescriptor = descriptor;
}

CFwUpdateDescriptor CAmpComThread::fwUpdateDescriptor() const
{
    return m_fwUpdateDescriptor;
}

void CAmpComThread::msleepPublic(unsigned long ms)
{
    ComPort::CSerialClock::sleepMs(ms);
}

void CAmpComThread::sendLoggingInfo(QString logInfo)
{
    emit loggingInfo(logInfo);
}

void CAmpComThread::sendStatusInfo(QString currentActionText, int progress)
{
    emit statusInfo(currentActionText, progress);
}

void CAmpComThread::sendAskRetry(QString retryMsg)
{
    emit askRetry(retryMsg);
}

void CAmpComThread::sendReplyRetry(int retry)
{
    std::lock_guard<std::mutex> lock(m_ampComMutex);
    if (m_ampCom)
        m_ampCom->setReplyRetry(retry);
}

void CAmpComThread::cancelAction()
{
    std::lock_guard<std::mutex> lock(m_ampComMutex);
    if (m_ampCom)
        m_ampCom->cancelAction();
}

CAmpCom *CAmpComThread::installDriver(DeviceType type)
{
    std::unique_ptr<CAmpCom> driver;
    switch (type) {
    case DeviceType::Holma:
        driver = std::make_unique<CAmpComHolma>(m_portName, m_folder, &msleepPublic);
        break;
    case DeviceType::Mirra:
        driver = std::make_unique<CAmpComMirra>(m_portName, m_folder, &msleepPublic);
        break;
    case DeviceType::Kelo:
        driver = std::make_unique<CAmpComKelo>(m_portName, m_folder, &msleepPublic);
        break;
    default:
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(m_ampComMutex);
    m_ampCom = std::move(driver);
    return m_ampCom.get();
}

void CAmpComThread::removeDriver()
{
    std::unique_ptr<CAmpCom> driver;
    {
        std::lock_guard<std::mutex> lock(m_ampComMutex);
        driver = std::move(m_ampCom);
    }
}

bool CAmpComThread::connectSignalsFromAmpCom()
{
    CAmpCom *driver = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_ampComMutex);
        driver = m_ampCom.get();
    }
    if (!driver)
        return false;
    const bool log = bool(connect(driver, &CAmpCom::loggingInfoAmpCom, this,
                                  &CAmpComThread::sendLoggingInfo));
    const bool status = bool(connect(driver, &CAmpCom::statusInfoAmpCom, this,
                                     &CAmpComThread::sendStatusInfo));
    const bool ask = bool(connect(driver, &CAmpCom::askRetryAmpCom, this,
                                  &CAmpComThread::sendAskRetry));
    return log && status && ask;
}

void CAmpComThread::run()
{
    if (m_action == AmpTypeDetection) {
        detectAmpType();
        return;
    }
    CAmpCom *driver = installDriver(m_deviceType);
    if (!driver)
        return;
    connectSignalsFromAmpCom();
    switch (m_action) {
    case ServiceAccessControl:
        driver->startServiceAccessControl();
        break;
    case FirmwareUpdate:
        m_fwUpdateSuccess = driver->updateFirmware(m_fwUpdateDescriptor);
        break;
    default: {
        const QString text = QStringLiteral("Internal error: Unknown action %1.").arg(int(m_action));
        sendLoggingInfo(text);
        sendStatusInfo(text, -1);
        break;
    }
    }
    removeDriver();
}

void CAmpComThread::detectAmpType()
{
    struct Model
    {
        DeviceType type;
        const char *notFound;
        const char *found;
        const char *finished;
    };
    static const Model models[] = {
        {DeviceType::Holma, QT_TR_NOOP("Amp detection: No Holma found on port '%1'"),
         QT_TR_NOOP("Amp detection: Found Holma with Version '%1' on port '%2'"),
         QT_TR_NOOP("Amp detection Holma finished")},
        {DeviceType::Mirra, QT_TR_NOOP("Amp detection: No Mirra found on port '%1'"),
         QT_TR_NOOP("Amp detection: Found Mirra with Version '%1' on port '%2'"),
         QT_TR_NOOP("Amp detection Mirra finished")},
        {DeviceType::Kelo, QT_TR_NOOP("Amp detection: No Kelo found on port '%1'"),
         QT_TR_NOOP("Amp detection: Found Kelo with Version '%1' on port '%2'"),
         QT_TR_NOOP("Amp detection Kelo finished")},
    };
    CSerialPort port;
    DeviceType detected = DeviceType::Unknown;
    bool canceled = false;
    for (const Model &model : models) {
        CAmpCom *driver = installDriver(model.type);
        connectSignalsFromAmpCom();
        QString logText = tr(model.notFound).arg(m_portName);
        QString terminal;
        QString error;
        const bool read = driver->readRunModeTerminalString(port, terminal, error, true);
        if (read && !driver->isCancelAction()) {
            QString version;
            QString other[6];
            bool parsed = false;
            if (auto *holma = qobject_cast<CAmpComHolma *>(driver))
                parsed = holma->parseTerminalString(terminal, version, other[0], other[1],
                                                    other[2]);
            else if (auto *brLdr = qobject_cast<CAmpComBrLdrC *>(driver))
                parsed = brLdr->parseTerminalString(terminal, version, other[0], other[1],
                                                    other[2], other[3], other[4], other[5]);
            if (parsed) {
                logText = tr(model.found).arg(version, m_portName);
                detected = model.type;
            }
        }
        QString statusText = tr(model.finished);
        if (driver->isCancelAction()) {
            logText = tr("Amp detection was canceled.");
            statusText = logText;
            canceled = true;
        }
        emit loggingInfo(logText);
        emit statusInfo(statusText, -1);
        removeDriver();
        if (canceled || detected != DeviceType::Unknown)
            break;
    }
    if (!canceled)
        emit statusInfo(tr("Amp detection finished"), -1);
    emit ampTypeDetectionResult(detected);
}

} // namespace quorvel::CoreLib::DeviceService
