#pragma once

// The firmware suite's program, shared by its three sources: the test class, the fixture
// files and the rigs on a real working project (records, and the update control with its
// scripted roads and the dialog's side of the protocol as lines).
#include "ControllerFixture.h"
#include "Controller/CFirmwareCtrl.h"
#include "Controller/CFirmwareUpdateCtrl.h"
#include "DataModel/device.h"
#include "CDeviceInfo.h"
#include "macHelpers/MacHelpers.h"
#include "FirmwareRoadScripts.h"
#include "deviceService/CFwUpdateDescriptor.h"
#include "DataModel/serviceData.h"
#include "CanDevice/CCanDeviceAddress.h"
#include "power/CPowerMgmt.h"
#include "Controller/CFwVersion.h"
#include "Controller/WebUpdate/CFirmwareUpdateManager.h"
#include "DataModel/firmwareRecord.h"
#include "DataModel/project.h"
#include "DataModel/serviceData.h"
#include "MessageCapture.h"
#include "webUpdate/CDownloadProperty.h"
#include "webUpdate/CWebUpdateManager.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QElapsedTimer>
#include <QSettings>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace P7742;
using namespace P7742::Controller;
using P7742::Controller::WebUpdate::CFirmwareUpdateManager;
using P7742::DataModel::CFirmwareRecord;
using quorvel::CoreLib::WebUpdate::CDownloadProperty;
using quorvel::CoreLib::WebUpdate::CWebUpdateManager;
using quorvel::CoreLib::WebUpdate::LocationLocal;
using quorvel::CoreLib::WebUpdate::LocationWeb;

namespace FirmwareTests {

inline const QDateTime kNow(QDate(2025, 3, 1), QTime(14, 5, 9));

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The file's bytes; empty when it cannot be read.
inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray descriptor(const QString &type, const QString &version, const QString &notes = QString())
{
    QString xml = QStringLiteral("<LOADER DEVICETYPE=\"%1\" VERSION=\"%2\">").arg(type, version);
    if (!notes.isNull())
        xml += QStringLiteral("<RELEASENOTES FILE=\"%1\"/>").arg(notes);
    return (xml + QStringLiteral("</LOADER>")).toUtf8();
}

// A controller on a working project with the standard firmware control, and a list the test
// builds.
struct RecordRig
{
    std::unique_ptr<ControllerFixture> fixture = std::make_unique<ControllerFixture>();
    std::vector<std::unique_ptr<CDownloadProperty>> items;
    QStringList signalLog;

    RecordRig()
    {
        QObject::connect(control(), &CFirmwareCtrl::amplifierFirmwareAdded, control(),
                         [this](const CFirmwareRecord &r) { signalLog << "added " + r.uniqueId().toString(); });
        QObject::connect(control(), &CFirmwareCtrl::amplifierFirmwareRemoved, control(),
                         [this](const QString &id) { signalLog << "removed " + id; });
    }
    CFirmwareCtrl *control() const
    {
        return qobject_cast<CFirmwareCtrl *>(fixture->controller->slotObject(MS_Firmware));
    }
    CDownloadProperty *item(const QString &name, const QString &version, bool local, const QString &notice = {})
    {
        items.push_back(std::make_unique<CDownloadProperty>(name, version, "f", "i", local ? LocationLocal : LocationWeb));
        items.back()->m_notice = notice;
        return items.back().get();
    }
    void sync(const QList<CDownloadProperty *> &list)
    {
        signalLog.clear();
        fixture->gui->log.clear();
        control()->setAmplifierFirmwareProperties(list);
    }
    QStringList stored() const
    {
        QStringList ids;
        fixture->controller->currentProject()->dataSet().serviceData()->listAmplifierFirmwares(ids);
        ids.sort();
        return ids;
    }
    CFirmwareRecord *record(const QString &id) const { return control()->firmwareRecord(id, GUI::FT_Amplifier); }
    // The change notifications, sorted (they follow the data model's order of the ids).
    QStringList changes() const
    {
        QStringList lines = fixture->gui->lines("gui:dataChanged");
        lines.sort();
        return lines;
    }
};

using P7742::Controller::AFirmwareOcaRoad;
using P7742::Controller::CFirmwareUpdateCtrl;
using P7742::DataModel::CDeviceRecord;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CRemId;
using P7742::Controller::AFirmwareCanRoad;
using namespace FirmwareRoadScripts;

// Devices and firmware in a working project, the update control on it with a scripted OCA
// road and a fixed "now", and the dialog's side of the protocol as lines.
struct UpdateRig
{
    RecordRig records;
    QTemporaryDir dir;
    QStringList calls;  // of the OCA road
    QStringList dialog; // "status ...", "log ...", "progress n", "reset", "unknown", "cancel b", "finished b"
    bool startAnswer = true;
    bool ocaFinishInStart = false;
    bool ocaModule = true;
    QPointer<ScriptedOcaRoad> road;
    // Installed before the control, so the CAN road's waits run on virtual time.
    quorvel::Testing::VirtualClock clock { kClockStart };
    CanScript can;
    QPointer<ScriptedCanRoad> canRoad;
    // The serial threads made ("port model"), the last one and its descriptor, its calls.
    QStringList serviceThreads;
    QPointer<ScriptedServiceThread> serviceThread;
    quorvel::CoreLib::DeviceService::CFwUpdateDescriptor lastDescriptor;
    QStringList serviceCalls;
    int serviceRunMs = 100;
    bool serviceIgnoresCancel = false;
    bool serviceSuccess = false;
    QList<CDownloadProperty *> firmwares;
    std::unique_ptr<CFirmwareUpdateCtrl> ctrl;
    quint16 nextId = 1;

