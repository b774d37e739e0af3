#pragma once

#include "CCanInterfacePlugin.h"

#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>

#include <memory>

namespace quorvel::Carnit {

class COstraDeviceDetectionThread;

// Root object of the Ethernet box plug-in: creates box interfaces, scans for boxes on a
// detection thread (one scan at a time) and keeps the addresses a scan asks directly.
// Lives in the module's thread; the scan's end arrives there through a queued connection.
class CInterfaceOstraPlugin : public QObject, public CCanInterfacePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.quorvel.CanInterfaces.CInterfaceOstraPlugin")
    Q_INTERFACES(quorvel::Carnit::CCanInterfacePlugin)
public:
    static constexpr int ScanTimeoutMs = 4000;
    static constexpr unsigned short ScanPort = 33333;

    CInterfaceOstraPlugin();
    // Waits for a running scan to end.
    ~CInterfaceOstraPlugin() override;

    QString pluginName() const override;
    int pluginId() const override;
    QString interfaceType() const override;
    CCanInterface *createInterface() override;
    bool addDedicatedAddressForScan(const QString &address) override;
    bool removeDedicatedAddressForScan(const QString &address) override;
    QStringList listDedicatedAddressForScan() override;

    // Timing of the next scans (tests shorten the window and move the port).
    void setScanParameters(int timeoutMs, unsigned short port);

public slots:
    int scanInterfaces() override;
    void deviceDetectionThreadFinished();

signals:
    void interfaceScanFinished(int pluginId, QList<CCanInterface *> interfaceList);

private:
    std::unique_ptr<COstraDeviceDetectionThread> m_detectionThread;
    QMutex m_scanLock;
    QList<QHostAddress> m_dedicatedAddresses;
    int m_scanTimeoutMs = ScanTimeoutMs;
    unsigned short m_scanPort = ScanPort;
};

} // namespace quorvel::Carnit
