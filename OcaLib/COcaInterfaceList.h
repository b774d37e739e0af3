#pragma once

#include "COcaInterface.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class QTimer;

namespace quorvel::RemLib::OcaLib {

inline uint qHash(OcaIfcHandle handle, uint seed = 0)
{
    return ::qHash(uint(handle), seed);
}

// The interfaces devices are reached through, by unique name and by handle. Owns the
// interfaces it creates; forwards their signals with the unique name in front.
class TOLVAR_EXPORT COcaInterfaceList : public QObject
{
    Q_OBJECT

public:
    // The automatic scan repeats every interval milliseconds.
    static constexpr unsigned int DefaultScanInterval = 10000;

    struct CScanData
    {
        bool autoScanning = false;
        bool scanning = false;
        unsigned int scanInterval = DefaultScanInterval;
        bool scanRequested = false;
        QTimer *timer = nullptr;
    };

    explicit COcaInterfaceList(QObject *parent = nullptr);
    ~COcaInterfaceList() override;

    int append(const COcaInterface &ifc);
    bool remove(OcaIfcHandle handle);
    bool remove(const QString &name);

    OcaInterfaceReturnCode open(const QString &name, QString *errorText = nullptr);
    bool close(OcaIfcHandle handle, OcaCloseMode mode);
    bool close(const QString &name, OcaCloseMode mode);

    bool contains(OcaIfcHandle handle) const { return m_handles.contains(handle); }
    bool contains(const QString &name) const { return m_names.contains(name); }
    int countOpen() const;
    bool isOpen(const QString &name) const;
    quint16 openCount(const QString &name) const;

    bool interfaceInfo(COcaInterface &ifc) const;
    bool setInterfaceInfo(const COcaInterface &ifc) const;
    bool setName(const QString &oldName, const QString &newName);
    QString name(OcaIfcHandle handle) const;
    QStringList list() const;
    OcaIfcHandle getFreeHandle() const;

    void startScan(bool start, bool now);
    void setAutoScanning(bool on);
    bool isAutoScanning() const { return m_scan.autoScanning; }
    bool isScanning() const { return m_scan.scanning; }
    unsigned int scanInterval() const { return m_scan.scanInterval; }
    void setScanInterval(unsigned int interval);

    // Set by the owner right after construction; while false nothing opens.
    bool m_ready = false;

public slots:
    void scanInterfaces();

signals:
    void opening(QString name, uint instance, int &error);
    void opened(QString name, uint instance);
    void closing(QString name, uint instance);
    void closed(QString name, uint instance);
    void interfaceAdded(QString name);
    void interfaceRemoved(QString name);
    void interfaceLost(QString name);
    // The interface is valid only during the emission.
    void interfaceFound(quorvel::RemLib::OcaLib::COcaInterface *ifc);
    // The interfaces are valid only during the emission.
    void scanningInterfaces(quorvel::RemLib::OcaLib::OcaScanState state,
                            QList<quorvel::RemLib::OcaLib::COcaInterface *> allScannedInterfaces);
    void scanningInterfaces(quorvel::RemLib::OcaLib::OcaScanState state);

private slots:
    void onOpening(uint instance, int &error);
    void onOpened(uint instance);
    void onClosing(uint instance);
    void onClosed(uint instance);
    void onInterfaceIdentRequest();

private:
    COcaInterface *find(OcaIfcHandle handle) const { return m_handles.value(handle); }
    COcaInterface *find(const QString &name) const { return m_names.value(name); }
    COcaInterface *senderInterface() const;
    bool removeAll();
    void removeOne(COcaInterface *ifc);
    bool closeFound(COcaInterface *ifc, OcaCloseMode mode);
    void scanForInterfaces();

    CScanData m_scan;
    QHash<QString, COcaInterface *> m_names;
    QHash<OcaIfcHandle, COcaInterface *> m_handles;
};

} // namespace quorvel::RemLib::OcaLib
