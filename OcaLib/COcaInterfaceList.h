#pragma once

#include "COcaInterface.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>

class QTimer;

namespace quorvel::RemLib::OcaLib {

// The interfaces devices are reached through, by unique name and by handle; owns them. Over
// OCA a scan reports the one virtual interface "OCA".
class TOLVAR_EXPORT COcaInterfaceList : public QObject
{
    Q_OBJECT
public:
    static constexpr unsigned int DefaultScanInterval = 10000;

    struct CScanData
    {
        bool m_autoScanning = false;
        bool m_scanning = false;
        unsigned int m_scanInterval = DefaultScanInterval; // milliseconds
        bool m_scanRequested = false;
        QTimer *m_timer = nullptr;
    };

    explicit COcaInterfaceList(QObject *parent = nullptr);
    ~COcaInterfaceList() override;

    bool m_ready = false;

    // 0 added, 1 empty unique name, 2 name or handle taken.
    int append(const COcaInterface &ifc);
    bool remove(OcaIfcHandle handle);
    bool remove(const QString &name);
    OcaInterfaceReturnCode open(const QString &name, QString *errorText);
    bool close(OcaIfcHandle handle, OcaCloseMode mode);
    bool close(const QString &name, OcaCloseMode mode);
    bool contains(OcaIfcHandle handle) const { return m_byHandle.contains(handle); }
    bool contains(const QString &name) const { return m_byName.contains(name); }
    int countOpen() const;
    bool isOpen(const QString &name) const;
    int openCount(const QString &name) const;
    bool interfaceInfo(COcaInterface &ifc) const;
    // Copies connection state, name, description and port; handle, open count and unique
    // name stay as stored.
    bool setInterfaceInfo(const COcaInterface &ifc) const;
    // False for equal or empty names, an unknown old name or a taken new name.
    bool setName(const QString &oldName, const QString &newName);
    QString name(OcaIfcHandle handle) const;
    QStringList list() const;
    OcaIfcHandle getFreeHandle() const;
    void startScan(bool start, bool now);
    void setAutoScanning(bool on);
    unsigned int scanInterval() const { return m_scan.m_scanInterval; }
    void setScanInterval(unsigned int milliseconds);
    const CScanData &scanData() const { return m_scan; }

signals:
    void opening(QString name, uint instance, int &error);
    void opened(QString name, uint instance);
    void closing(QString name, uint instance);
    void closed(QString name, uint instance);
    void interfaceAdded(QString name);
    void interfaceRemoved(QString name);
    void interfaceFound(COcaInterface *ifc);
    void interfaceLost(QString name);
    void scanningInterfaces(OcaScanState state, QList<COcaInterface *> allScannedInterfaces);
    void scanningInterfaces(OcaScanState state);

public slots:
    void scanInterfaces();

private slots:
    void onOpening(uint instance, int &error);
    void onOpened(uint instance);
    void onClosing(uint instance);
    void onClosed(uint instance);
    void onInterfaceIdentRequest();

private:
    void scanForInterfaces();
    void removeAll();
    void removeOne(COcaInterface *ifc);
    QString senderName() const;

    CScanData m_scan;
    QHash<QString, COcaInterface *> m_byName;
    QHash<OcaIfcHandle, COcaInterface *> m_byHandle;
};

} // namespace quorvel::RemLib::OcaLib
