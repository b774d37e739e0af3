// The service functions dialog: capabilities, the request of every button, the answers
// (errors, reads, none at all) and the end notice; the dialog opener runs it.
#include "dialogs.h"

#include "Gui/Dialogs/CDialogOpener.h"
#include "Gui/Dialogs/CServiceFunctionsDialog.h"
#include "Gui/Dialogs/CServicePortInfoDialog.h"
#include "ScriptedFileDialogs.h"
#include "SettingsSandbox.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace P7742;
using namespace P7742::GUI;
using Gui = Controller::AGuiInterface;
using Dialogs::ServiceFunctionsDialog::CServiceFunctionsDialog;

namespace {

// The fields of a request that are set, as text.
QString requestLine(const CServiceFunctionsActions &a)
{
    QStringList parts;
    if (a.m_hwVariantsRequest)
        parts << QStringLiteral("hw=%1").arg(a.m_hwVariantsRequest);
    if (a.m_hwVariantsRequest == 2)
        parts << QStringLiteral("%1%2%3%4")
                     .arg(a.m_hwVariants100V)
                     .arg(a.m_hwVariantsLcdTypeN)
                     .arg(a.m_hwVariantsLcdTypeP2)
                     .arg(a.m_hwVariantsAdditionalFeatures);
    if (a.m_eraseOptsRequest)
        parts << QStringLiteral("opts=%1").arg(a.m_eraseOptsRequest);
    if (a.m_eraseCmd)
        parts << QStringLiteral("cmd=%1").arg(a.m_eraseCmd);
    if (a.m_serialNumberRequest)
        parts << QStringLiteral("sn=%1 '%2'").arg(a.m_serialNumberRequest).arg(a.m_serialNumber);
    if (a.m_ownerNameRequest)
        parts << QStringLiteral("on=%1 '%2'").arg(a.m_ownerNameRequest).arg(a.m_ownerName);
    if (a.m_bootDevice)
        parts << QStringLiteral("boot");
    if (a.m_setClock)
        parts << QStringLiteral("clock");
    return parts.join(QLatin1Char(' '));
}

// The service-functions control's side: capabilities, one line per request, an answer
// (inside the emit, unless told not to), and the end notices and messages.
struct ServiceControl
{
    ServiceControl(GuiFixture &f, const CServiceFunctionsCapabilities &capabilities)
    {
        Gui *gui = &f.gui();
        QObject::connect(gui, &Gui::serviceFunctionsReqCapabilities, &context,
                         [capabilities](CServiceFunctionsCapabilities &c) { c = capabilities; });
        QObject::connect(gui, &Gui::serviceFunctionsReqActions, &context, [this, gui](const CServiceFunctionsActions &a) {
            calls << requestLine(a);
            if (answer)
                emit gui->serviceFunctionsResponseActions(reply ? *reply : a, error);
        });
        QObject::connect(gui, &Gui::serviceFunctionsTerminated, &context, [this] { calls << "terminated"; });
        QObject::connect(gui, &Gui::displayMessage, &context,
                         [this](QString text, QString title, CMessageBoxButtons::StandardButtons &, Gui::MessageType type) {
                             calls << QStringLiteral("message %1|%2|%3").arg(title, text).arg(int(type));
                         });
    }

    QObject context;
    QStringList calls;
    bool answer = true;
    std::optional<CServiceFunctionsActions> reply;
    QString error;
};

QGroupBox *group(QWidget *dialog, const QString &title)
{
    for (QGroupBox *box : dialog->findChildren<QGroupBox *>()) {
        if (box->title() == title)
            return box;
    }
    return nullptr;
}

QAbstractButton *buttonIn(QWidget *dialog, const QString &groupTitle, const QString &text)
{
    QWidget *scope = groupTitle.isEmpty() ? dialog : group(dialog, groupTitle);
    return scope ? ModalDriver::button(scope, text) : nullptr;
}

} // namespace

