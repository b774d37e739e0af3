#pragma once

#include "CError.h"
#include "DriverTypes.h"
#include "drovna_global.h"

#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/DeviceType.h"

#include <QObject>
#include <QSqlError>

namespace quorvel::RemLib::RemoteDriver {

class CDriverCache;
class CSpeakerSetupInfo;

// Read-only access to the driver database "qvRemLib.db3" beside the application.
class DROVNA_EXPORT CRemoteDriver : public QObject
{
    Q_OBJECT

public:
    enum ClosingMode : int {
        CloseOnce = 0, // release one open
        CloseAll = 1, // close whatever the open count
    };

    static const char *const DatabaseFileName;

    // Opens and checks the database; throws CInvalidDatabaseException* when it is missing
    // or too old.
    explicit CRemoteDriver(QObject *parent = nullptr);
    ~CRemoteDriver() override;

    int openDatabase();
    void closeDatabase(ClosingMode mode);
    int reOpenDatabase(const QString &path);
    int setDatabasePath(const QString &path);
    int driverSetPath(const QString &path);
    QSqlError lastDatabaseError() const;

    // GUID catalogue
    void setDeviceAccessLevel(quint8 level);
    CoreLib::DataTypes::CDeviceGuid
    determineDriverGuid(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    QString deviceModelOnGuid(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    CoreLib::DeviceType deviceTypeOnGuid(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    quint8 deviceGuidAccessLevel(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    int deviceTypeOnHardwaretype(quint8 hardwareType, CoreLib::DeviceType &type) const;
    CoreLib::DataTypes::CDeviceGuid latestGuidOnDeviceType(const QString &model) const;
    CoreLib::DataTypes::CDeviceGuid latestGuidOnDeviceType(CoreLib::DeviceType type) const;

    // Loudspeaker setups and output modes
    static int speakerCount(OutputMode mode, int channelCount);
    static bool is2wayActiveChannel(int channel, OutputMode mode, int channelCount, bool &isFirst);
    static int firstChannel(OutputMode mode, int channel);
    bool SpeakerSetupInfo(quint16 speakerId, CSpeakerSetupInfo &info) const;

    CDriverCache *driverCache() const { return m_driverCache; }
    const QString &databasePath() const { return m_databasePath; }
    int openCount() const { return m_openCount; }

    QString m_databasePath; // full native path of the database file
    quint8 m_accessLevel = 1; // the user's access level: 1 standard, 5 service, 7 developer

private:
    int m_openCount = 0; // outstanding opens of the database
    CDriverCache *m_driverCache = nullptr;

    bool isGuidVisible(const CoreLib::DataTypes::CDeviceGuid &guid, QString &model) const;
};

} // namespace quorvel::RemLib::RemoteDriver
