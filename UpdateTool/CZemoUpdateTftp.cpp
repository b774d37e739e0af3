// The update engine's TFTP serving: the server addresses per device, starting and stopping the
// server thread, the two folders, the package file, and each device's reads moving it from
// image to image.
#include "CZemoUpdate.h"

#include "tftp/TftpAddressSelection.h"

#include <QCoreApplication>
#include <QNetworkInterface>

#include <iterator>

namespace quorvel::TovanUpdate {

namespace {

using Device = CZemoUpdateDevice;

// The images in the order a device fetches them: the file it requests, its state while waiting
// for and while fetching it, its state after it, and its progress (base + p * span / 100).
struct ImageRow
{
    const char *file;
    Device::ZemoDeviceUpdateState waiting;
    Device::ZemoDeviceUpdateState transfer;
    Device::ZemoDeviceUpdateState next;
    int base;
    int span;
};

constexpr ImageRow Images[] = {
    { "/uImage_initramfs", Device::WaitForUImageInitRamFs,
      Device::UImageInitRamFsTransferInProgress, Device::WaitForUImage, 15, 35 },
    { "/uImage", Device::WaitForUImage, Device::UImageTransferInProgress,
      Device::WaitForReInitUpdate, 50, 15 },
    { "/quorvel.tovan.reinit.update", Device::WaitForReInitUpdate,
      Device::ReInitUpdateTransferInProgress, Device::WaitOcaReconnect, 65, 31 },
};

// Where a device stands towards the images.
enum class Role { Waiting, Transfer, Other };

struct Standing
{
    Role role = Role::Other;
    const ImageRow *image = nullptr;
};

Standing standingOf(int state)
{
    for (const ImageRow &image : Images) {
        if (image.waiting == state) {
            return { Role::Waiting, &image };
        }
        if (image.transfer == state) {
            return { Role::Transfer, &image };
        }
    }
    return {};
}

enum class Reaction {
    StartTransfer, // the transfer state, the new state logged, the progress base
    Retry, // the re-try line
    Unexpected, // the unexpected-GET line
    Nothing,
    Next, // the state after the image, logged
    FailedBack, // the GET-failed line, back to waiting, logged
    UnexpectedEnd, // the unexpected-GET-finished line
};

// The reaction to a read request by the device's standing and whether the file is its image's.
struct RequestRow
{
    Role role;
    bool itsImage;
    Reaction reaction;
};

constexpr RequestRow Requests[] = {
    { Role::Waiting, true, Reaction::StartTransfer },
    { Role::Waiting, false, Reaction::Unexpected },
    { Role::Transfer, true, Reaction::Retry },
    { Role::Transfer, false, Reaction::Nothing },
    { Role::Other, false, Reaction::Unexpected },
};

// The reaction to the end of a read, also by its success.
struct EndRow
{
    Role role;
    bool itsImage;
    bool success;
    Reaction reaction;
};

constexpr EndRow Ends[] = {
    { Role::Transfer, true, true, Reaction::Next },
    { Role::Transfer, true, false, Reaction::FailedBack },
    { Role::Transfer, false, true, Reaction::UnexpectedEnd },
    { Role::Transfer, false, false, Reaction::UnexpectedEnd },
};

Reaction requestReaction(const Standing &standing, bool itsImage)
{
    for (const RequestRow &row : Requests) {
        if (row.role == standing.role && row.itsImage == itsImage) {
            return row.reaction;
        }
    }
    return Reaction::Unexpected;
}

Reaction endReaction(const Standing &standing, bool itsImage, bool success)
{
    for (const EndRow &row : Ends) {
        if (row.role == standing.role && row.itsImage == itsImage && row.success == success) {
            return row.reaction;
        }
    }
    return Reaction::UnexpectedEnd;
}

bool isItsImage(const Standing &standing, const QString &fileName)
{
    return standing.image != nullptr && fileName == QLatin1String(standing.image->file);
}

// The fixed server of the TFTP-only mode: loopback, for loopback clients.
const char *const FallbackServerAddress = "127.0.0.1";
const char *const FallbackServerNetmask = "255.0.0.0";
constexpr int StopWaitMs = 9999;

} // namespace

bool CZemoUpdate::serverAddressEntry(const QHostAddress &device,
                                     const QList<QNetworkAddressEntry> &entries,
                                     QNetworkAddressEntry *chosen)
{
    for (const QNetworkAddressEntry &entry : entries) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol &&
            CoreLib::TFTP::isAddrInSubnet(device, entry.ip(), entry.netmask())) {
            *chosen = entry;
            return true;
        }
    }
    return false;
}