CServiceFunctionsCapabilities everyServiceCapability()
{
    CServiceFunctionsCapabilities c;
    for (bool *flag : { &c.m_hwVariants, &c.m_hwVariants100V, &c.m_hwVariantsLcdTypeN, &c.m_hwVariantsLcdTypeP2,
                        &c.m_hwVariantsAdditionalFeatures, &c.m_eraseCmds, &c.m_eraseCmdFwVersionNo,
                        &c.m_eraseCmdBaseSettings, &c.m_eraseCmdUserSettings, &c.m_eraseCmdLogFile,
                        &c.m_eraseCmdAmpPreset, &c.m_eraseCmdEventLog, &c.m_eraseCmdIdSettings, &c.m_eraseOpts,
                        &c.m_eraseOptFwVersionNo, &c.m_eraseOptBaseSettings, &c.m_eraseOptUserSettings,
                        &c.m_eraseOptLogFile, &c.m_eraseOptAmpPreset, &c.m_eraseOptEventLog, &c.m_serialNumber,
                        &c.m_ownerName, &c.m_bootDevice, &c.m_setClock })
        *flag = true;
    c.m_serialNumberMaxLength = 8;
    c.m_ownerNameMaxLength = 20;
    return c;
}

void TestDialogs::serviceCapabilities()
{
    GuiFixture f;
    {
        ServiceControl control(f, CServiceFunctionsCapabilities());
        CServiceFunctionsDialog dialog;
        for (QGroupBox *box : dialog.findChildren<QGroupBox *>())
            QVERIFY2(box->isHidden(), qPrintable(box->title()));
        QVERIFY(buttonIn(&dialog, {}, QStringLiteral("Boot"))->isHidden());
        QVERIFY(buttonIn(&dialog, {}, QStringLiteral("Set clock"))->isHidden());
        QVERIFY(!buttonIn(&dialog, {}, QStringLiteral("Close"))->isHidden());
        QCOMPARE(control.calls, QStringList { QString() }); // the initial request asks for nothing
    }
    CServiceFunctionsCapabilities some = everyServiceCapability();
    some.m_hwVariantsLcdTypeN = false;
    some.m_ownerName = false;
    some.m_eraseCmdIdSettings = false;
    some.m_setClock = false;
    ServiceControl control(f, some);
    CServiceFunctionsDialog dialog;
    QCOMPARE(control.calls, QStringList { "hw=1 opts=1 sn=1 ''" });
    QVERIFY(buttonIn(&dialog, "Hardware variants", "LCD type N")->isHidden());
    QVERIFY(!buttonIn(&dialog, "Hardware variants", "LCD type P2")->isHidden());
    QVERIFY(!buttonIn(&dialog, "Hardware variants", "Write")->isHidden());
    QVERIFY(group(&dialog, "Owner name")->isHidden());
    QVERIFY(buttonIn(&dialog, "Erase commands", "ID settings")->isHidden());
    QVERIFY(!buttonIn(&dialog, "Erase commands", "Event log")->isHidden());
    QVERIFY(buttonIn(&dialog, {}, QStringLiteral("Set clock"))->isHidden());
    QCOMPARE(group(&dialog, "Serial number")->findChild<QLineEdit *>()->maxLength(), 8);
}

