#pragma once

// CFirmwareUpdateCtrl: runs the firmware updates of amplifiers: the possibility checks and
// requests of the firmware tab, the choice of road, the device table and notice of the
// firmware update dialog, the dialog protocol and the clean-up; the OCA road and the road
// through the separate update tool.

#include "Controller/AFirmwareCanRoad.h"
#include "Controller/AFirmwareOcaRoad.h"
#include "Controller/AServicePortFirmwareThread.h"
#include "Controller/AFirmwareUpdateControl.h"
#include "dataTypes/DeviceType.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace quorvel::Carnit {
class ATimer;
}

namespace quorvel::CoreLib::DeviceService {
class CFwUpdateDescriptor;
}

namespace P7742::DataModel {
class CServicePortsRecord;
class CDeviceRecord;
class CFirmwareRecord;
} // namespace P7742::DataModel

namespace P7742::Controller {

class AController;
class AGuiInterface;

class CFirmwareUpdateCtrl : public QObject, public AFirmwareUpdateControl
{
    Q_OBJECT

public:
    using CRemId = quorvel::CoreLib::DataTypes::CRemId;
    using DeviceRecords = QList<const DataModel::CDeviceRecord *>;
    // The firmware roads of a remote library's modules; null without the module.
    struct Roads
    {
        std::function<std::unique_ptr<AFirmwareCanRoad>(CRemLib *remLib)> can;
        std::function<std::unique_ptr<AFirmwareOcaRoad>(CRemLib *remLib)> oca;
        // The serial service thread of one update on a port.
        std::function<std::unique_ptr<AServicePortFirmwareThread>(
            const QString &portName, quorvel::CoreLib::DeviceType model,
            const quorvel::CoreLib::DeviceService::CFwUpdateDescriptor &descriptor)>
            servicePort;
        // The roads of the application's modules.
        static Roads application();
    };
    using UpdateAction = AFirmwareCanRoad::UpdateAction;
    using StreamingError = AFirmwareCanRoad::StreamingError;
    using Clock = std::function<QDateTime()>;

    enum ZemoUpdateCheckResult : int {
        ZemoCheckNoDevices = 0,
        ZemoCheckPlainUpdate = 1,
        ZemoCheckDeviceTooOld = 2,
        ZemoCheckUseUpdateTool = 3,
        ZemoCheckNoDowngrade = 4,
        ZemoCheckIntermediateFirst = 5,
        ZemoCheckMixedVersions = 6,
        ZemoCheckTooManyDevices = 7,
    };

    // How long the clean-up waits for a serial thread that was asked to cancel.
    static constexpr int kServiceThreadStopMs = 1500;
    // The settings key of the Holma security codes: a list of "<version>:<code>", the code
    // eight hexadecimal bytes separated by blanks.
    static const QString holmaSecurityTableKey;

    // The update tool's program name and its name in messages.
    static const QString updateToolProgram;
    static const QString updateToolTitle;

    // The application's roads and wall clock. The CAN road's two timers come from the CAN
    // stack's clock installed now.
    explicit CFirmwareUpdateCtrl(AController *controller, QObject *parent = nullptr);
    CFirmwareUpdateCtrl(AController *controller, Roads roads, Clock clock, QObject *parent = nullptr);
    ~CFirmwareUpdateCtrl() override;

    // --- requests of the firmware tab (AFirmwareUpdateControl) ---
    bool deviceFirmwareUpdateAmplifiers(CProjectManager *projects, CRemLib *remLib, const QStringList &deviceIds,
                                        const QStringList &firmwareIds) override;
    // Interface boxes get no firmware here: does nothing and answers true.
    bool deviceFirmwareUpdateInterfaces(CProjectManager *projects, const QStringList &ids,
                                        const QStringList &firmwareIds) override;
    bool deviceFirmwareUpdateServicePorts(CProjectManager *projects, const QStringList &portIds,
                                          const QStringList &firmwareIds) override;
    bool firmwareUpdatePossibleAmplifiers(CProjectManager *projects, const QStringList &deviceIds,
                                          const QStringList &firmwareIds) const override;
    // Always false.
    bool firmwareUpdatePossibleInterfaces(CProjectManager *projects, const QStringList &ids,
                                          const QStringList &firmwareIds) const override;
    bool firmwareUpdatePossibleServicePorts(CProjectManager *projects, const QStringList &portIds,
                                            const QStringList &firmwareIds) const override;

