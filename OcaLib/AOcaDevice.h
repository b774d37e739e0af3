#pragma once

#include "COcaDeviceAddress.h"
#include "COcaDeviceChannel.h"
#include "COcaDeviceIdent.h"
#include "COcaDriver.h"
#include "COcaErrorData.h"
#include "COcaObjectNumber.h"
#include "OcaLibTypes.h"

#include "CObjectDef.h"
#include "CqvOcaWinkActuator.h"
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CRemIdTally.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QObject>

#include <mutex>
#include <QPointer>
#include <QVariant>
#include <QVector>

#include <functional>

class CqvOcaFilterLxBand;

namespace quorvel::CoreLib::DataTypes {
class CKey;
}

namespace quorvel::RemLib::OcaLib {

class COcaDeviceProperty;

// One property of a device as the developer view lists it.
struct TOLVAR_EXPORT COcaObjectInfo
{
    quint16 m_deviceId = 0;
    quint32 m_objectNumber = 0;
    QVariant m_value;
    quint32 m_rxCounter = 0;
    quint16 m_sessionId = 0;
    QString m_name;
    bool m_subscribed = false;
    bool m_timeout = false;
};

// One amplifier on the OCA network: identity, address, session, channels with their
// loudspeaker ids, the driver GUID of its database questions, and one property object per
// object number in use.
//
// The driver database is asked on the device's thread only: each property keeps the
// definition read when it was added, and notified values (OCA thread) are checked against it.
// Property-table changes take the library mutex first.
class TOLVAR_EXPORT AOcaDevice : public QObject
{
    Q_OBJECT
public:
    enum DevicePresetMethod : int {
        PresetClear = 1,
        PresetLoad = 2,
        PresetSave = 3,
        PresetLoadWithBackup = 4,
        PresetReadCurrentNumber = 5,
    };

    AOcaDevice(COcaDriver *driver, QObject *parent);
    AOcaDevice(const COcaDeviceAddress &address, const COcaDeviceIdent &ident, COcaDriver *driver,
               QObject *parent);
    // Copies every field except the property table.
    AOcaDevice(const AOcaDevice &other);
    AOcaDevice &operator=(const AOcaDevice &other);
    ~AOcaDevice() override;

    static AOcaDevice *createObject(const CoreLib::DataTypes::CDeviceGuid &guid,
                                    COcaDriver *driver, QObject *parent);
    static AOcaDevice *createObject(const COcaDeviceAddress &address, const COcaDeviceIdent &ident,
                                    COcaDriver *driver, QObject *parent);

    virtual int channelCount() const = 0;
    virtual int guidType() const = 0;
    virtual quint16 oldSpeakerId(int channel) const;
    virtual bool setAccessLevel(quint8 level);
    virtual bool setIdent(const COcaDeviceIdent &ident);
    virtual bool setSpeaker(int channel, quint16 speakerId);
    virtual quint16 speakerId(int channel) const;
    // definition: the object's definition in the driver, null when it has none.
    virtual COcaDeviceProperty *createProperty(const COcaObjectNumber &objectNumber,
                                               const RemoteDriver::CObjectDef *definition) const;
    virtual bool monitorPropertyHelper(bool on, COcaDeviceProperty *property);

    COcaDeviceProperty *createSingleValueProperty(const COcaObjectNumber &objectNumber,
                                                  const RemoteDriver::CObjectDef *definition) const;

