// The dialogs' night and day goldens, each with the check that no label, button or header
// text is elided or clipped: every dialog in a representative state, each preferences page.
#include "dialogs.h"

#include "ProjectFixture.h"
#include "TabTestSupport.h"

#include "Controller/CProgressHandler.h"
#include "Gui/Dialogs/CAmplifierPresetBackupDialog.h"
#include "Gui/Dialogs/CAmplifierPresetSaveDialog.h"
#include "Gui/Dialogs/CApplicationUpdateDialog.h"
#include "Gui/Dialogs/CDeviceConflictDialog.h"
#include "Gui/Dialogs/CDeviceEditDialog.h"
#include "Gui/Dialogs/CFirmwareUpdateDialog.h"
#include "Gui/Dialogs/CInterfaceErrorDialog.h"
#include "Gui/Dialogs/CInterfaceScanDialog.h"
#include "Gui/Dialogs/CItemConflictDialog.h"
#include "Gui/Dialogs/CPasswordDialog.h"
#include "Gui/Dialogs/CPreferencesDialog.h"
#include "Gui/Dialogs/CProgressDialog.h"
#include "Gui/Dialogs/CProjectSettingsDialog.h"
#include "Gui/Dialogs/CPropertiesTableMessageBox.h"
#include "Gui/Dialogs/CRemIdSelectionDialog.h"
#include "Gui/Dialogs/CServiceFunctionsDialog.h"
#include "Gui/Dialogs/CServicePortInfoDialog.h"
#include "Gui/Dialogs/CSystemInfoDialog.h"
#include "Gui/Dialogs/CUnknownTypeDialog.h"
#include "Gui/Dialogs/CWebUpdateStartDialog.h"

#include <QTemporaryDir>

using namespace P7742;
using namespace P7742::GUI;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::CRemId;
using ShotGui = Controller::AGuiInterface;

namespace {

// The dialogs whose goldens need the working project's devices.
const QStringList kProjectShots { "deviceedit", "deviceconflicts", "itemconflicts", "unknowntype", "unknowntype_fixed",
                                  "remid", "propertytable" };

// What a dialog's golden stands on: the fixture, the controller's answers (through context)
// and the dialog's own inputs; declared before the dialog, so they outlive it.
struct ShotRig
{
    std::unique_ptr<GuiFixture> gui;
    std::unique_ptr<ProjectFixture> project;
    QObject context;
    QTemporaryDir folder;
    QString presetName = QStringLiteral("Front fill");
    QString backupSlot;
    std::unique_ptr<QWidget> window; // the overlay's main window