    // --- the service-port road ---
    // Fills the descriptor from the firmware's update file; false with the init error set.
    bool setupServicePortFwUpdateDescriptor(quorvel::CoreLib::DeviceType model, const DataModel::CFirmwareRecord &firmware,
                                            quorvel::CoreLib::DeviceService::CFwUpdateDescriptor &descriptor);
    // Replaces the descriptor's security entries with the table of the settings.
    static void fillHolmaSecurityCodes(quorvel::CoreLib::DeviceService::CFwUpdateDescriptor &descriptor);

    // --- the networked family's version rules and the update tool ---
    // The name of a CAN update action ("Unknown action" for 0 and unknown values).
    static QString canUpdateActionToString(int action);

    static ZemoUpdateCheckResult checkZemoUpdate(const DeviceRecords &devices, const DataModel::CFirmwareRecord &firmware);
    // Result 3 starts the update tool; every other result shows its message.
    void handleZemoSpecificUpdate(int result, const DeviceRecords &devices, const DataModel::CFirmwareRecord &firmware);
    // Starts the tool with administrator rights unless one runs already; whether it started.
    bool startZemoUpdateApp(const DeviceRecords &devices, const DataModel::CFirmwareRecord &firmware);

public slots:
    // --- the firmware update dialog ---
    void onFwUpdateRequestInfo(QStringList &headersTableOfDevices, QList<QStringList> &tableOfDevices, QString &notice,
                               QString &initError);
    void onStartUpdate();
    void onCancelUpdate();
    void onFwUpdateRequestUserAnswer(bool continueUpdate);
    void onFwUpdateGuiTerminated();

private slots:
    void canUpdateFinished(bool success);
    void canUpdateError(QString message);
    void canUpdateStateMessageChanged(QString newMessage);
    void canUpdateStepProgress(int step);
    void canUpdateEnterAction(quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction action, QString *message);
    void canUpdateFinishedAction(quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction action, qulonglong duration,
                                 QString *message);
    void canUpdateTimout();
    void canUpdateDeviceError(uint deviceKey, quorvel::RemLib::CanLib::CanStream::StreamingError error);
    void onCheckForTransmitQueueEmptyTimer_timeout();
    void onCheckForReceivedStreamIdentsTimer_timeout();

    void onLoggingInfo(QString logString);
    void onStatusInfo(QString statusStr, int progress);
    void onRequestUserAction(QString message);
    void onAmpComThreadFinished();

    void onOcaFirmwareUpdateFinished(QList<quorvel::CoreLib::DataTypes::CRemId> devicesSuccess,
                                     QList<quorvel::CoreLib::DataTypes::CRemId> devicesFailed);
    void onOcaFirmwareUpdateStepProgress(int progress);
    void onOcaFirmwareUpdateStatusInfo(QString statusInfo);
    void onOcaFirmwareUpdateLoggingInfo(QString loggingInfo);

private:
    AGuiInterface *gui() const;
    // Starts a request: table, notice and init error cleared.
    void clearRequest();
    // A request that answers true without a road: the dialog gets the init error and can
    // only close.
    void prepareNoRoad();
    void connectDialog(bool on);
    void fillAmplifierTable(const DeviceRecords &devices, const DataModel::CFirmwareRecord &firmware);
    QString ocaNotice() const;
    void setOcaModelFlags(quorvel::CoreLib::DeviceType model);
    // The firmware record of the id in the current project; null without one.
    DataModel::CFirmwareRecord *firmwareRecordOf(const QString &id) const;
    static QString updateFileOf(const DataModel::CFirmwareRecord &firmware);