    // Identity and connection
    const COcaDeviceAddress &address() const { return m_address; }
    void setAddress(const COcaDeviceAddress &address)
    {
        m_address = address;
        retally();
    }
    const COcaDeviceIdent &ident() const { return m_ident; }
    bool hasIdent() const { return m_hasIdent; }
    DeviceUniqueId deviceId() const { return m_deviceId; }
    void setDeviceId(DeviceUniqueId id)
    {
        m_deviceId = id;
        retally();
    }
    CoreLib::DataTypes::CDeviceGuid driverGuid() const { return m_driverGuid; }
    void setDriverGuid(const CoreLib::DataTypes::CDeviceGuid &guid) { m_driverGuid = guid; }
    OcaDeviceCommunication communication() const { return m_communication; }
    void setCommunication(OcaDeviceCommunication communication) { m_communication = communication; }
    OcaDeviceSource source() const { return m_source; }
    void setSource(OcaDeviceSource source)
    {
        m_source = source;
        retally();
    }
    OcaDeviceStates states() const { return m_states; }
    bool isServiceSeen() const { return m_serviceSeen; }
    void setServiceSeen(bool seen) { m_serviceSeen = seen; }
    bool isSecure() const { return m_secure; }
    OcaLibSessionId sessionId() const { return m_sessionId; }
    void setSessionId(unsigned short session, bool secure);
    bool disconnectFromDevice();
    void setTimeout(bool timedOut);
    // Why the last attempt to connect failed; None once connected or before any attempt.
    OcaConnectFailure connectFailure() const { return m_connectFailure; }
    // True when the reason changed.
    bool setConnectFailure(OcaConnectFailure failure);
    // The tally of the remote-id check that the device counts in while it is listed (none:
    // it counts nowhere): under its remote id while it is found or connected and not timed
    // out.
    void setRemIdTally(CoreLib::Tools::CRemIdTally *tally);
    const char *cmdNotSupportedWarningString() const;
    const QVector<COcaDeviceChannel> &channels() const { return m_channels; }
    COcaDriver *driver() const { return m_driver.data(); }

    // Property table
    // Room for count properties in all (the table and the kept definitions).
    void reserveProperties(int count);
    // The property objects of several object numbers, made as addProperty makes each one, in
    // their order, under one hold of the library.
    void addProperties(const QVector<uint> &onos);
    bool containsProperty(unsigned int ono) const;
    COcaDeviceProperty *property(unsigned int ono) const;
    int propertyCount() const;
    bool createOno(COcaObjectNumber &objectNumber, const CoreLib::DataTypes::CKey &key,
                   unsigned short speakerId) const;
    COcaDeviceProperty *addResetProperty();
    COcaDeviceProperty *addWinkProperty();
    QList<COcaObjectInfo> allObjects() const;

    // Values
    bool setPropertyValue(const COcaObjectNumber &objectNumber, const QVariant &value);
    QVariant propertyValue(const COcaObjectNumber &objectNumber) const;
    QString propertyName(const COcaObjectNumber &objectNumber) const;
    bool requestValue(const COcaObjectNumber &objectNumber);
    bool forceValueChanged(const COcaObjectNumber &objectNumber);
    bool monitorProperty(bool on, const COcaObjectNumber &objectNumber);
    void resetRxCount(const COcaObjectNumber &objectNumber);
    void setRxCount(unsigned int count);

    // Loudspeakers
    bool checkSpeakerIdChange(const COcaObjectNumber &objectNumber, const QVariant &value);
    bool checkSpeakerIdChange(unsigned int ono, double value);

    // Agent commands: true when the request is on its way.
    bool requestAccessLevel();
    bool requestAlarmLevel();
    bool setAlarmLevel(unsigned char level);
    bool requestDateTime();
    bool setDateTime(const QDateTime &dateTime);
    bool presetClear(unsigned short number);
    bool presetLoad(unsigned short number);
    bool presetSave(unsigned short number);
    bool presetLoadWithBackup(unsigned short first, unsigned short second);
    bool presetReadCurrentNumber();
    bool presetCommand(DevicePresetMethod method, unsigned short first, unsigned short second);