    GuiFixture &f() { return project ? project->gui() : *gui; }
};

std::unique_ptr<QWidget> makeShotDialog(const QString &name, ShotRig &rig)
{
    using namespace Dialogs;
    ShotGui *gui = &rig.f().gui();
    if (name == QLatin1String("firmware")) {
        QObject::connect(gui, &ShotGui::fwUpdateRequestInfo, &rig.context,
                         [](QStringList &headers, QList<QStringList> &table, QString &notice, QString &) {
                             headers = QStringList { "Name", "Address", "Firmware" };
                             table = { { "Stage left", "1.05", "2.4.1" }, { "Stage right", "1.06", "2.4.1" } };
                             notice = QStringLiteral("Do not switch off the devices during the update.");
                         });
        auto dialog = std::make_unique<CFirmwareUpdateDialog>();
        return dialog;
    }
    if (name.startsWith(QLatin1String("preferences"))) {
        auto dialog = std::make_unique<PreferencesDialog::CPreferencesDialog>();
        dialog->setActiveTab(name.right(1).toInt());
        return dialog;
    }
    if (name == QLatin1String("projectsettings")) {
        DataModel::CProjectInfoRecord info;
        info.setProjectDateTimeUTC(QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC));
        rig.f().controller().setRecord(info.uniqueId(), &info);
        DataModel::CProjectSettingsRecord settings;
        settings.setUnitLength(quorvel::CoreLib::DataTypes::UnitLength::Meter);
        settings.setUnitDelay(quorvel::CoreLib::DataTypes::UnitDelay::Ms);
        settings.setUnitTemperature(quorvel::CoreLib::DataTypes::UnitTemperature::Celsius);
        settings.setStartMode(DataModel::CProjectSettingsRecord::SM_Configuration);
        rig.f().controller().setRecord(settings.uniqueId(), &settings);
        return std::make_unique<ProjectSettingsDialog::CProjectSettingsDialog>();
    }
    if (name == QLatin1String("deviceedit")) {
        rig.window = std::make_unique<QWidget>();
        rig.window->setGeometry(100, 100, 1400, 780);
        rig.window->show();
        auto dialog = std::make_unique<DeviceEditDialog::CDeviceEditDialog>(QRect(20, 40, 1360, 700), rig.window.get());
        for (quint16 id : { rig.project->tovan, rig.project->pessa, rig.project->holma })
            dialog->onDataAdded(DT_Device, QString::number(id), {});
        return dialog;
    }
    if (name == QLatin1String("deviceconflicts")) {
        using namespace DeviceConflictDialog;
        auto dialog = std::make_unique<CDeviceConflictDialog>();
        dialog->addConflictedDevice(DCT_RemId, rig.project->tovan, 3);
        dialog->addConflictedDevice(DCT_Firmware, rig.project->pessa, 1);
        return dialog;
    }
    if (name == QLatin1String("itemconflicts"))
        return std::make_unique<ItemConflictDialog::CItemConflictDialog>(
            QList<unsigned long long> { rig.project->fader, 987654321ull });
    if (name.startsWith(QLatin1String("unknowntype")))
        return std::make_unique<DeviceConflictDialog::CUnknownTypeDialog>(rig.project->tovan,
                                                                          name.endsWith(QLatin1String("fixed")) ? 2 : 0);
    if (name == QLatin1String("remid"))
        return std::make_unique<CRemIdSelectionDialog>(CRemId(1, 5), CRemId::RemIdMode::Can);
    if (name == QLatin1String("propertytable"))
        return std::make_unique<CPropertiesTableMessageBox>(
            QStringLiteral("These properties did not answer."), QStringLiteral("Snapshot"), CMessageBox::Warning,
            CMessageBox::Save | CMessageBox::Cancel, QList<CKey> { CKey(rig.project->loaded), CKey(rig.project->unloaded) });
    if (name == QLatin1String("presetsave"))
        return std::make_unique<AmplifierPresetDialogs::CAmplifierPresetSaveDialog>(QStringLiteral("3"), &rig.presetName);
    if (name == QLatin1String("presetbackup"))
        return std::make_unique<AmplifierPresetDialogs::CAmplifierPresetBackupDialog>(
            QStringLiteral("Stage A"),
            QStringList { "13 (Backup)", "14 (Backup)", "15 (Backup)", "16", "17", "18", "19" }, &rig.backupSlot);
    if (name == QLatin1String("progress")) {
        Controller::CProgressHandler *handler = rig.f().controller().progressHandler();
        handler->setTitle(QStringLiteral("Loading project"));
        handler->setAbortButtonText(QStringLiteral("Abort"));
        handler->setAcceptButtonText(QStringLiteral("Accept"));
        handler->setMinValue(0);
        handler->setMaxValue(10);
        auto dialog = std::make_unique<ProgressDialog::CProgressDialog>();
        Controller::CProgressInformation information = dialog->progressInformation();
        information.setStatusText(QStringLiteral("Reading the devices' settings..."));
        information.setCurrentValue(4);
        information.setAbortButtonState(Controller::ButtonState(1));
        information.setAcceptButtonState(Controller::ButtonState(3));
        dialog->setProgressInformation(information);
        dialog->updateDialog();
        return dialog;
    }
    if (name == QLatin1String("password"))
        return std::make_unique<PasswordDialog::CPasswordDialog>();
    if (name == QLatin1String("interfaceerror"))
        return std::make_unique<InterfaceErrorDialogs::CInterfaceErrorDialog>(QStringLiteral("Box 1"),
                                                                             QStringLiteral("Connection lost."));
    if (name == QLatin1String("interfacescan"))
        return std::make_unique<CInterfaceScanDialog>();
    if (name == QLatin1String("servicefunctions")) {
        const CServiceFunctionsCapabilities capabilities = everyServiceCapability();
        QObject::connect(gui, &ShotGui::serviceFunctionsReqCapabilities, &rig.context,
                         [capabilities](CServiceFunctionsCapabilities &c) { c = capabilities; });
        // The opening reads are answered at once, as the controller does.
        QObject::connect(gui, &ShotGui::serviceFunctionsReqActions, &rig.context,
                         [gui](const CServiceFunctionsActions &a) { emit gui->serviceFunctionsResponseActions(a, QString()); });
        return std::make_unique<ServiceFunctionsDialog::CServiceFunctionsDialog>();
    }
    if (name == QLatin1String("serviceport")) {
        QObject::connect(gui, &ShotGui::servicePortRequestInfo, &rig.context,
                         [](QString, bool &success, QList<QPair<QString, QString>> &info) {
                             success = true;
                             info = { { "Port", "ttyUSB0" }, { "Vendor", "0403" }, { "Driver", "ftdi_sio" } };
                         });
        return std::make_unique<CServicePortInfoDialog>(QStringLiteral("ttyUSB0"));
    }
    if (name == QLatin1String("systeminfo")) {
        // The report is this test's: the controller's own reads the machine.
        QObject::disconnect(gui, &ShotGui::systemInfoRequest, &rig.f().controller(), nullptr);
        QObject::connect(gui, &ShotGui::systemInfoRequest, &rig.context, [](QString &report) {
            report = QStringLiteral("Application: Tesk V2\nDevices in project: 3\nInterfaces: 1 active");
        });
        auto dialog = std::make_unique<SystemInfoDialog::CSystemInfoDialog>();
        dialog->setSystemRoot(rig.folder.path());
        return dialog;
    }
    if (name == QLatin1String("webupdate")) {
        auto dialog = std::make_unique<WebUpdateStartDialog::CWebUpdateStartDialog>();
        dialog->setWebUpdateMode(Controller::WebUpdate::WebUpdateMode(2));
        dialog->setDays(7);
        return dialog;
    }
    if (name == QLatin1String("applicationupdate")) {
        auto dialog = std::make_unique<ApplicationUpdateDialog::CApplicationUpdateDialog>();
        dialog->setDialogText(QStringLiteral("A new version of the application is available."));
        dialog->setDialogInformativeText(QStringLiteral("Version 2.1.0 (installed: 2.0.3)"));
        dialog->setDialogDetailedText(QStringLiteral("Close open projects before updating."));
        return dialog;
    }
    return nullptr;
}

} // namespace

void TestDialogs::screenshots_data()
{
    QStringList shots { "firmware" };
    for (int page = 0; page < 7; ++page)
        shots << QStringLiteral("preferences%1").arg(page);
    shots << kProjectShots
          << QStringList { "projectsettings", "presetsave", "presetbackup", "progress", "password", "interfaceerror",
                           "interfacescan", "servicefunctions", "serviceport", "systeminfo", "webupdate",
                           "applicationupdate" };
    quorvel::Gui::Test::addScreenshotRows(shots);
}

void TestDialogs::screenshots()
{
    QFETCH(int, mode);
    QFETCH(QString, widget);
    const TabScreenshot screenshot(mode);
    ShotRig rig;
    if (kProjectShots.contains(widget))
        rig.project = std::make_unique<ProjectFixture>(sharedDialogsDriver());
    else
        rig.gui = std::make_unique<GuiFixture>();
    std::unique_ptr<QWidget> dialog = makeShotDialog(widget, rig);
    QVERIFY2(dialog, qPrintable(widget));
    const QString fault = screenshot.check(dialog.get(), QStringLiteral("dialog_") + widget);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}
