#pragma once
// Stand-in for the update engine until the network firmware update lands: the engine's
// interface with no update behind it. An update either does not start (the default: the
// records are dropped and the engine stays idle, as when its TFTP servers fail) or, after
// setStartsActive(true), stays active with its records until cancelUpdate().

#include "CZemoUpdateDevice.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QObject>

namespace quorvel::TovanUpdate {

class CZemoUpdate : public QObject
{
    Q_OBJECT

public:
    explicit CZemoUpdate(QObject *parent = nullptr);
    ~CZemoUpdate() override;

    // The caller checks isUpdateActive() first; the engine owns the records from here.
    void startUpdate(const QList<CZemoUpdateDevice *> &devices);
    void cancelUpdate();
    bool isUpdateActive() const { return m_updateActive; }
    CZemoUpdateDevice *deviceWithIpAddress(const QString &ipAddress) const;

    bool setTftpServerWorkingDir(const QDir &dir);
    bool setFwPackageDir(const QDir &dir);
    QDir tftpServerWorkingDir() const { return m_tftpServerWorkingDir; }
    QDir fwPackageDir() const { return m_fwPackageDir; }
    bool startTftpModeOnly() { return false; }

    // Stand-in only: whether the next startUpdate() becomes active.
    static void setStartsActive(bool active);

public slots:
    void onOcaConnectionLost(QString ipAddress, ushort sessionId);
    void onOcaServiceLost(QString ipAddress);
    void onOcaConnectionEstablished(QString ipAddress,
                                    quorvel::CoreLib::DataTypes::CRemId remId,
                                    ushort sessionId,
                                    quorvel::CoreLib::DataTypes::CDeviceGuid guid);

signals:
    void updateStatusInfo(QString statusText);
    void updateLoggingInfo(QString logText);
    void updateProgress(QString ipAddress, int progress);
    void updateFailedForDevice(QString ipAddress);
    void finished(QList<QString> devicesSuccess, QList<QString> devicesFailed);
    void displayMessage(int msgType, QString title, QString msg);

private:
    void terminate();

    QDir m_tftpServerWorkingDir { QString() };
    QDir m_fwPackageDir { QString() };
    bool m_updateActive = false;
    QHash<QString, CZemoUpdateDevice *> m_devices;
};

} // namespace quorvel::TovanUpdate