    // The definition kept for a property (driver objects only); false when none is kept.
    bool definition(unsigned int ono, RemoteDriver::CObjectDef &def) const;

signals:
    // What a device tells its list; conflicts and connection requests are the list's own.
    void deviceValueChanged(DeviceUniqueId deviceId, uint ono, QVariant newValue);
    // A write of the property answered with an error status (its value goes back by
    // deviceValueChanged).
    void deviceValueWriteFailed(DeviceUniqueId deviceId, uint ono, int status);
    void errorMessage(COcaErrorData data);
    void stateChanged(DeviceUniqueId deviceId, OcaDeviceStates oldState, OcaDeviceStates newState);

public slots:
    void addProperty(uint ono);
    virtual void onEqBandChanged(uint ono, const CqvOcaFilterLxBand *band);
    void onPropertyValueChanged(uint ono, const QVariant &newDeviceValue);
    void onSendValueFinished(uint ono);
    // A write of a listed property answered with an error status.
    void onSendValueFailed(uint ono, int status);
    virtual void onValueChanged(uint ono, QVariant newValue, QVariant oldValue);
    virtual void removeProperty(uint ono, bool deleteLater);
    void removeProperty(uint ono) { removeProperty(ono, false); }
    // Its last monitor gone: removed, or, with a write on the wire or stored to follow it,
    // unsubscribed and kept until that write is answered.
    void releaseProperty(uint ono);
    virtual bool reset();
    virtual bool resetObject(OcaResetFlag mask, const QVariant &param);
    virtual void wink(OcaWinkMode mode, int winkTime);

protected:
    // Old Tovan: model code 7 with a driver-GUID version byte below 4.
    bool isOldTovanVersion() const;
    // The base rule of the login level, for the models that add to its refusals.
    bool setAccessLevelBase(quint8 level);
    // Channels 1..count with one loudspeaker id each (previous id 0).
    void fillChannels(int count, quint16 speakerId);
    void resizeChannels(int count) { m_channels.resize(count); }
    void setIdentFields(const COcaDeviceIdent &ident);
    // The GUID under which the database describes this one; 0 without a driver.
    CoreLib::DataTypes::CDeviceGuid determineDriverGuid(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    // The text with the object number, remote id and driver GUID; first goes before them.
    QString errorText(const char *text, const COcaObjectNumber &objectNumber,
                      const QString &first = QString()) const;
    void emitError(const QString &message, const char *method) const;
    // A property object just made and listed, under the library's hold; nothing here.
    virtual void propertyCreated(uint ono, COcaDeviceProperty *created);

    QVector<COcaDeviceChannel> m_channels;
    QPointer<COcaDriver> m_driver;
    QHash<quint32, COcaDeviceProperty *> m_properties;
    COcaDeviceAddress m_address;
    OcaDeviceCommunication m_communication = 2;
    OcaDeviceStates m_states;
    CoreLib::DataTypes::CDeviceGuid m_driverGuid;
    bool m_hasIdent = false;
    bool m_secure = false;
    bool m_serviceSeen = false;
    OcaConnectFailure m_connectFailure = OcaConnectFailure::None;
    DeviceUniqueId m_deviceId = 0;
    COcaDeviceIdent m_ident;
    OcaLibSessionId m_sessionId = 0;
    OcaDeviceSource m_source = OcaDeviceSourceNone;

private:
    enum class AgentCommand : int;
    // One agent command: its row's refusal rule, the property of its object number, the call.
    bool runAgentCommand(AgentCommand command,
                         const std::function<bool(COcaDeviceProperty *)> &call);
    COcaDeviceProperty *addSendOnlyProperty(const char *name);
    void addPropertiesHeld(const uint *onos, int count);
    RemoteDriver::CRemoteDriver *remoteDriver() const;
    // Reads the definition of a driver object under the loudspeaker of its channel.
    bool readDefinition(const COcaObjectNumber &objectNumber, RemoteDriver::CObjectDef &def) const;
    void rereadDefinitions(int channel);
    // Whether the kept definition of the property is the channel's speaker id.
    bool isSpeakerIdDefinition(unsigned int ono) const;
    // The speaker id property's new value taken for its channel; false for a channel the
    // device does not have.
    bool applySpeakerId(unsigned int ono, int value);
    // Moves the device's entry in the remote-id tally after a change of its id, address,
    // source or time-out.
    void retally();

    // Not copied: a copy is not listed.
    CoreLib::Tools::CRemIdTally::Entry m_remIdTally;
    // Definitions kept per property; guarded by the library mutex and m_definitionMutex.
    QHash<quint32, RemoteDriver::CObjectDef> m_definitions;
    mutable std::mutex m_definitionMutex;
};

// Maps the modes 0 to 3 onto the wink actuator's; false (output unchanged) for any other.
TOLVAR_EXPORT bool translateWinkMode(OcaWinkMode mode, CqvOcaWinkActuator::qvWinkMode &out);

} // namespace quorvel::RemLib::OcaLib