// Each button sends its fields; Write of the variants carries the check states (the LCD
// types excluding each other), Write of the serial number the text untrimmed, of an empty
// owner name an empty text. One dialog for the whole table: each press is answered.
void TestDialogs::serviceRequests()
{
    struct Row
    {
        const char *group;
        const char *button;
        const char *request;
    };
    const Row rows[] = {
        { "Hardware variants", "Read", "hw=1" },
        { "Hardware variants", "Write", "hw=2 1011" },
        { "Erase options", "Read", "opts=1" },
        { "Erase options", "Write", "opts=2" },
        { "Erase commands", "Firmware version number", "cmd=1" },
        { "Erase commands", "Basic settings", "cmd=2" },
        { "Erase commands", "User settings", "cmd=3" },
        { "Erase commands", "Log file", "cmd=4" },
        { "Erase commands", "AmpPresets", "cmd=5" },
        { "Erase commands", "Event log", "cmd=6" },
        { "Erase commands", "ID settings", "cmd=7" },
        { "Serial number", "Read", "sn=1 ''" },
        { "Serial number", "Write", "sn=2 ' AB 12'" },
        { "Owner name", "Read", "on=1 ''" },
        { "Owner name", "Write", "on=2 ''" },
        { "", "Boot", "boot" },
        { "", "Set clock", "clock" },
    };
    GuiFixture f;
    ServiceControl control(f, everyServiceCapability());
    control.reply = CServiceFunctionsActions(); // the answers read nothing
    CServiceFunctionsDialog dialog;
    buttonIn(&dialog, "Hardware variants", "100V power supply")->click();
    buttonIn(&dialog, "Hardware variants", "LCD type N")->click();
    buttonIn(&dialog, "Hardware variants", "LCD type P2")->click(); // unchecks N
    buttonIn(&dialog, "Hardware variants", "Additional features")->click();
    QTest::keyClicks(group(&dialog, "Serial number")->findChild<QLineEdit *>(), QStringLiteral(" AB 12"));
    for (const Row &row : rows) {
        control.calls.clear();
        QAbstractButton *pressed = buttonIn(&dialog, QLatin1String(row.group), QLatin1String(row.button));
        QVERIFY2(pressed, row.button);
        pressed->click();
        QCOMPARE(control.calls, QStringList { QLatin1String(row.request) });
    }
}

// An error shows once and applies nothing; a read applies its values; a request left
// unanswered ends anyway (cursor gone, controls live); the end notice goes out once.
void TestDialogs::serviceAnswers()
{
    GuiFixture f;
    ServiceControl control(f, everyServiceCapability());
    CServiceFunctionsActions read;
    read.m_serialNumberRequest = CServiceFunctionsActions::RK_Read;
    read.m_serialNumber = QStringLiteral("SN42");
    read.m_hwVariantsRequest = CServiceFunctionsActions::RK_Read;
    read.m_hwVariantsLcdTypeP2 = true;
    control.reply = read;
    CServiceFunctionsDialog dialog;
    auto *serial = group(&dialog, "Serial number")->findChild<QLineEdit *>();
    QCOMPARE(serial->text(), QStringLiteral("SN42"));
    QVERIFY(buttonIn(&dialog, "Hardware variants", "LCD type P2")->isChecked());
    QVERIFY(!dialog.requestPending());
    QVERIFY(QApplication::overrideCursor() == nullptr);

    control.calls.clear();
    control.error = QStringLiteral("No answer from the amplifier.");
    read.m_serialNumber = QStringLiteral("other");
    control.reply = read;
    buttonIn(&dialog, "Serial number", "Read")->click();
    QCOMPARE(control.calls, (QStringList { "sn=1 ''", "message Error|No answer from the amplifier.|4" }));
    QCOMPARE(serial->text(), QStringLiteral("SN42"));
    emit f.gui().serviceFunctionsResponseActions(read, QString()); // no request pending: ignored
    QCOMPARE(serial->text(), QStringLiteral("SN42"));

    control.calls.clear();
    control.answer = false;
    buttonIn(&dialog, {}, "Boot")->click();
    QVERIFY(!dialog.requestPending());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    buttonIn(&dialog, {}, "Boot")->click();
    QCOMPARE(control.calls, (QStringList { "boot", "boot" }));

    control.calls.clear();
    QTimer::singleShot(0, &dialog, [&] { buttonIn(&dialog, {}, "Close")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    dialog.close();
    QCOMPARE(control.calls, QStringList { "terminated" });
}

// The application's opener runs the dialog modally and returns how it ended.
void TestDialogs::serviceOpener()
{
    GuiFixture f;
    ServiceControl control(f, everyServiceCapability());
    Dialogs::CDialogOpener opener;
    QWidget parent;
    // The dialog shows itself, disabled, while it is built: it is closed once it runs
    // (enabled), polled within a bounded time.
    QTimer poll;
    int polls = 0;
    QString seen;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *modal = qobject_cast<CServiceFunctionsDialog *>(QApplication::activeModalWidget());
        if (modal != nullptr && modal->isEnabled()) {
            seen = modal->windowTitle();
            modal->close();
        } else if (++polls > 500 && QApplication::activeModalWidget() != nullptr) {
            QApplication::activeModalWidget()->close(); // never left running
        }
    });
    poll.start(10);
    QCOMPARE(opener.openServiceFunctions(&parent), int(QDialog::Rejected));
    poll.stop();
    QCOMPARE(seen, QStringLiteral("Service functions"));
    QCOMPARE(control.calls.last(), QStringLiteral("terminated"));
}

