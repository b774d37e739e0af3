#pragma once

#include "OcaLibTypes.h"

#include <QObject>
#include <QString>

namespace quorvel::RemLib::OcaLib {

enum OcaScanState : int {
    OcaScanStarted = 0,
    OcaScanFinished = 1,
};

// 1 closes every open instance; anything else one.
using OcaCloseMode = int;
constexpr OcaCloseMode OcaCloseOne = 0;
constexpr OcaCloseMode OcaCloseAll = 1;

enum OcaInterfaceReturnCode : int {
    OcaIfcSuccess = 0,
    OcaIfcAlreadyOpened = 1,
    OcaIfcNotOpened = 2,
    OcaIfcStartupFailed = 3,
    OcaIfcBonjourNotRunning = 4,
    OcaIfcFatalError = 5,
};

// A means of reaching devices, counted by its open instances. Opening the first instance is
// what starts the OCA stack (the receivers of opening decide).
class TOLVAR_EXPORT COcaInterface : public QObject
{
    Q_OBJECT
public:
    explicit COcaInterface(QObject *parent = nullptr);
    COcaInterface(const COcaInterface &other);
    COcaInterface &operator=(const COcaInterface &other);
    ~COcaInterface() override;

    OcaInterfaceReturnCode open(QString *errorText);
    bool close(OcaCloseMode mode);
    bool setHandle(OcaIfcHandle handle);
    static QString returnCodeToString(OcaInterfaceReturnCode code);

    bool isOpen() const { return m_openCount != 0; }

    qint32 m_connectionState = 2;
    QString m_name;
    QString m_description;
    OcaIfcHandle m_handle = OcaIfcHandle(0);
    quint16 m_openCount = 0;
    QString m_port;
    QString m_uniqueName;

signals:
    void opening(uint instance, int &error);
    void opened(uint instance);
    void closing(uint instance);
    void closed(uint instance);
    void handleChanged(OcaIfcHandle oldHandle, OcaIfcHandle newHandle);
    void nameChanged(QString oldName, QString newName);
    void interfaceError(QString name, int error, QString errorString);
};

} // namespace quorvel::RemLib::OcaLib