    UpdateRig()
    {
        CFirmwareUpdateCtrl::Roads roads;
        roads.oca = [this](CRemLib *) -> std::unique_ptr<AFirmwareOcaRoad> {
            if (!ocaModule)
                return nullptr;
            auto made = std::make_unique<ScriptedOcaRoad>(&calls, &startAnswer, &ocaFinishInStart);
            road = made.get();
            return made;
        };
        roads.can = [this](CRemLib *) -> std::unique_ptr<AFirmwareCanRoad> {
            auto made = std::make_unique<ScriptedCanRoad>(&can, &clock);
            canRoad = made.get();
            return made;
        };
        roads.servicePort = [this](const QString &port, DeviceType model,
                                   const quorvel::CoreLib::DeviceService::CFwUpdateDescriptor &descriptor)
            -> std::unique_ptr<P7742::Controller::AServicePortFirmwareThread> {
            serviceThreads << QString("%1 %2").arg(port).arg(quint32(model));
            lastDescriptor = descriptor;
            auto made = std::make_unique<ScriptedServiceThread>(
                ScriptedServiceThread::Script{ &serviceCalls, &serviceRunMs, &serviceIgnoresCancel, &serviceSuccess });
            serviceThread = made.get();
            return made;
        };
        ctrl = std::make_unique<CFirmwareUpdateCtrl>(records.fixture->controller.get(), std::move(roads),
                                                     [] { return kNow; });
        RecordingGui *g = gui();
        const auto line = [this](const QString &text) { dialog << text; };
        QObject::connect(g, &AGuiInterface::fwUpdateStatusInfo, g, [line](QString t) { line("status " + t); });
        QObject::connect(g, &AGuiInterface::fwUpdateLoggingInfo, g, [line](QString t) { line("log " + t); });
        QObject::connect(g, &AGuiInterface::fwUpdateProgress, g, [line](int p) { line(QString("progress %1").arg(p)); });
        QObject::connect(g, &AGuiInterface::fwUpdateProgressReset, g, [line] { line("reset"); });
        QObject::connect(g, &AGuiInterface::fwUpdateProgressUnknown, g, [line] { line("unknown"); });
        QObject::connect(g, &AGuiInterface::fwUpdateCancelStateChanged, g,
                         [line](bool on) { line(QString("cancel %1").arg(on)); });
        QObject::connect(g, &AGuiInterface::fwUpdateFinished, g, [line](bool ok) { line(QString("finished %1").arg(ok)); });
        QObject::connect(g, &AGuiInterface::fwUpdateRequestUserAction, g, [line](QString q) { line("ask " + q); });
    }
    CController *controller() const { return records.fixture->controller.get(); }
    RecordingGui *gui() const { return records.fixture->gui.get(); }

