#include "deviceService/CAmpCom.h"

#include "comPort/CSerialClock.h"
#include "deviceService/CLoaderCom.h"
#include "deviceService/ServiceWait.h"
#include "sRecord/CSRecordRead.h"

#include <QFileInfo>

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialPort;

CAmpCom::CAmpCom(const QString &portName, const QString &folder, DeviceType deviceType,
                 SleepFunction sleep, QObject *parent)
    : QObject(parent)
    , m_sleep(sleep)
    , m_portName(portName)
    , m_folder(folder)
    , m_deviceType(deviceType)
{
}

bool CAmpCom::getTerminalStringValueFromKey(const QString &text, const QString &key,
                                            const QChar &delimiter, QString &value)
{
    const int keyAt = text.indexOf(key);
    if (keyAt <= 0)
        return false;
    const int first = text.indexOf(delimiter, keyAt);
    if (first < 0)
        return false;
    const int second = text.indexOf(delimiter, first + 1);
    if (second < 0)
        return false;
    value = text.mid(first + 1, second - first - 1);
    return true;
}

bool CAmpCom::isCancelAction() const
{
    return m_cancelAction;
}

QString CAmpCom::determineFwUpdateLoaderFile(const CFwUpdateDescriptor &descriptor, int cpuType,
                                             const QString &folder, const QString &defaultName)
{
    const QString number = QString::number(cpuType);
    QString file;
    for (const CLoaderDescriptor &loader : descriptor.m_loaders) {
        if (loader.m_hardwareTypes.contains(number))
            file = loader.m_file;
    }
    if (!file.isEmpty())
        return file;
    log(tr("No matching loader found in the firmware update descriptor, fall back to default "
           "loader name."));
    return folder + QLatin1Char('/') + defaultName;
}

QString CAmpCom::cpuTypeToString(EMcuCpuType type)
{
    switch (type) {
    case McuMC68HC908AZ60:
        return QStringLiteral("MC68HC908AZ60");
    case McuMC68HC908AZ60A:
        return QStringLiteral("MC68HC908AZ60A");
    case McuMB90F540:
        return QStringLiteral("MB90F540");
    case McuMB90F340:
        return QStringLiteral("MB90F340");
    default:
        return tr("unknown");
    }
}

bool CAmpCom::askUserAndWaitAnswer(const QString &question)
{
    m_replyRetry = kReplyWaiting;
    emit askRetryAmpCom(question);
    while (m_replyRetry == kReplyWaiting)
        sleepMs(70);
    return m_replyRetry == 1;
}

QString CAmpCom::secondsText(qint64 ms)
{
    const qint64 tenths = (ms + 50) / 100;
    return tr("%1.%2sec").arg(tenths / 10).arg(tenths % 10);
}

QString CAmpCom::durationText(qint64 ms)
{
    if (ms <= 59999)
        return secondsText(ms);
    const qint64 seconds = (ms + 500) / 1000;
    return tr("%1min %2sec").arg(seconds / 60).arg(seconds % 60);
}

void CAmpCom::sleepMs(unsigned long ms) const
{
    ServiceWait::sleep(m_sleep, ms);
}

bool CAmpCom::prepareRunModePort(CSerialPort &port, QString &error, bool &wasOpen)
{
    CSerialPort::SConfig config;
    runModePortConfig(config);
    wasOpen = port.isOpened();
    if (wasOpen) {
        if (port.setConfig(config) != 0) {
            error = tr("Could not configure port '%1'").arg(m_portName);
            return false;
        }
    } else if (port.open(m_portName, config) != 0) {
        error = tr("Could not open port '%1'").arg(m_portName);
        return false;
    }
    return true;
}

QByteArray CAmpCom::cutAtNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

