#pragma once

#include "AZemoPackageTransfer.h"
#include "CTftpThread.h"
#include "CZemoUpdateDevice.h"

#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CRemId.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

class QHostAddress;
class QNetworkAddressEntry;
class QNetworkReply;

namespace quorvel::TovanUpdate {

// The update engine of the tool: drives a set of amplifiers through a network firmware update.
// Over each device's HTTP command page it reads both Ethernet link states and sets the TFTP
// server address, checks that only link 1 is up, sends the initial package over OCA, serves the
// three images by TFTP and follows each device back onto OCA with its old remote id. Each device
// fails on its own (a time-out per state); the end is reported once with the addresses of the
// updated and of all other devices.
//
// Lives on the GUI thread with its timer, its network access and its records; the TFTP servers
// run on the thread of CTftpThread and report through queued signals.
class CZemoUpdate : public QObject
{
    Q_OBJECT

public:
    using CRemId = CoreLib::DataTypes::CRemId;
    using CDeviceGuid = CoreLib::DataTypes::CDeviceGuid;
    // Monotonic milliseconds.
    using Clock = std::function<qint64()>;

    explicit CZemoUpdate(QObject *parent = nullptr);
    // Ends an update (finished), then lets the server thread finish.
    ~CZemoUpdate() override;

    // Takes the records (null ones skipped; of two with one address the later counts). The
    // caller checks isUpdateActive() first; while active the records are deleted unused.
    void startUpdate(const QList<CZemoUpdateDevice *> &devices);
    void cancelUpdate();
    bool isUpdateActive() const { return updateActive; }
    CZemoUpdateDevice *deviceWithIpAddress(const QString &ipAddress) const;

    // False (the folder kept) while an update is active; a missing folder is logged and taken.
    bool setTftpServerWorkingDir(const QDir &dir);
    bool setFwPackageDir(const QDir &dir);
    QDir tftpServerWorkingDir() const { return m_tftpServerWorkingDir; }
    QDir fwPackageDir() const { return m_fwPackageDir; }
    // Serves the working folder on 127.0.0.1 to loopback clients, without devices, until
    // cancelUpdate(); active whatever the start gave.
    bool startTftpModeOnly();

    // The host address entry a device is told to fetch from: the first IPv4 entry whose
    // subnet holds the device's address.
    static bool serverAddressEntry(const QHostAddress &device,
                                   const QList<QNetworkAddressEntry> &entries,
                                   QNetworkAddressEntry *chosen);

    // For tests; the product keeps the defaults. The clock (a QElapsedTimer), the scale of the
    // state time-outs and of the 5000 ms check tick (1), the devices' HTTP port (80), the
    // port of the TFTP servers (69) and the transfer of the initial package (COcaFirmwareUpdate).
    // Set while idle.
    void setClock(Clock clock);
    void setTimeScale(double scale);
    void setHttpPort(quint16 port);
    void setTftpServerPort(quint16 port);
    void setPackageTransfer(std::unique_ptr<AZemoPackageTransfer> transfer);

public slots:
    void onOcaConnectionLost(QString ipAddress, ushort sessionId);
    void onOcaServiceLost(QString ipAddress);
    void onOcaConnectionEstablished(QString ipAddress, quorvel::CoreLib::DataTypes::CRemId remId,
                                    ushort sessionId,
                                    quorvel::CoreLib::DataTypes::CDeviceGuid guid);

signals:
    // Declared for a status line; never emitted.
    void updateStatusInfo(QString statusText);
    void updateLoggingInfo(QString logText);
    // Per cent; 0 after a failure.
    void updateProgress(QString ipAddress, int progress);
    void updateFailedForDevice(QString ipAddress);
    void finished(QList<QString> devicesSuccess, QList<QString> devicesFailed);
    // msgType as QMessageBox's icon: 1 information, 2 warning, 3 critical.
    void displayMessage(int msgType, QString title, QString msg);

protected slots:
    void on_httpNetworkRequestFinished(QNetworkReply *reply);
    void on_tftpServer_loggingInfo(const QString &logText);
    void on_tftpServer_progressInfo(const QString &clientIpAddress, int progress);
    void on_tftpServer_getRequestFromClient(const QString &clientIpAddress,
                                            const QString &fileName);
    void on_tftpServer_putRequestFromClient(const QString &clientIpAddress,
                                            const QString &fileName);
    void on_tftpServer_getRequestFromClientFinished(const QString &clientIpAddress,
                                                    const QString &fileName, bool success);
    void on_tftpServer_putRequestFromClientFinished(const QString &clientIpAddress,
                                                    const QString &fileName, bool success);
    void
    on_ocaFirmwareUpdateFinished(const QList<quorvel::CoreLib::DataTypes::CRemId> &devicesSuccess,
                                 const QList<quorvel::CoreLib::DataTypes::CRemId> &devicesFailed);
    void on_ocaFirmwareUpdateStepProgress(int progress);
    void on_ocaFirmwareUpdateStatusInfo(const QString &statusInfo);
    void on_ocaFirmwareUpdateLoggingInfo(const QString &loggingInfo);
    void
    on_ocaFirmwareUpdateTransferFinishedForDevice(const quorvel::CoreLib::DataTypes::CRemId &remId);
    void on_checkTimeout();

private:
    using State = CZemoUpdateDevice::ZemoDeviceUpdateState;
    using DeviceTable = std::map<QString, std::unique_ptr<CZemoUpdateDevice>>;

