// The update engine's HTTP commands: link states, TFTP server address and remote id over each
// device's command page, the answers, the link check and the steps from one command to the next.
#include "CZemoUpdate.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <iterator>

namespace quorvel::TovanUpdate {

namespace {

enum Command : int {
    ReadLinkState1,
    ReadLinkState2,
    SetServerAddress,
    SetRemId,
};

// A command: its page and command text (the argument follows), the device's state after
// sending, the progress then, and its log line (%1 the argument and %2 the address, or the
// other way round).
struct CommandRow
{
    Command command;
    const char *page;
    CZemoUpdateDevice::ZemoDeviceUpdateState state;
    int progress;
    const char *logLine;
    bool addressFirst;
};

// The progress of the remote-id command: above the images' 96, below its answer's 98.
constexpr int RemIdSentProgress = 97;
constexpr int RemIdAnsweredProgress = 98;

constexpr CommandRow Commands[] = {
    { ReadLinkState1, "lxcmd.cgi?dest=core&cmd=objget%20Status_EthernetLinkStatus",
      CZemoUpdateDevice::GetEthLinkState1, 1, "Get eth link %1 status for %2", false },
    { ReadLinkState2, "lxcmd.cgi?dest=core&cmd=objget%20Status_EthernetLinkStatus",
      CZemoUpdateDevice::GetEthLinkState2, 3, "Get eth link %1 status for %2", false },
    { SetServerAddress, "lxcmd.cgi?dest=core&cmd=SETALTSERVERIP%20",
      CZemoUpdateDevice::SetTftpServerAddr, 6, "Set server IP %1 for host %2", false },
    { SetRemId, "lxcmd.cgi?dest=core&cmd=REMIDSET%20", CZemoUpdateDevice::RestoreRemId,
      RemIdSentProgress, "Device %1: Set RemId %2", true },
};

// The answer to a link-state query: where it goes and its two log lines.
struct LinkAnswerRow
{
    int step;
    quint32 CZemoUpdateDevice::*field;
    const char *finished;
    const char *unreadable;
};

constexpr LinkAnswerRow LinkAnswers[] = {
    { CZemoUpdateDevice::GetEthLinkState1, &CZemoUpdateDevice::ethLink1State,
      "Device %1: Get link state 1 request finished",
      "Device %1 Failed to convert answer for link 1 state" },
    { CZemoUpdateDevice::GetEthLinkState2, &CZemoUpdateDevice::ethLink2State,
      "Device %1: Get link state 2 request finished",
      "Device %1: Failed to convert answer for link 2 state" },
};

struct LinkTextRow
{
    unsigned int state;
    const char *text;
};

constexpr LinkTextRow LinkTexts[] = {
    { 0, "off" },
    { 1, "10MBit/s" },
    { 2, "100MBit/s" },
};

const LinkAnswerRow *linkAnswer(int step)
{
    for (const LinkAnswerRow &row : LinkAnswers) {
        if (row.step == step) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

QString CZemoUpdate::deviceLinkStateToString(unsigned int state)
{
    for (const LinkTextRow &row : LinkTexts) {
        if (row.state == state) {
            return QString::fromLatin1(row.text);
        }
    }
    return QStringLiteral("%1 = unknown").arg(state);
}

void CZemoUpdate::sendCommand(int command, CZemoUpdateDevice *device, const QString &argument)
{
    const CommandRow &row = Commands[command];
    QUrl url(
        QStringLiteral("http://%1/%2%3").arg(device->ipAddress, QLatin1String(row.page), argument),
        QUrl::TolerantMode);
    if (m_httpPort != 80) {
        url.setPort(m_httpPort);
    }
    QNetworkReply *reply = networkAccessManager.get(QNetworkRequest(url));
    setState(device, row.state);
    const QString address = device->ipAddress;
    // Entered before anything is emitted: a receiver that ends the update finds it.
    pendingRequests.insert(reply, device);
    const quint64 generation = m_generation;
    emit updateProgress(address, row.progress);
    if (generation == m_generation) {
        log(row.addressFirst ? QString::fromLatin1(row.logLine).arg(address, argument)
                             : QString::fromLatin1(row.logLine).arg(argument, address));
    }
}

bool CZemoUpdate::sendCommandToAll(int command, const QString &argument)
{
    const quint64 generation = m_generation;
    for (const QString &address : deviceAddresses()) {
        if (generation != m_generation) {
            break;
        }
        CZemoUpdateDevice *device = deviceWithIpAddress(address);
        if (device != nullptr && !device->updateFailed) {
            sendCommand(command, device,
                        command == SetServerAddress ? device->tftpServerAddress : argument);
        }
    }
    return !pendingRequests.isEmpty();
}

bool CZemoUpdate::getEthLinkStateViaHttp(CZemoUpdateDevice::DeviceEhtLink link)
{
    return sendCommandToAll(link == CZemoUpdateDevice::EthLink1 ? ReadLinkState1 : ReadLinkState2,
                            QString::number(int(link)));
}

bool CZemoUpdate::setTftpServerIpViaHttp()
{
    return sendCommandToAll(SetServerAddress, QString());
}

bool CZemoUpdate::setRemIdViaHttp(const CRemId &remId, CZemoUpdateDevice *device)
{
    if (device->updateFailed) {
        return false;
    }
    sendCommand(SetRemId, device, remId.toString());
    return true;
}

void CZemoUpdate::on_httpNetworkRequestFinished(QNetworkReply *reply)
{
    const auto entry = pendingRequests.constFind(reply);
    if (entry == pendingRequests.constEnd() || ending()) {
        reply->deleteLater();
        return;
    }
    CZemoUpdateDevice *device = entry.value();
    const quint64 generation = m_generation;
    handleHttpAnswer(device, reply);
    if (generation != m_generation) {
        return;
    }
    if (pendingRequests.remove(reply) > 0) {
        reply->deleteLater();
    }
    endHttpStepIfDone();
}

void CZemoUpdate::handleHttpAnswer(CZemoUpdateDevice *device, QNetworkReply *reply)
{
    const QString address = device->ipAddress;
    if (reply->error() != QNetworkReply::NoError) {
        setUpdateFailedForDevice(device);
        log(QStringLiteral("Device %1 (state=%2) request finished failed, error=%3")
                .arg(address, deviceUpdateStateToString(device->state))
                .arg(int(reply->error())));
        return;
    }
    device->updateFailed = false;
    if (const LinkAnswerRow *row = linkAnswer(engineState)) {
        log(QString::fromLatin1(row->finished).arg(address));
        QByteArray body = reply->readAll();
        const int nul = body.indexOf('\0');
        if (nul >= 0) {
            body.truncate(nul);
        }
        bool ok = false;
        const uint value = QString::fromLatin1(body).toUInt(&ok, 10);
        if (ok) {
            device->*(row->field) = value;
        } else {
            log(QString::fromLatin1(row->unreadable).arg(address));
            setUpdateFailedForDevice(device);
        }
        return;
    }
    switch (engineState) {
    case CZemoUpdateDevice::SetTftpServerAddr:
        log(QStringLiteral("Device %1: Set server IP request finished").arg(address));
        break;
    case CZemoUpdateDevice::WaitForUImageInitRamFs:
        if (device->state == CZemoUpdateDevice::RestoreRemId) {
            log(QStringLiteral("Device %1: Restore RemId request finished").arg(address));
            setState(device, CZemoUpdateDevice::WaitOcaConnectedWithRestoredRemId);
            emit updateProgress(address, RemIdAnsweredProgress);
        } else {
            log(QStringLiteral("Device %1: Unexpected device state %2")
                    .arg(address, deviceUpdateStateToString(device->state)));
        }
        break;
    default:
        logUnexpectedStep();
        break;
    }
}

void CZemoUpdate::endHttpStepIfDone()
{
    if (!pendingRequests.isEmpty() || ending()) {
        return;
    }
    switch (engineState) {
    case CZemoUpdateDevice::GetEthLinkState1:
        engineState = CZemoUpdateDevice::GetEthLinkState2;
        if (!getEthLinkStateViaHttp(CZemoUpdateDevice::EthLink2)) {
            terminate();
        }
        break;
    case CZemoUpdateDevice::GetEthLinkState2:
        engineState = CZemoUpdateDevice::SetTftpServerAddr;
        if (!setTftpServerIpViaHttp()) {
            terminate();
        }
        break;
    case CZemoUpdateDevice::SetTftpServerAddr:
        if (checkLinkStates()) {
            startLoadInitialPackageViaOca();
        } else {
            const quint64 generation = m_generation;
            emit displayMessage(
                2, QObject::tr("Warning"),
                QObject::tr("The Ethernet link connections of some amplifiers participating in "
                            "the update are not as required. For this update, only Ethernet "
                            "link 1 (upper port on the Tovan) is allowed to be connected.\nPlease "
                            "check your Ethernet connection topology."));
            if (generation == m_generation) {
                terminate();
            }
        }
        break;
    case CZemoUpdateDevice::WaitForUImageInitRamFs:
        break;
    default:
        logUnexpectedStep();
        break;
    }
}

void CZemoUpdate::logUnexpectedStep()
{
    log(QStringLiteral("Internal error: unexpected state %1 in on_httpRequestFinished")
            .arg(engineState));
}

bool CZemoUpdate::checkLinkStates()
{
    bool result = true;
    for (const auto &entry : devices) {
        const CZemoUpdateDevice &device = *entry.second;
        if (device.updateFailed || (device.ethLink1State != 0 && device.ethLink2State == 0)) {
            continue;
        }
        log(QStringLiteral("Device %1, wrong Eth Link state: Link 1: %2, Link 2: %3")
                .arg(device.ipAddress, deviceLinkStateToString(device.ethLink1State),
                     deviceLinkStateToString(device.ethLink2State)));
        result = false;
    }
    return result;
}

bool CZemoUpdate::hasPendingRequest(const CZemoUpdateDevice *device) const
{
    for (const CZemoUpdateDevice *waiting : pendingRequests) {
        if (waiting == device) {
            return true;
        }
    }
    return false;
}

bool CZemoUpdate::dropRequests(const CZemoUpdateDevice *device)
{
    QList<QNetworkReply *> dropped;
    for (auto it = pendingRequests.begin(); it != pendingRequests.end();) {
        if (it.value() == device) {
            dropped.append(it.key());
            it = pendingRequests.erase(it);
        } else {
            ++it;
        }
    }
    for (QNetworkReply *reply : qAsConst(dropped)) {
        reply->abort();
        reply->deleteLater();
    }
    return !dropped.isEmpty();
}

} // namespace quorvel::TovanUpdate