bool CAmpCom::runAttempts(const std::function<bool(QString &question)> &attempt,
                          const QString &successText, const QString &failureText,
                          QString (*duration)(qint64))
{
    QString question;
    for (;;) {
        m_replyRetry = 0;
        const qint64 start = ComPort::CSerialClock::elapsedMs();
        if (!m_cancelAction && attempt(question)) {
            statusAndLog(successText, -1);
            log(tr("Finished after ") + duration(ComPort::CSerialClock::elapsedMs() - start));
            m_replyRetry = 0;
            return true;
        }
        if (!question.isEmpty() && !m_cancelAction) {
            if (!askUserAndWaitAnswer(question))
                log(tr("Retry was canceled."));
        }
        if (m_cancelAction) {
            statusAndLog(tr("Firmware update canceled by user."), -1);
            return false;
        }
        if (m_replyRetry != 1) {
            log(failureText);
            return false;
        }
    }
}

bool CAmpCom::openServicePort(CSerialPort &port)
{
    CSerialPort::SConfig config;
    runModePortConfig(config);
    if (port.open(m_portName, config) != 0) {
        statusAndLog(tr("Could not open port '%1'").arg(m_portName), -1);
        return false;
    }
    return true;
}

int CAmpCom::uploadLoaderBlocks(const QString &file, unsigned int blockSize,
                                const BlockSender &send)
{
    if (!QFileInfo::exists(file)) {
        log(tr("Could not open Loader file '%1'").arg(file));
        return -1;
    }
    SRecord::CSRecordRead image(file, this);
    unsigned int lowest = 0;
    unsigned int highest = 0;
    unsigned int total = 0;
    if (!send || !image.getRange(lowest, highest, total))
        return -1;
    const QString actionText = tr("Upload loader");
    log(actionText + tr(" '%1'").arg(file));
    status(actionText, 0);
    quint32 sent = 0;
    for (;;) {
        bool endOfFile = false;
        SRecord::ESRecType type = SRecord::SRecS1;
        unsigned int address = 0;
        QByteArray data;
        if (!image.getBlock(endOfFile, type, address, data,
                            SRecord::CSRecordRead::ReturnEmptyBlocks, blockSize)) {
            log(tr("Error while reading block from loader file '%1'").arg(file));
            return -1;
        }
        if (endOfFile)
            return 0;
        if (!send(address, data)) {
            log(tr("Error while uploading block from loader file '%1'").arg(file));
            return -1;
        }
        sent += quint32(data.size());
        status(actionText, total ? int(sent * 100u / total) : 100);
    }
}

bool CAmpCom::writeImageBlocks(CSerialPort &port, CLoaderCom *loader,
                               SRecord::CSRecordRead &image, unsigned int blockSize,
                               unsigned int total)
{
    const QString uploading = tr("Uploading Firmware");
    quint32 written = 0;
    for (;;) {
        bool endOfFile = false;
        SRecord::ESRecType type = SRecord::SRecS1;
        unsigned int address = 0;
        QByteArray data;
        const bool ok = image.getBlock(endOfFile, type, address, data,
                                       SRecord::CSRecordRead::ReturnEmptyBlocks, blockSize);
        if (m_cancelAction)
            return false;
        if (!ok) {
            logAndStatus(tr("Error while reading a block from the MHX/SRecord file."), -1);
            return false;
        }
        if (uint(data.size()) > blockSize) {
            logAndStatus(tr("Error: buffer overwritten while reading MHX/SRecord-File."), -1);
            return false;
        }
        if (endOfFile)
            return true;
        const bool blockWritten =
            loader->writeToLoader(port, CLoaderCom::MemFlash, address,
                                  reinterpret_cast<uchar *>(data.data()), uint(data.size()));
        if (m_cancelAction)
            return false;
        if (!blockWritten) {
            logAndStatus(tr("Error while write block to the flash, blockAddr 0x%1, size 0x%2")
                             .arg(address, 8, 16, QLatin1Char('0'))
                             .arg(uint(data.size()), 8, 16, QLatin1Char('0')),
                         -1);
            return false;
        }
        written += quint32(data.size());
        status(uploading, int(written * 100u / total));
        if (m_cancelAction)
            return true;
    }
}

} // namespace quorvel::CoreLib::DeviceService
