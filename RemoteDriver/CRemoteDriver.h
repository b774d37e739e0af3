#pragma once

#include "CError.h"
#include "CObjectDef.h"
#include "DriverTypes.h"
#include "drovna_global.h"

#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/DeviceType.h"

#include <QObject>
#include <QSqlError>

namespace quorvel::RemLib::RemoteDriver {

class CDeviceProperty;
class CDriverCache;
class CDriverCacheObjectItem;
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

    // Device values <-> real values
    virtual bool realToDevice(CObjectDef &def);
    virtual bool realToDevice(const CObjectDef &def, QVariant &value);
    virtual bool deviceToReal(CObjectDef &def);
    virtual bool deviceToReal(const CObjectDef &def, QVariant &value);
    virtual ValueCheckResult validateValue(QVariant &value, const CObjectDef &def,
                                           bool roundToStep) const;
    // Device property filters
    virtual QStringList enumDevicePropertyFilter() const;
    virtual const QStringList *devicePropertyFilter(const QString &name) const;

    ValueCheckResult adjustDeviceProperty(const CoreLib::DataTypes::CDeviceGuid &deviceGuid,
                                          quint16 speakerId, const QString &propertyName,
                                          QVariant &value);
    // Zero-terminated device text; the byte 0x81 is the Ohm sign and is overwritten with 0.
    // True when it held one.
    static bool parseKirtAscii(char *text, QVariant &value);

    // Object definitions: the members selected by the definition's mask.
    int object(const CoreLib::DataTypes::CDeviceGuid &guid, quint16 speakerId, const QString &name,
               CObjectDef &def) const;
    int object(const CoreLib::DataTypes::CDeviceGuid &guid, quint16 speakerId, quint16 objectNumber,
               CObjectDef &def) const;
    int objectItem(CDriverCacheObjectItem *&item, const CoreLib::DataTypes::CDeviceGuid &guid,
                   quint16 speakerId, const QString &name) const;
    int objectItem(CDriverCacheObjectItem *&item, const CoreLib::DataTypes::CDeviceGuid &guid,
                   quint16 speakerId, quint16 objectNumber) const;
    static void fillObjectDef(CObjectDef &def, const CDriverCacheObjectItem *item);
    QString objectName(const CoreLib::DataTypes::CDeviceGuid &guid, quint16 objectNumber) const;
    quint16 objectNumber(const CoreLib::DataTypes::CDeviceGuid &guid, const QString &name) const;
    // The object number of the definition object() finds for these, read in place without
    // filling a definition; false where object() fails.
    bool objectNumber(const CoreLib::DataTypes::CDeviceGuid &guid, quint16 speakerId,
                      const QString &name, quint16 &number) const;

    // Whether the property exists for the driver and the channel's speaker setup.
    bool objectSupported(const CoreLib::DataTypes::CDeviceGuid &guid, quint16 speakerId,
                         const QString &name) const;
    bool objectSupported(const CoreLib::DataTypes::CDeviceGuid &guid, quint16 speakerId,
                         quint16 objectNumber) const;

    // Property model
    bool devicePropertyInfo(const CoreLib::DataTypes::CDeviceGuid &deviceGuid,
                            CDeviceProperty &property, quint16 speakerId) const;
    SimpleControlType determineSimpleControlType(const CoreLib::DataTypes::CDeviceGuid &guid,
                                                 quint16 speakerId, const QString &name,
                                                 bool &changeable) const;

    CDriverCache *driverCache() const { return m_driverCache; }
    const QString &databasePath() const { return m_databasePath; }
    int openCount() const { return m_openCount; }

    QString m_databasePath; // full native path of the database file
    quint8 m_accessLevel = 1; // the user's access level: 1 standard, 5 service, 7 developer

private:
    // The definition of a found item as object(guid, speakerId, name) gives it.
    void objectOfItem(const CDriverCacheObjectItem *item, quint16 speakerId, CObjectDef &def) const;
    SimpleControlType simpleControlType(const CObjectDef &def, bool &changeable) const;

    int m_openCount = 0; // outstanding opens of the database
    CDriverCache *m_driverCache = nullptr;

    bool isGuidVisible(const CoreLib::DataTypes::CDeviceGuid &guid, QString &model) const;
    bool isSpeakerIdInRange(quint16 speakerId) const;
    bool isTvSpeaker(quint16 speakerId) const;
    // Converts minimum, maximum and step one by one; true when all three converted.
    bool convertRange(CObjectDef &def, bool toReal);
};

} // namespace quorvel::RemLib::RemoteDriver
