#pragma once

// A controller on a real working project in a private home folder, with a test remote
// library on two scripted modules ("CCanRemote" and "COcaRemote"), a recording GUI facade and,
// when asked, recording managers in every slot the fan-out serves.

#include "Controller/CController.h"
#include "FakeRemoteModule.h"
#include "RecordingGui.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include <memory>

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

// A scripted module that, like the real ones, announces an interface it takes.
class AnnouncingModule : public FakeRemoteModule
{
    Q_OBJECT

public:
    using FakeRemoteModule::FakeRemoteModule;
    bool addInterface(const CRemoteInterface &info) override;
    // Recorded as before, then told to the hooks when set (a scripted device's answers).
    bool setDeviceProperty(const CDevicePropertyKey &key, const QVariant &value) override;
    bool forceDevicePropertyChanged(const CDeviceProperty &property) override;
    // Recorded as before, then told to onMonitored (on, the property as the module got it:
    // its device id is the module's own).
    bool monitorDeviceProperty(bool on, const CDeviceProperty &property) override;
    // Each call for a list noted in listCalls as "monitorDeviceProperties(<on>,<count>)" or
    // "monitorDevicePropertiesInfo(<count>)" (not in calls), then taken one property at a time
    // as the base module takes it (each single call recorded as before).
    QVector<bool> monitorDeviceProperties(bool on, const QList<CDeviceProperty> &properties) override;
    // The objects of each run noted in listObjects, then taken as the base module takes it.
    QVector<bool> monitorDevicePropertiesOf(bool on, DeviceUniqueId device,
                                            const QList<CDeviceProperty> &properties) override;
    QVector<bool> monitorDevicePropertiesInfo(const QList<CDeviceProperty> &properties,
                                              QVector<quorvel::RemLib::CMonitorPropertyInfo> &infos) override;
    // Noted in pollListCalls as "setDevicePropertiesPolling(<mode>,<count>)", then taken one
    // entry at a time as the base module takes it.
    QVector<bool> setDevicePropertiesPolling(PollingMode mode, const PropertyPollList &polls) override;
    // Noted in takeCalls as "takeDeviceProperties(<mode>,<entry> <entry> ...)", each entry
    // "<channel>/<name>:<monitors>/<polls>", then taken as the base module takes it (the list
    // calls of its entries repeated, noted as before).
    QVector<bool> takeDevicePropertiesOf(PollingMode mode, DeviceUniqueId device,
                                         const PropertyTakeList &takes) override;
    // The resets and preset commands: recorded as before, then told to onCommand (operation,
    // the module's own device id, the other arguments joined by blanks).
    bool deviceReset(DeviceUniqueId device) override;
    bool objectReset(DeviceUniqueId device, ObjectResetType type, int channel) override;
    bool clearDevicePreset(DeviceUniqueId device, const QString &presetId) override;
    bool loadDevicePreset(DeviceUniqueId device, const QString &presetId, const QString &backupPresetId) override;
    bool saveDevicePreset(DeviceUniqueId device, const QString &presetId) override;
    // With onCloseStep set, each step is recorded as "closeInterfaceStep(<name>,<max>)" and
    // answers what the hook answers; otherwise the base module's (closeInterface at once).
    int closeInterfaceStep(const QString &name, bool mode, int maxDevices) override;

    QStringList listCalls;
    // The objects each monitorDevicePropertiesOf call got, in order: the caller's own when the
    // list was handed on shared.
    QVector<QVector<const CDeviceProperty *>> listObjects;
    std::function<int(const QString &name, int maxDevices)> onCloseStep;
    QStringList pollListCalls;
    QStringList takeCalls;
    std::function<void(const CDevicePropertyKey &key, const QVariant &value)> onWritten;
    std::function<void(const CDeviceProperty &property)> onForced;
    std::function<void(bool on, const CDeviceProperty &property)> onMonitored;
    std::function<void(const QString &operation, DeviceUniqueId device, const QString &arguments)> onCommand;

private:
    bool told(bool answer, const char *operation, DeviceUniqueId device, const QString &arguments = QString()) const;
};

// The controller with its own data hooks recorded as "controller:<hook>".
class RecordingController : public P7742::Controller::CController
{
    Q_OBJECT

public:
    RecordingController(Setup setup, QStringList *log);

    void onDataAboutToBeRemoved(P7742::DataType dataType, const QVariant &id, const QVariant &v) override;
    void onDataAdded(P7742::DataType dataType, const QVariant &id, const QVariant &v) override;
    void onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, const QVariant &v) override;
    void onDataRemoved(P7742::DataType dataType, const QVariant &id, const QVariant &v) override;
    // Records every notice: a batch id by id.
    bool hearsEach(P7742::DataType, bool, quint64) const override { return true; }

private:
    QStringList *m_log;
};

class ControllerFixture
{
public:
    struct Options
    {
        // Recording managers in the slots that hear notifications (and a recording system
        // check); otherwise the application's standard managers.
        bool recordingManagers = false;
        // The driver the test remote library reads (stays the caller's); may be null.
        quorvel::RemLib::RemoteDriver::CRemoteDriver *driver = nullptr;
        // The application's own remote library (driver and plug-ins beside the program)
        // instead of the scripted modules; can and oca stay null.
        bool realRemoteLibrary = false;
        // The device manager's model objects are SpyDevice copies that note the road's hooks
        // into the log.
        bool spyDevices = false;
        // Changes what the controller builds, last (for example a fake in a manager slot).
        std::function<void(P7742::Controller::AController::Setup &)> adjustSetup;
        // Builds the controller (for example a double); the recording controller without it.
        std::function<std::unique_ptr<RecordingController>(P7742::Controller::AController::Setup, QStringList *)>
            makeController;
        // Builds the GUI facade (for example the real one); the recording facade without it.
        std::function<std::unique_ptr<P7742::Controller::AGuiInterface>()> makeGui;
    };

    // Points HOME and the XDG folders to a new temporary folder and names the application;
    // call once, before anything reads settings or standard paths.
    static void usePrivateHome();
    // Returns once the settings writer has put every change handed over in the settings file
    // (false after 5 s): for a check that reads or edits the file itself.
    static bool landSettings();
    // Copies the driver database source beside the program as "qvRemLib.db3", writable, where
    // the application's remote library reads it; the copy's path, empty when it failed.
    static QString placeDriverDatabase(const QString &source);

    explicit ControllerFixture(Options options);
    ControllerFixture() : ControllerFixture(Options()) {}
    // Resets the mode globals to their start values.
    ~ControllerFixture();

    QStringList log;
    // The recording facade; null when makeGui built the facade (facade).
    std::unique_ptr<RecordingGui> gui;
    std::unique_ptr<P7742::Controller::AGuiInterface> facade;
    std::unique_ptr<RecordingController> controller;
    AnnouncingModule *can = nullptr; // owned by the remote library
    AnnouncingModule *oca = nullptr;

    // The recorded lines that start with one of the prefixes, in order.
    QStringList logLines(const QStringList &prefixes) const;
};