// Escape ends the dialog as Close does: the controller hears the end exactly once, also
// when the window is closed afterwards.
void TestDialogs::serviceEscape()
{
    GuiFixture f;
    ServiceControl control(f, everyServiceCapability());
    CServiceFunctionsDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isHidden());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(control.calls.filter(QStringLiteral("terminated")).size(), 1);
    dialog.close();
    QCOMPARE(control.calls.filter(QStringLiteral("terminated")).size(), 1);
}

// The port's pairs in the control's order, saved with the descriptions in 26 columns (a longer
// one whole, no blank after it); an unknown port shows the error and never offers Save.
void TestDialogs::servicePortInfo()
{
    SettingsSandbox settings;
    QTemporaryDir folder;
    GuiFixture f;
    const QString longName = QStringLiteral("A description of thirty chars");
    QCOMPARE(longName.size() + 1, 30);
    QStringList messages;
    QObject context;
    connect(&f.gui(), &Gui::servicePortRequestInfo, &context,
            [&](QString port, bool &success, QList<QPair<QString, QString>> &info) {
                success = port == QLatin1String("ttyUSB0");
                if (success)
                    info = { { "Port", "ttyUSB0" }, { QString(26, 'D'), "x" }, { longName + "!", "1" }, { "Driver", "ftdi_sio" } };
            });
    connect(&f.gui(), &Gui::displayMessage, &context,
            [&](QString text, QString title, CMessageBoxButtons::StandardButtons &, Gui::MessageType type) {
                messages << QStringLiteral("%1|%2|%3").arg(title, text).arg(int(type));
            });
    {
        Dialogs::CServicePortInfoDialog dialog(QStringLiteral("ttyS9"));
        QCOMPARE(messages, QStringList { "Error|Failed to obtain service port information for 'ttyS9'!|4" });
        QVERIFY(!ModalDriver::button(&dialog, QStringLiteral("Save"))->isEnabled());
        QVERIFY(ModalDriver::button(&dialog, QStringLiteral("Close"))->isEnabled());
    }
    QStringList calls;
    QStringList answers { folder.filePath("ports"), folder.filePath("ports.txt") };
    ScriptedFileDialogs files(&calls, &answers);
    Dialogs::CServicePortInfoDialog dialog(QStringLiteral("ttyUSB0"));
    dialog.setFileDialogs(&files);
    QCOMPARE(dialog.findChild<QTreeView *>()->model()->rowCount(), 4);
    const QString expected = QStringLiteral("Port                      ttyUSB0\n") + QString(26, 'D') + "x\n" + longName +
                             "!1\n" + QStringLiteral("Driver                    ftdi_sio\n");
    QCOMPARE(dialog.infoText(), expected);
    for (int i = 0; i < 2; ++i) {
        ModalDriver::button(&dialog, QStringLiteral("Save"))->click();
        QVERIFY(dialog.isVisible());
        QFile saved(folder.filePath("ports.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(saved.readAll()), expected);
    }
    QCOMPARE(calls.last(), "save|Save as|" + folder.path() + "/ServicePortInfo.txt|Text files (*.txt)");
}