    void logLine(const QString &text);
    void statusLine(const QString &text);
    void logCurrentDateTime(const QString &text);
    void relayProgress(int progress);
    // Sleep blocked once per start, allowed once by the first end of that run.
    void blockSleep();
    void allowSleep();
    // The end of a run: progress reset, Cancel possible again, the result, sleep allowed.
    void finishRun(bool success);
    void cancelEnd();

    // The port's record (model); false when it cannot be read.
    bool readServicePort(const QString &id, DataModel::CServicePortsRecord &port) const;
    void initFirmwareUpdateServicePorts(const QString &portName, quorvel::CoreLib::DeviceType model,
                                        const quorvel::CoreLib::DeviceService::CFwUpdateDescriptor &descriptor);
    void updateGuiInfoServicePortUpdate(const DataModel::CServicePortsRecord &port,
                                        const DataModel::CFirmwareRecord &firmware);
    void cleanUpFwUpdateServicePorts();

    // False (the key list empty) on the first device the CAN module cannot address.
    bool generateCanDeviceKeyList(const DeviceRecords &devices, QList<uint> &keys) const;
    bool initFirmwareUpdateCan();
    void startFirmwareUpdateCan();
    void sendStreamIdentRequestsCan();
    void triggerFirmwareUpdateInCanLib();
    void cleanUpFwUpdateCan();

    // What the CAN and OCA roads share once their signals are connected: init error
    // cleared, polling saved and stopped, the dialog connected; false with the init error set
    // when the update file is missing.
    bool prepareAmplifierRoad();
    bool initFirmwareUpdateOca(CRemLib *remLib);
    // False when the run has ended already: the module refused the start, or reported the
    // end inside it.
    bool startFirmwareUpdateOca();
    void cleanUpFwUpdateOca();
    void restorePolling();

    QPointer<AController> m_controller;
    Roads m_roads;
    Clock m_clock;

    QStringList m_headersTableOfDevices;
    QList<QStringList> m_tableOfDevices;
    QString m_notice;
    QString m_initError;
    QString m_updateFile;
    int m_pollingRefs = 0;
    bool m_progressUnknown = false;
    // The dialog's signals are connected (a road is prepared, or a request without one).
    bool m_dialogConnected = false;
    // This run holds a sleep block.
    bool m_sleepBlocked = false;
    // The OCA road has started once since it was prepared (a restart ends the update object first).
    bool m_ocaStarted = false;

    // The road members hold the adapters over CAmpComThread, CCanLib and COcaRemote (tests replace them).

    // The service-port road's thread; a thread that outlives its clean-up deletes itself
    // once it has ended.
    std::unique_ptr<AServicePortFirmwareThread> m_ampComThread;

    // The CAN road: the library's road, its devices and the two waits (children of this).
    std::unique_ptr<AFirmwareCanRoad> m_canLib;
    QList<uint> m_canDeviceKeys;
    // Inside the library's start call; a finish reported there, held back until it returns.
    bool m_canStarting = false;
    std::optional<bool> m_canEarlyFinish;
    int m_streamIdentRepeats = 0;
    int m_streamIdentTicks = 0;
    quorvel::Carnit::ATimer *m_txQueueTimer = nullptr;
    quorvel::Carnit::ATimer *m_streamIdentTimer = nullptr;

    std::unique_ptr<AFirmwareOcaRoad> m_ocaRemote;
    QList<CRemId> m_ocaRemIds;
    // Inside the module's start call; a finish reported there (its two lists), held back.
    bool m_ocaStarting = false;
    std::optional<std::pair<QList<CRemId>, QList<CRemId>>> m_ocaEarlyFinish;
    bool m_hintDisplayMessages = true;
    bool m_hintFrontPanelLeds = false;
    bool m_nounAmplifier = true;
    bool m_interruptsAudio = true;
    bool m_resetsToDefaults = true;
};

} // namespace P7742::Controller