    // The update (CZemoUpdate.cpp).
    void terminate();
    void setUpdateFailedForDevice(CZemoUpdateDevice *device);
    CZemoUpdateDevice *deviceWithRemId(const CRemId &remId) const;
    static QString deviceUpdateStateToString(int state);
    void logDeviceState(CZemoUpdateDevice *device);
    void logTimeout(const CZemoUpdateDevice *device);
    void log(const QString &text);
    // Sets a folder unless an update is active (texts: while active, missing).
    bool setFolder(QDir &folder, const QDir &dir, const char *whileActive, const char *missing);
    void setState(CZemoUpdateDevice *device, State state);
    qint64 now() const;
    qint64 scaled(qint64 milliseconds) const;
    // The addresses of the devices now, for loops that emit (a receiver may end the update).
    QList<QString> deviceAddresses() const;
    // True while terminate() runs: the slots then return at once.
    bool ending() const { return m_terminating; }
    void connectSignalsTftpServerThread(CTftpThread *thread);

    // HTTP commands (CZemoUpdateHttp.cpp).
    bool getEthLinkStateViaHttp(CZemoUpdateDevice::DeviceEhtLink link);
    bool setTftpServerIpViaHttp();
    bool setRemIdViaHttp(const CRemId &remId, CZemoUpdateDevice *device);
    bool checkLinkStates();
    static QString deviceLinkStateToString(unsigned int state);
    void sendCommand(int command, CZemoUpdateDevice *device, const QString &argument);
    bool sendCommandToAll(int command, const QString &argument);
    void handleHttpAnswer(CZemoUpdateDevice *device, QNetworkReply *reply);
    // Takes the engine's next step once no request is outstanding (reply handler and time-out
    // check).
    void endHttpStepIfDone();
    // Takes the device's outstanding requests out and aborts them; whether there were any.
    bool dropRequests(const CZemoUpdateDevice *device);
    bool hasPendingRequest(const CZemoUpdateDevice *device) const;
    void logUnexpectedStep();

    // TFTP serving (CZemoUpdateTftp.cpp).
    void determineReqiredTftpServerAddresses();
    bool startTftpServers();
    bool stopTftpServers();
    bool getUpdateFileInFirmwarePackageDir(const QDir &dir, QString &file);

    // OCA transfer and reconnection (CZemoUpdateOca.cpp).
    bool startLoadInitialPackageViaOca();
    void connectPackageTransfer();
    void disconnectPackageTransfer();
    void deviceUpdated(CZemoUpdateDevice *device);
    void remIdRestored(CZemoUpdateDevice *device);

    QList<QString> tftpServerAddresses;
    // The netmask of the entry each server address came from.
    QHash<QString, QString> m_tftpServerNetmasks;
    CTftpThread tftpThread;
    QDir m_tftpServerWorkingDir { QString() };
    bool m_tftpServerWorkingDirSet = false;
    QDir m_fwPackageDir { QString() };
    QNetworkAccessManager networkAccessManager;
    QHash<QNetworkReply *, CZemoUpdateDevice *> pendingRequests;
    bool updateActive = false;
    DeviceTable devices;
    int engineState = 0;
    std::unique_ptr<AZemoPackageTransfer> ocaFirmwareUpdate;
    QTimer checkTimer;

    QElapsedTimer m_monotonic;
    Clock m_clock;
    double m_timeScale = 1.0;
    quint16 m_httpPort = 80;
    bool m_terminating = false;
    // Counts the ends of updates: a loop that emits stops when it changes.
    quint64 m_generation = 0;
};

} // namespace quorvel::TovanUpdate