    // A device of the project; its id text. remId 0.0 is no valid remote id.
    QString addDevice(DeviceType model, quint8 subnet, quint8 device, const QString &interfaceId,
                      const QString &firmware = QStringLiteral("V1.07.01"),
                      DataModel::DeviceStatusFlags status = DataModel::DS_Connected, quint32 guid = 0)
    {
        quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(nextId), model);
        info.remId = CRemId(subnet, device);
        info.interfaceName = interfaceId;
        controller()->currentProject()->dataSet().addDevice(nextId, info, nullptr);
        CDeviceRecord record;
        record.setValidMembers(0);
        record.setFirmwareString(firmware);
        record.setStatus(status);
        record.setGuid(guid);
        controller()->setRecord(nextId, &record);
        return QString::number(nextId++);
    }
    // A firmware record; a local one with its descriptor in a folder of its own.
    QString addFirmware(const QString &model, const QString &version, bool local = true)
    {
        const QString path = dir.path() + '/' + model + version + QStringLiteral("/fw.update");
        if (local)
            writeFile(path, descriptor(model, version));
        CDownloadProperty *item = records.item(model, version, local);
        item->m_fileUrl = path;
        firmwares.append(item);
        records.control()->setAmplifierFirmwareProperties(firmwares);
        return model + '_' + version;
    }
    bool request(const QStringList &devices, const QStringList &firmware)
    {
        return ctrl->deviceFirmwareUpdateAmplifiers(nullptr, controller()->remLib(), devices, firmware);
    }
    // What the dialog learns when it opens: headers | rows | notice | init error.
    QStringList requestInfo() const
    {
        QStringList headers;
        QList<QStringList> rows;
        QString notice;
        QString initError;
        gui()->emitFwUpdateRequestInfo(headers, rows, notice, initError);
        QStringList out { headers.join(',') };
        for (const QStringList &row : rows)
            out << row.join(',');
        return out << notice << initError;
    }
    QStringList takeDialog() { return std::exchange(dialog, {}); }
    static bool sleepBlocked() { return quorvel::CoreLib::PowerMgmt::CPowerMgmt::isAutoSleepBlocked(); }
};

inline DeviceType modelOf(const QString &name)
{
    return name == QLatin1String("Lx") ? DeviceType::Lx : quorvel::CoreLib::deviceStringToEnum(name);
}

inline const QString kOcaTail = QStringLiteral(
    "During the update procedure make sure the power supply of the involved devices is not interrupted and the OCA "
    "network is not disrupted.\n\nDo not use any other Tesk application in the OCA network during the update "
    "procedure.");
inline const QString kStamp = QStringLiteral("01.03.2025 14:05:09");
// What every end of an update run, a cancel included, tells the dialog after its own lines.
inline QStringList endNotices(bool success)
{
    return { "reset", "cancel 1", QString("finished %1").arg(success) };
}

} // namespace FirmwareTests

class TestFirmware : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // The application update (AppUpdateTests.cpp).
    void appVersionComparison_data();
    void appVersionComparison();
    void appInstallation_data();
    void appInstallation();
    void appPendingAtStartAndCleanUp();
    void appDownload_data();
    void appDownload();
    void appDownloadFolders();
    // The web update hub (WebUpdateTests.cpp).
    void hubSettings();
    void hubSchedule_data();
    void hubSchedule();
    void hubSearches_data();
    void hubSearches();
    void hubDownload_data();
    void hubDownload();

    void versionParsing_data();
    void versionParsing();
    void versionOrder();

    void localSearchTakesOnlyGoodSubFolders();
    void webListKeepsTheEightNames();
    void mergeCases();
    void missingOrEmptyFolder();
    void checkForUpdatesAfterMoreThanTheDays_data();
    void checkForUpdatesAfterMoreThanTheDays();

    void recordsFollowTheList();
    void unknownModelsKeepTheirRecords();
    void runningDownloadKeepsItsState();
    void webEntryTurnedLocalKeepsItsRecord();
    void recordLookupAndNoProject();

    void possibility_data();
    void possibility();
    void requestsWithoutRoadStillAnswer();
    void ocaRoadTableNoticeAndStart_data();
    void ocaRoadTableNoticeAndStart();
    void ocaFinishRows_data();
    void ocaFinishRows();
    void ocaCancelRestartAndSleepBalance();
    void versionRules_data();
    void versionRules();
    void toolMessages_data();
    void toolMessages();
    void toolStart();

    void canRoadRuns_data();
    void canRoadRuns();
    void canKeyListFailsThenOca();
    void canReports();
    void canCancelInEachState_data();
    void canCancelInEachState();

    void servicePortPossibility();
    void servicePortPreparation();
    void holmaSecurityTable();
    void servicePortRunAndRelays();
    void servicePortCleanUpNeverForces();
    void destructorEndsTheRoad();
};
