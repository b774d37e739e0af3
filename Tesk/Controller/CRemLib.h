#pragma once

// CRemLib: the application's remote library. Adds the application's extended properties
// ("X_" names that stand for a driver property), its own periodic interface scanning (a
// single-shot timer after each finished scan) and the property queries of the controller.

#include "ARemLib.h"
#include "CDeviceChannelSpeaker.h"

#include <QTimer>
#include <QVector>

#include <map>
#include <set>

namespace quorvel::Carnit {
class CCanRxMessage;
class CCanTxMessage;
}
namespace quorvel::RemLib::OcaLib {
class COcaRemote;
}

namespace quorvel::RemLib::CanLib {
class CCanRemote;
}

namespace P7742::Controller {

class CRemLib : public quorvel::RemLib::ARemLib
{
    Q_OBJECT

public:
    using ARemoteModule = quorvel::RemLib::ARemoteModule;
    using CDeviceGuid = quorvel::CoreLib::DataTypes::CDeviceGuid;
    using CDeviceProperty = quorvel::RemLib::RemoteDriver::CDeviceProperty;
    using CControlFunctionInfo = quorvel::RemLib::RemoteDriver::CControlFunctionInfo;
    using RemoteDriver = quorvel::RemLib::RemoteDriver::CRemoteDriver;
    using RemoteControlType = quorvel::Gui::RemoteControlType;
    using SpeakerId = quorvel::RemLib::SpeakerId;
    using DeviceUniqueId = quorvel::RemLib::DeviceUniqueId;

    // An extended property of the application.
    struct ExtendedProperty
    {
        const char *name;
        quint16 id;
        const char *driverProperty;
        std::initializer_list<int> itemTypes;
    };
    static constexpr quint16 InvalidExtendedId = 0xffff;

    // The driver from beside the program and the CAN and OCA modules; throws the driver's
    // CException* when the driver file is missing or unusable.
    explicit CRemLib(QObject *parent = nullptr);
    // For tests and tools: the given modules (owned from now on) and a driver that stays the
    // caller's (may be null).
    CRemLib(RemoteDriver *driver, const QList<ARemoteModule *> &modules, QObject *parent = nullptr);
    // Frees the per-module scan results first, then the library.
    ~CRemLib() override;

    // 1 "X_Eq", 2 "X_Eq1", 3 "X_Eq2", 4 "X_Eq1AB", 5 "X_Eq2AB"; InvalidExtendedId otherwise.
    static quint16 extendedId(const QString &name);
    // The row of an extended property; null for any other name.
    static const ExtendedProperty *extendedProperty(const QString &name);
    // The driver property an "X_" name stands for; the name itself for any other.
    static QString driverPropertyName(const QString &name);

    // 0 (ValueValid) when the value is acceptable (possibly corrected in place), else the
    // driver's check result; "X_" names pass unchanged.
    int adjustDeviceProperty(const CDeviceGuid &guid, SpeakerId speaker, const QString &name,
                             QVariant &value) const;

    // Fills the driver's description of the property for its device's model and the
    // channel's speaker setup (1 when none); the property keeps its device id. False, with
    // the property unchanged, for an unknown device or property.
    bool devicePropertyInfo(CDeviceProperty &property) const;
    bool devicePropertyInfo(const CDeviceGuid &driverGuid, CDeviceProperty &property,
                            SpeakerId speaker) const;

    bool isDevicePropertySupported(const CDeviceGuid &guid, SpeakerId speaker,
                                   const QString &name) const override;
    bool isDevicePropertySupported(DeviceUniqueId device, SpeakerId speaker,
                                   const QString &name) const override;
    // With the speaker setup of the channel (1 when it has none).
    bool isDevicePropertySupportedOnChannel(DeviceUniqueId device, int channel,
                                            const QString &name) const;

    // Extended functions from the application's table (item types 6, 19, 20, 21 and 25
    // only), all others from the driver.
    bool controlFunctionInfo(RemoteControlType type, const QString &function,
                             CControlFunctionInfo &info) const override;
    void listPropertiesForControls(RemoteControlType type, QStringList &list, const CDeviceGuid &guid,
                                   SpeakerId speaker, int channel) const override;
    // Every property name items of the type can show, the extended properties included.
    void listPropertiesForControls(RemoteControlType type, QStringList &list) const;

    // Clears properties, then the properties items of the type can show on every distinct
    // model and loudspeaker setup of the channels (by name and sub name, each once).
    void listPropertiesForControlsOfDevices(RemoteControlType type, QList<CDeviceProperty> &properties,
                                            const QList<quorvel::RemLib::CDeviceChannelSpeaker> *speakers) const;
    // Appends the device's properties of the names: a channel property once for every
    // channel that has it; unknown names and devices add nothing.
    void createDevicePropertiesList(const QStringList &names, DeviceUniqueId device,
                                    QList<CDeviceProperty> &properties) const;
    // As many lists as names: each the list createDevicePropertiesList appends for its names,
    // with the device's GUID and its channels' speakers asked once for all of them.
    void createDevicePropertiesLists(const QVector<const QStringList *> &names, DeviceUniqueId device,
                                     QVector<QList<CDeviceProperty>> &lists) const;

    // "CCanRemote" or "COcaRemote" for the module that serves the device; null otherwise.
    QString moduleTypeForDeviceId(DeviceUniqueId device) const;

    // Periodic scanning of its own: with auto scanning on, the next scan starts interval
    // seconds after each finished one.
    bool isInterfaceAutoScanning() const override;
    int interfaceScanInterval() const override;
    void setInterfaceAutoScanning(bool on) override;
    void setInterfaceScanInterval(int seconds) override;
    // Whether the timer for the next scan runs.
    bool isNextInterfaceScanPending() const { return m_nextScan.isActive(); }

    QString preferredModuleType(const QString &key) const override;

    // The logging switch of the CAN frames: on, the CAN module hands every frame it sends or
    // reads to this library, which logs it as one information line ("CAN sent ..." /
    // "CAN read ..."). False without a CAN module.
    bool setCanMessageLogging(bool on);
    bool isCanMessageLogging() const;

    // The module that speaks OCA; null when there is none.
    quorvel::RemLib::OcaLib::COcaRemote *ocaModule() const;
    // The module that speaks CAN; null when there is none.
    quorvel::RemLib::CanLib::CCanRemote *canModule() const;

public slots:
    void scanInterfaces() override;
    void onScanningInterfaces(bool finished, QList<quorvel::RemLib::CRemoteInterface> interfaces) override;

private:
    void init();
    void logCanMessageSent(const quorvel::Carnit::CCanTxMessage &message, quint32 channel);
    void logCanMessageRead(const quorvel::Carnit::CCanRxMessage &message);

    // Results of the running scan, by module; a module is listed once it reported a start.
    std::map<ARemoteModule *, QList<quorvel::RemLib::CRemoteInterface>> m_scanResults;
    std::set<ARemoteModule *> m_finishedModules;
    QTimer m_nextScan;
    bool m_scanRunning = false;
};

} // namespace P7742::Controller