void CZemoUpdate::determineReqiredTftpServerAddresses()
{
    tftpServerAddresses.clear();
    m_tftpServerNetmasks.clear();
    for (const auto &entry : devices) {
        CZemoUpdateDevice &device = *entry.second;
        const QList<QNetworkAddressEntry> entries =
            QNetworkInterface::interfaceFromIndex(int(device.interfaceIndex)).addressEntries();
        if (entries.isEmpty()) {
            log(QStringLiteral("Determine server address for device %1, ifIndex %2, no address "
                               "entries!")
                    .arg(device.ipAddress)
                    .arg(device.interfaceIndex));
            continue;
        }
        QNetworkAddressEntry chosen;
        if (!serverAddressEntry(QHostAddress(device.ipAddress), entries, &chosen)) {
            log(QStringLiteral("Determine server address for device %1, ifIndex %2: could not "
                               "find matching network address!")
                    .arg(device.ipAddress)
                    .arg(device.interfaceIndex));
            continue;
        }
        device.tftpServerAddress = chosen.ip().toString();
        if (!tftpServerAddresses.contains(device.tftpServerAddress)) {
            tftpServerAddresses.append(device.tftpServerAddress);
            m_tftpServerNetmasks.insert(device.tftpServerAddress, chosen.netmask().toString());
        }
    }
}

bool CZemoUpdate::startTftpServers()
{
    if (tftpThread.isRunning()) {
        log(QStringLiteral("Start TFTP servers: the TFTP server thread is still running!"));
        return false;
    }
    if (tftpServerAddresses.isEmpty()) {
        log(QStringLiteral("Start TFTP servers: empty address list!"));
        return false;
    }
    // Only the image folder is served, never the current one.
    if (!m_tftpServerWorkingDirSet || !m_tftpServerWorkingDir.exists()) {
        log(QStringLiteral("Start TFTP servers: TFTP server working dir does not exist!"));
        return false;
    }
    tftpThread.setTftpServerAddrList(tftpServerAddresses);
    tftpThread.setTftpServerNetmasks(m_tftpServerNetmasks);
    tftpThread.setTftpServerWorkingDir(m_tftpServerWorkingDir);
    tftpThread.start(QThread::InheritPriority);
    return true;
}

