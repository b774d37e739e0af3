#pragma once

#include "CCanInterfacePlugin.h"

#include <QList>
#include <QObject>

namespace quorvel::Carnit {

// Root object of the USB box plug-in: creates box interfaces and scans the USB for boxes,
// synchronously (the report comes before scanInterfaces returns). No dedicated addresses.
class CInterfaceNeskoPlugin : public QObject, public CCanInterfacePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.quorvel.CanInterfaces.CInterfaceNeskoPlugin")
    Q_INTERFACES(quorvel::Carnit::CCanInterfacePlugin)
public:
    CInterfaceNeskoPlugin();
    ~CInterfaceNeskoPlugin() override;

    QString pluginName() const override;
    int pluginId() const override;
    QString interfaceType() const override;
    CCanInterface *createInterface() override;
    bool addDedicatedAddressForScan(const QString &address) override;
    bool removeDedicatedAddressForScan(const QString &address) override;
    QStringList listDedicatedAddressForScan() override;

    // Roots of the detection (tests fabricate trees).
    Q_INVOKABLE void setDetectionRoots(const QString &sysfsRoot, const QString &devRoot);

public slots:
    int scanInterfaces() override;

signals:
    void interfaceScanFinished(int pluginId, QList<CCanInterface *> interfaceList);

private:
    QString m_sysfsRoot = QStringLiteral("/sys");
    QString m_devRoot = QStringLiteral("/dev");
};

} // namespace quorvel::Carnit
