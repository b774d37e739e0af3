#pragma once

#include "CCanInterfacePlugin.h"

#include <QObject>

namespace quorvel::Carnit {

// Root object of the loopback test plug-in. Id, name and type come from the build
// (LOOP_PLUGIN_ID, LOOP_PLUGIN_NAME, LOOP_PLUGIN_TYPE); a scan reports what the test set
// with VirtualCanBus::setScanReport for this plug-in's name, before scanInterfaces returns,
// later from the event loop, or never.
class CInterfaceLoopPlugin : public QObject, public CCanInterfacePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CCanInterfacePlugin_iid)
    Q_INTERFACES(quorvel::Carnit::CCanInterfacePlugin)
public:
    CInterfaceLoopPlugin();
    ~CInterfaceLoopPlugin() override;

    QString pluginName() const override;
    int pluginId() const override;
    QString interfaceType() const override;
    CCanInterface *createInterface() override;
    bool addDedicatedAddressForScan(const QString &address) override;
    bool removeDedicatedAddressForScan(const QString &address) override;
    QStringList listDedicatedAddressForScan() override;

public slots:
    int scanInterfaces() override;

signals:
    void interfaceScanFinished(int pluginId, QList<CCanInterface *> interfaceList);

private:
    void report();

    QStringList m_addresses;
    bool m_scanning = false;
};

} // namespace quorvel::Carnit