bool CZemoUpdate::stopTftpServers()
{
    if (!tftpThread.isRunning()) {
        return true;
    }
    tftpThread.quit();
    QElapsedTimer waited;
    waited.start();
    while (!tftpThread.wait(10) && waited.elapsed() <= StopWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

bool CZemoUpdate::startTftpModeOnly()
{
    if (updateActive) {
        return false;
    }
    tftpServerAddresses = { QString::fromLatin1(FallbackServerAddress) };
    m_tftpServerNetmasks = { { QString::fromLatin1(FallbackServerAddress),
                               QString::fromLatin1(FallbackServerNetmask) } };
    const bool started = startTftpServers();
    updateActive = true;
    return started;
}

bool CZemoUpdate::setFolder(QDir &folder, const QDir &dir, const char *whileActive,
                            const char *missing)
{
    if (updateActive) {
        log(QString::fromLatin1(whileActive));
        return false;
    }
    folder = dir;
    if (!dir.exists()) {
        log(QString::fromLatin1(missing));
    }
    return true;
}

bool CZemoUpdate::setTftpServerWorkingDir(const QDir &dir)
{
    const bool set = setFolder(m_tftpServerWorkingDir, dir,
                               "Trying to set the TFTP server working dir while update is active!",
                               "Trying to set a TFTP server working dir which does not exist!");
    m_tftpServerWorkingDirSet = m_tftpServerWorkingDirSet || set;
    return set;
}

bool CZemoUpdate::setFwPackageDir(const QDir &dir)
{
    return setFolder(m_fwPackageDir, dir,
                     "Trying to set the firmware packet dir while update is active!",
                     "Trying to set a firmware packet dir which does not exist!");
}

bool CZemoUpdate::getUpdateFileInFirmwarePackageDir(const QDir &dir, QString &file)
{
    file.clear();
    const QFileInfoList found =
        dir.entryInfoList({ QStringLiteral("*.update") }, QDir::Files, QDir::NoSort);
    if (found.isEmpty()) {
        log(QStringLiteral("Update firmware package contains no '.update' file!"));
        return false;
    }
    if (found.size() > 1) {
        log(QStringLiteral("Update firmware package contains more than one '.update' file!"));
        return false;
    }
    file = found.first().absoluteFilePath();
    return true;
}

void CZemoUpdate::on_tftpServer_loggingInfo(const QString &logText)
{
    // Passed on also while the update ends: the servers' last lines.
    log(logText);
}

void CZemoUpdate::on_tftpServer_getRequestFromClient(const QString &clientIpAddress,
                                                     const QString &fileName)
{
    CZemoUpdateDevice *device = ending() ? nullptr : deviceWithIpAddress(clientIpAddress);
    if (device == nullptr) {
        return;
    }
    const Standing standing = standingOf(device->state);
    const QString stateName = deviceUpdateStateToString(device->state);
    switch (requestReaction(standing, isItsImage(standing, fileName))) {
    case Reaction::StartTransfer:
        setState(device, standing.image->transfer);
        logDeviceState(device);
        emit updateProgress(clientIpAddress, standing.image->base);
        break;
    case Reaction::Retry:
        log(QStringLiteral("Device %1 State '%2': another GET request for file '%3', probably a "
                           "re-try.")
                .arg(clientIpAddress, stateName, fileName));
        break;
    case Reaction::Unexpected:
        log(QStringLiteral("Device %1 State '%2': unexpected GET request for file '%3'")
                .arg(clientIpAddress, stateName, fileName));
        break;
    default:
        break;
    }
}

void CZemoUpdate::on_tftpServer_getRequestFromClientFinished(const QString &clientIpAddress,
                                                             const QString &fileName, bool success)
{
    CZemoUpdateDevice *device = ending() ? nullptr : deviceWithIpAddress(clientIpAddress);
    if (device == nullptr) {
        return;
    }
    const Standing standing = standingOf(device->state);
    const QString stateName = deviceUpdateStateToString(device->state);
    switch (endReaction(standing, isItsImage(standing, fileName), success)) {
    case Reaction::Next:
        setState(device, standing.image->next);
        logDeviceState(device);
        break;
    case Reaction::FailedBack:
        log(QStringLiteral("Device %1 State '%2': GET failed for file '%3'")
                .arg(clientIpAddress, stateName, fileName));
        setState(device, standing.image->waiting);
        logDeviceState(device);
        break;
    default:
        log(QStringLiteral("Device %1 State '%2': unexpected GET finished for file '%3', "
                           "success = %4")
                .arg(clientIpAddress, stateName, fileName)
                .arg(success ? 1 : 0));
        break;
    }
}

void CZemoUpdate::on_tftpServer_progressInfo(const QString &clientIpAddress, int progress)
{
    CZemoUpdateDevice *device = ending() ? nullptr : deviceWithIpAddress(clientIpAddress);
    if (device == nullptr) {
        return;
    }
    const Standing standing = standingOf(device->state);
    if (standing.role == Role::Transfer) {
        emit updateProgress(clientIpAddress,
                            standing.image->base + progress * standing.image->span / 100);
    } else {
        log(QStringLiteral("%1 got a progress info from TFTP server which is not expected in "
                           "device state %2")
                .arg(clientIpAddress, deviceUpdateStateToString(device->state)));
    }
}

void CZemoUpdate::on_tftpServer_putRequestFromClient(const QString &clientIpAddress,
                                                     const QString &fileName)
{
    const CZemoUpdateDevice *device = ending() ? nullptr : deviceWithIpAddress(clientIpAddress);
    if (device != nullptr) {
        log(QStringLiteral("Device %1 State %2: unexpected PUT request for file '%3'")
                .arg(clientIpAddress, deviceUpdateStateToString(device->state), fileName));
    }
}

void CZemoUpdate::on_tftpServer_putRequestFromClientFinished(const QString &clientIpAddress,
                                                             const QString &fileName, bool)
{
    const CZemoUpdateDevice *device = ending() ? nullptr : deviceWithIpAddress(clientIpAddress);
    if (device != nullptr) {
        log(QStringLiteral("Device %1 State %2: unexpected PUT finished for file '%3'")
                .arg(clientIpAddress, deviceUpdateStateToString(device->state), fileName));
    }
}

} // namespace quorvel::TovanUpdate
