// The GUI core below the main window: the facade's dialogs and relays, the dialog base, the
// message box with its links, and the details-view definitions.
#include "GuiFixture.h"
#include "MessageCapture.h"
#include "ModalDriver.h"
#include "RecordingLauncher.h"
#include "SignalRecorder.h"
#include "TeskGuiTest.h"

#include "CQuorvelStyle.h"
#include "Controller/P7742Globals.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "Gui/CDesktopLauncher.h"
#include "Gui/CGuiDialogRunner.h"
#include "Gui/CMessageBox.h"
#include "Gui/CNoticeKey.h"
#include "Gui/Dialogs/CDialogButtonBox.h"
#include "Gui/Dialogs/CDeviceConflictDialog.h"
#include "Gui/Views/CRepaintPacer.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace P7742;
using namespace P7742::GUI;

namespace {

// The message box's buttons in the order they were added, as "text|role|value".
QStringList buttonRows(CMessageBox &box)
{
    QStringList rows;
    const auto buttons = box.buttonBox()->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QPushButton *b : buttons)
        rows << QStringLiteral("%1|%2|%3").arg(b->text()).arg(box.buttonRole(b)).arg(box.findStandardButton(b), 0, 16);
    return rows;
}

// The icon the box shows: the first label with a picture.
QImage shownIcon(CMessageBox &box)
{
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (!label->pixmap(Qt::ReturnByValue).isNull())
            return label->pixmap(Qt::ReturnByValue).toImage();
    }
    return QImage();
}

QImage expectedIcon(const char *path)
{
    return QPixmap(quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(path)))
        .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .toImage();
}

// A text of exactly width pixels in the font, when one can be made of "i" and "m".
QString textOfWidth(const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    for (int m = 0; m < 20; ++m) {
        for (int i = 0; i < 60; ++i) {
            const QString text = QString(m, QLatin1Char('m')) + QString(i, QLatin1Char('i'));
            const int w = metrics.horizontalAdvance(text);
            if (w == width)
                return text;
            if (w > width)
                break;
        }
    }
    return QString();
}

} // namespace

class TestGuiCore : public QObject
{
    Q_OBJECT

private slots:
    void definitions();
    void dialogBase();
    void messageBoxButtons();
    void messageBoxLooks();
    void messageBoxClicks();
    void messageBoxLinks_data();
    void messageBoxLinks();

    void dataSignalsWithoutTrailingArguments();
    void noticeKeyFollowsTheText();
    void unknownTypeDialog();
    void deviceConflictDialog();
    void interfaceScanLoop_data();
    void interfaceScanLoop();
    void repaintsPacedWhileStreaming();
};

void TestGuiCore::definitions()
{
    using quorvel::CoreLib::DeviceType;
    const CPageInfo fresh(CPageInfo::PT_Device);
    QVERIFY(fresh.isEnabled());
    QCOMPARE(fresh.pageId(), -1);
    QVERIFY(fresh.title().isEmpty());

    CChannelDetailsViewDefinition channel(quorvel::CoreLib::DataTypes::CDeviceChannelKey(QStringLiteral("5/2")));
    channel.setChannelName(QStringLiteral("Left"));
    channel.setSpeakerId(812);
    channel.setSpeakerWayCount(2);
    channel.setIsTVSetup(true);
    channel.setDeviceManagerMode();
    channel.hideDetailsButtons();
    CPageInfo general(CPageInfo::PT_Channel);
    general.setPageId(CDVP_General);
    general.setTitle(QStringLiteral("General"));
    general.setTargetKey(channel.targetKey());
    channel.pageInfos() << general;
    channel.setStartPageIndex(0);

    // A clone keeps every member; one page's title makes it differ.
    std::unique_ptr<ADetailsViewDefinition> clone = ADetailsViewDefinition::createObject(&channel);
    auto *channelClone = qobject_cast<CChannelDetailsViewDefinition *>(clone.get());
    QVERIFY(channelClone);
    QCOMPARE(channelClone->channelName(), QStringLiteral("Left"));
    QCOMPARE(channelClone->speakerId(), quint16(812));
    QCOMPARE(channelClone->speakerWayCount(), 2);
    QVERIFY(channelClone->isTVSetup());
    QVERIFY(*clone == channel);
    clone->pageInfos()[0].setTitle(QStringLiteral("Other"));
    QVERIFY(*clone != channel);
    QCOMPARE(channel.pageInfo(CDVP_General)->title(), QStringLiteral("General"));
    QVERIFY(!channel.pageInfo(CDVP_Eq));

    CDeviceDetailsViewDefinition device(quorvel::CoreLib::DataTypes::CDeviceKey(5));
    device.setChannelCount(4);
    device.setOutputMode(quorvel::RemLib::RemoteDriver::OutputActiveDual);
    device.setDeviceType(DeviceType::Tovan);
    std::unique_ptr<ADetailsViewDefinition> deviceClone = ADetailsViewDefinition::createObject(&device);
    auto *d = qobject_cast<CDeviceDetailsViewDefinition *>(deviceClone.get());
    QVERIFY(d);
    QCOMPARE(d->channelCount(), 4);
    QCOMPARE(d->outputMode(), quorvel::RemLib::RemoteDriver::OutputActiveDual);
    QVERIFY(*d == device);
    QVERIFY(!(*d == channel));

    // clear: one way, flags reset, an empty key of the definition's kind.
    channel.clear();
    QCOMPARE(channel.speakerWayCount(), 1);
    QVERIFY(!channel.isDetailsButtonHidden());
    QVERIFY(!channel.isDeviceManagerMode());
    QCOMPARE(channel.targetKey().type(), quorvel::CoreLib::DataTypes::KeyType::DeviceChannel);
    QCOMPARE(channel.startPageIndex(), -1);
    QCOMPARE(channel.deviceType(), DeviceType::Unknown);

    QVERIFY(!ADetailsViewDefinition::createObject(ADetailsViewDefinition::T_None));
    QVERIFY(!ADetailsViewDefinition::createObject(static_cast<const ADetailsViewDefinition *>(nullptr)));
    const ADetailsViewDefinition plain;
    QVERIFY(!ADetailsViewDefinition::createObject(&plain));
    QCOMPARE(ADetailsViewDefinition::createObject(ADetailsViewDefinition::T_Channel)->type(),
             ADetailsViewDefinition::T_Channel);
}

void TestGuiCore::dialogBase()
{
    Dialogs::CDialog dialog;
    QVERIFY(dialog.fixedSize());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(dialog.minimumSize(), QSize(540, 360));
    dialog.show();
    QVERIFY(dialog.width() >= 540 && dialog.height() >= 360);

    // A Yes button closes the dialog as rejected; Help emits clicked and, with an anchor,
    // the help request, and keeps it open.
    auto *yes = new QPushButton(QStringLiteral("Yes"));
    auto *help = new QPushButton(QStringLiteral("Help"));
    dialog.addButton(yes, QDialogButtonBox::YesRole);
    dialog.addButton(help, QDialogButtonBox::HelpRole);
    QSignalSpy clicked(&dialog, &Dialogs::CDialog::clicked);
    QSignalSpy helpRequests(&dialog, &Dialogs::CDialog::helpRequested);
    help->click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(helpRequests.count(), 0);
    dialog.setHelpAnchor(QStringLiteral("/x.htm"));
    help->click();
    QCOMPARE(helpRequests.count(), 1);
    QCOMPARE(helpRequests.at(0).at(0).toString(), QStringLiteral("/x.htm"));
    QVERIFY(dialog.isVisible());
    QTimer::singleShot(0, yes, &QPushButton::click);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

void TestGuiCore::messageBoxButtons()
{
    CMessageBox box(QStringLiteral("t"), QStringLiteral("T"), CMessageBox::NoIcon, CMessageBox::NoButton);
    constexpr unsigned int all = 0x3ffffc00;
    box.setStandardButtons(CMessageBox::StandardButtons(all));
    const int accept = QDialogButtonBox::AcceptRole, reject = QDialogButtonBox::RejectRole,
              destructive = QDialogButtonBox::DestructiveRole, apply = QDialogButtonBox::ApplyRole,
              reset = QDialogButtonBox::ResetRole, help = QDialogButtonBox::HelpRole, yes = QDialogButtonBox::YesRole,
              no = QDialogButtonBox::NoRole;
    auto row = [](const char *text, int role, unsigned int value) {
        return QStringLiteral("%1|%2|%3").arg(QLatin1String(text)).arg(role).arg(value, 0, 16);
    };
    QCOMPARE(buttonRows(box),
             QStringList({ row("OK", accept, 0x400), row("Open", accept, 0x2000), row("Save", accept, 0x800),
                           row("Cancel", reject, 0x400000), row("Close", reject, 0x200000),
                           row("Discard", destructive, 0x800000), row("Apply", apply, 0x2000000),
                           row("Reset", reset, 0x4000000), row("Restore defaults", reset, 0x8000000),
                           row("Help", help, 0x1000000), row("Save all", accept, 0x1000),
                           row("Yes", yes, 0x4000), row("Yes to all", yes, 0x8000), row("No", no, 0x10000),
                           row("No to all", no, 0x20000), row("Abort", reject, 0x40000),
                           row("Retry", accept, 0x80000), row("Ignore", accept, 0x100000),
                           row("Quit Tesk V2", reject, 0x10000000), row("Overwrite", accept, 0x20000000) }));

    // The one-argument box: "Message", no icon, one "OK"; buttons are only ever added.
    CMessageBox plain;
    QCOMPARE(plain.messageTitle(), QStringLiteral("Message"));
    QVERIFY(shownIcon(plain).isNull());
    QCOMPARE(buttonRows(plain), QStringList({ row("OK", accept, 0x400) }));
    plain.setStandardButtons(CMessageBox::Yes | CMessageBox::No);
    QCOMPARE(buttonRows(plain).size(), 3);
}

void TestGuiCore::messageBoxLooks()
{
    // The lowest icon bit decides.
    CMessageBox critical(QStringLiteral("t"), QString(), CMessageBox::Critical | CMessageBox::Warning, CMessageBox::Ok);
    QCOMPARE(critical.messageTitle(), QStringLiteral("Message"));
    QVERIFY(!expectedIcon(":/quorvel/icons/images/ic_status_critical_32x32.png").isNull());
    QCOMPARE(shownIcon(critical), expectedIcon(":/quorvel/icons/images/ic_status_critical_32x32.png"));
    CMessageBox app(QStringLiteral("t"), QString(), CMessageBox::AppIcon | CMessageBox::Question, CMessageBox::Ok);
    QVERIFY(!expectedIcon(":/images/Application/Tesk_32x32.png").isNull());
    QCOMPARE(shownIcon(app), expectedIcon(":/images/Application/Tesk_32x32.png"));

    // A text of 61 pixels makes the button grow with the box; 60 keeps the box's policy.
    CMessageBox box;
    auto *narrow = new QPushButton;
    auto *wide = new QPushButton;
    const QString sixty = textOfWidth(narrow->font(), 60), sixtyOne = textOfWidth(wide->font(), 61);
    QVERIFY(!sixty.isEmpty() && !sixtyOne.isEmpty());
    narrow->setText(sixty);
    wide->setText(sixtyOne);
    const QSizePolicy before = narrow->sizePolicy();
    box.addButton(narrow, QDialogButtonBox::AcceptRole, CMessageBox::Ok);
    box.addButton(wide, QDialogButtonBox::AcceptRole, CMessageBox::Save);
    QCOMPARE(narrow->sizePolicy().horizontalPolicy(), before.horizontalPolicy());
    QCOMPARE(wide->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(wide->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    box.addButton(nullptr, QDialogButtonBox::AcceptRole, CMessageBox::Yes); // nothing
}

void TestGuiCore::messageBoxClicks()
{
    // Help is recorded and leaves the box open.
    CMessageBox box(QStringLiteral("t"), QStringLiteral("T"), CMessageBox::NoIcon, CMessageBox::Ok | CMessageBox::Help);
    box.show();
    ModalDriver::button(&box, QStringLiteral("Help"))->click();
    QCOMPARE(box.selectedButton(), CMessageBox::Help);
    QVERIFY(box.isVisible());
    box.hide();

    // Escape ends the box without a button.
    CMessageBox escaped(QStringLiteral("t"), QStringLiteral("Escaped"), CMessageBox::NoIcon, CMessageBox::Ok);
    ModalDriver driver;
    driver.escape();
    QCOMPARE(escaped.exec(), int(QDialog::Rejected));
    QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
    QCOMPARE(escaped.selectedButton(), CMessageBox::NoButton);

    // A button of the box ends it with its value.
    CMessageBox asked(QStringLiteral("t"), QStringLiteral("Asked"), CMessageBox::NoIcon, CMessageBox::Yes | CMessageBox::No);
    ModalDriver answer;
    answer.press(QStringLiteral("No"));
    asked.exec();
    QVERIFY(answer.done());
    QCOMPARE(asked.selectedButton(), CMessageBox::No);
}

void TestGuiCore::messageBoxLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("help");
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("warning");
    auto row = [](const char *link, QStringList help, QStringList desktop, const char *warning) {
        QTest::newRow(link) << QString::fromLatin1(link) << help << desktop << QString::fromLatin1(warning);
    };
    row("QTHELP://x", { "QTHELP://x" }, {}, "");
    row("/x", { "/x" }, {}, "");
    row("https://a", {}, { "open https://a" }, "");
    row("mailto:a@b", {}, { "open mailto:a@b" }, "");
    row("file:///etc/passwd", {}, {}, "CMessageBox: link with scheme 'file' not opened");
    row("javascript:x", {}, {}, "CMessageBox: link with scheme 'javascript' not opened");
    row("qtHelp:/x", {}, {}, "CMessageBox: link with scheme 'qthelp' not opened");
}

void TestGuiCore::messageBoxLinks()
{
    QFETCH(QString, link);
    QStringList desktop;
    std::unique_ptr<ADesktopLauncher> previous = installDesktopLauncher(std::make_unique<RecordingLauncher>(&desktop));
    CMessageBox box(QStringLiteral("<a href=\"%1\">link</a>").arg(link), QString(), CMessageBox::NoIcon, CMessageBox::Ok);
    QStringList help;
    connect(&box, &Dialogs::CDialog::helpRequested, this, [&](const QString &page) { help << page; });
    MessageCapture capture;
    QLabel *text = box.findChildren<QLabel *>().last();
    QVERIFY(QMetaObject::invokeMethod(text, "linkActivated", Q_ARG(QString, link)));
    installDesktopLauncher(std::move(previous));
    QTEST(help, "help");
    QTEST(desktop, "desktop");
    QFETCH(QString, warning);
    QCOMPARE(capture.texts(), warning.isEmpty() ? QStringList() : QStringList({ warning }));
}

// The key kept from the last notice never answers for another text: a new key, a text that is
// no key and the first key again each give what a fresh parse gives.
void TestGuiCore::noticeKeyFollowsTheText()
{
    using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    const CDevicePropertyKey first(7, 2, QStringLiteral("Config_SpeakerId"));
    const CDevicePropertyKey second(9, 0, QStringLiteral("Settings_DeviceName"));
    const QVariant texts[] = { first.toString(), first.toString(), second.toString(),
                               QStringLiteral("no key"), QString(), first.toString() };
    for (const QVariant &text : texts) {
        const CDevicePropertyKey fresh(text.toString());
        const CDevicePropertyKey &noticed = P7742::GUI::CNoticeKey::property(text);
        QCOMPARE(noticed.isValid(), fresh.isValid());
        QCOMPARE(noticed.toString(), fresh.toString());
        QCOMPARE(noticed.deviceId(), fresh.deviceId());
        QCOMPARE(noticed.propertyName(), fresh.propertyName());
    }
}

void TestGuiCore::dataSignalsWithoutTrailingArguments()
{
    GUI::CGuiInterface gui;
    QList<QPair<qulonglong, bool>> seen;
    connect(&gui, &Controller::AGuiInterface::dataChanged, this,
            [&](DataType, QVariant, qulonglong changes, QVariant v) { seen.append({ changes, v.isValid() }); });
    gui.emitDataChanged(DT_View, QVariant(7));
    emit gui.dataChanged(DT_View, QVariant(7));
    QCOMPARE(seen, (QList<QPair<qulonglong, bool>>{ { ~0ULL, false }, { ~0ULL, false } }));
}

void TestGuiCore::unknownTypeDialog()
{
    // This suite runs with "-NoNagScreens": kinds 0 and 1 show nothing, 3 shows its dialog,
    // a second request while it is open is dropped; "Go Offline" asks for Offline.
    GuiFixture f;
    CGuiInterface &gui = f.gui();
    QWidget window;
    gui.setDialogRunner(std::make_unique<CGuiDialogRunner>(&gui, &window));
    SignalRecorder recorded(&gui);
    ModalDriver driver;
    driver.act([&](QWidget *modal) {
        gui.showUnknownTypeDialog(7, 2); // dropped: one is open
        QCOMPARE(QApplication::activeModalWidget(), modal);
    });
    driver.press(QStringLiteral("Go Offline"));
    gui.showUnknownTypeDialog(7, 0);
    gui.showUnknownTypeDialog(7, 1);
    QCOMPARE(driver.titles, QStringList());
    gui.showUnknownTypeDialog(7, 3);
    QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
    QCOMPARE(driver.titles, QStringList({ "Unsupported loudspeaker type found", "Unsupported loudspeaker type found" }));
    QCOMPARE(recorded.only({ "requestAppOnlineModeChange" }), QStringList({ "requestAppOnlineModeChange(0)" }));

    // "Quit" relays quit.
    driver.press(QStringLiteral("Quit Tesk V2"));
    recorded.take();
    gui.showUnknownTypeDialog(9, 2);
    QVERIFY(driver.done());
    QCOMPARE(recorded.only({ "deviceConflictQuit" }), QStringList({ "deviceConflictQuit()" }));
    QVERIFY(TeskGuiTest::takeQuit()); // the device manager quits the application
    gui.setDialogRunner(nullptr);
}

void TestGuiCore::deviceConflictDialog()
{
    GuiFixture f;
    CGuiInterface &gui = f.gui();
    QWidget window;
    auto runner = std::make_unique<CGuiDialogRunner>(&gui, &window);
    CGuiDialogRunner *dialogs = runner.get();
    gui.setDialogRunner(std::move(runner));
    gui.removeConflictedDevice(1, 5, 1); // no dialog: nothing
    QVERIFY(!dialogs->deviceConflictDialog());
    gui.addConflictedDevice(1, 5, 2);
    gui.addConflictedDevice(3, 6, 1);
    SignalRecorder recorded(&gui);
    ModalDriver driver;
    driver.act([&](QWidget *) {
        // Entries reach the open dialog; Help asks for its page and keeps it open.
        gui.addConflictedDevice(1, 5, 1);
        gui.removeConflictedDevice(3, 6, 1);
        QCOMPARE(dialogs->deviceConflictDialog()->rows(), QStringList({ "1 5 3" }));
        ModalDriver::button(dialogs->deviceConflictDialog(), QStringLiteral("Help"))->click();
    });
    driver.press(QStringLiteral("Go offline"));
    gui.showDeviceConflictDialog();
    QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
    QCOMPARE(f.help, QStringList({ "/P7742_Device_Conflict.htm" }));
    QCOMPARE(recorded.only({ "requestAppOnlineModeChange", "deviceConflictDialogClosed", "deviceConflictQuit" }),
             QStringList({ "requestAppOnlineModeChange(0)", "deviceConflictDialogClosed()" }));
    QVERIFY(!dialogs->deviceConflictDialog());

    // Quit relays quit; the last entry removed closes the dialog by itself.
    driver.press(QStringLiteral("Quit Tesk V2"));
    recorded.take();
    gui.showDeviceConflictDialog();
    QCOMPARE(recorded.only({ "deviceConflictQuit", "deviceConflictDialogClosed" }),
             QStringList({ "deviceConflictQuit()", "deviceConflictDialogClosed()" }));
    QVERIFY(TeskGuiTest::takeQuit());
    gui.addConflictedDevice(2, 8, 1);
    driver.act([&](QWidget *) { gui.removeConflictedDevice(2, 8, 1); });
    gui.showDeviceConflictDialog();
    QVERIFY(driver.done());
    gui.setDialogRunner(nullptr);
}

void TestGuiCore::interfaceScanLoop_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("runs");
    QTest::newRow("quit") << "quit" << true << 1;
    QTest::newRow("configuration, wrong then right password") << "configuration" << false << 2;
    QTest::newRow("interfaces ready") << "ready" << true << 1;
    QTest::newRow("second request while open, help") << "nested" << true << 1;
}

void TestGuiCore::interfaceScanLoop()
{
    QFETCH(QString, script);
    GuiFixture f;
    CGuiInterface &gui = f.gui();
    QWidget window;
    gui.setDialogRunner(std::make_unique<CGuiDialogRunner>(&gui, &window));
    SignalRecorder recorded(&gui);
    // Without a main window the password request is answered here: the first wrong, then
    // the right one.
    QStringList passwords({ "wrong", "secret" });
    connect(&gui, &Controller::AGuiInterface::displayPasswordRequest, this,
            [&] { f.controller().unlockPassword(passwords.isEmpty() ? QString() : passwords.takeFirst()); });
    ModalDriver driver;
    const QString scanTitle = QStringLiteral("Initializing Online mode");
    if (script == QLatin1String("quit")) {
        driver.press(QStringLiteral("Quit Tesk V2"));
    } else if (script == QLatin1String("configuration")) {
        f.setProjectPassword(QStringLiteral("secret"));
        driver.press(QStringLiteral("Configuration")).press(QStringLiteral("Configuration"));
    } else if (script == QLatin1String("ready")) {
        f.controller().validInterface = 0;
        driver.act([&](QWidget *) { emit gui.interfaceScanFinished(); });
    } else {
        driver.act([&](QWidget *modal) {
            QCOMPARE(gui.showIntefaceScanDialog(true), true);
            ModalDriver::button(modal, QStringLiteral("Help"))->click();
        });
        driver.press(QStringLiteral("Quit Tesk V2"));
    }
    const bool answer = gui.showIntefaceScanDialog(true);
    QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
    QTEST(answer, "answer");
    QFETCH(int, runs);
    QCOMPARE(driver.titles.count(scanTitle), script == QLatin1String("nested") ? 2 : runs);
    QCOMPARE(TeskGuiTest::takeQuit(), script == QLatin1String("quit") || script == QLatin1String("nested"));
    QCOMPARE(recorded.only({ "scanInterfaces" }).size(), 1);
    if (script == QLatin1String("nested"))
        QCOMPARE(f.help, QStringList({ "/P7742_InitStartModeShowDialog.htm" }));
    gui.setDialogRunner(nullptr);
}

namespace {
// A widget that counts its paints and remembers the last change it painted.
class PaintCounter : public QWidget
{
public:
    int paints = 0;
    int changes = 0;
    int paintedChange = -1;
    void change()
    {
        ++changes;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        paintedChange = changes;
    }
};
} // namespace

// While reports stream in, a window's repaints wait for the pacer's interval, and the last
// change is painted when it ends; otherwise each change is painted when the loop comes round.
void TestGuiCore::repaintsPacedWhileStreaming()
{
    QWidget window;
    window.resize(200, 100);
    auto *counter = new PaintCounter;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(counter);
    bool streaming = false;
    // Long enough that a loaded machine cannot let it pass between two statements.
    new P7742::GUI::Views::CRepaintPacer(&window, [&streaming] { return streaming; }, 1000);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(counter->paints > 0);

    const auto changeAndDeliver = [counter] {
        counter->change();
        QCoreApplication::sendPostedEvents();
    };
    for (int i = 0; i < 3; ++i) {
        const int before = counter->paints;
        changeAndDeliver();
        QCOMPARE(counter->paints, before + 1);
        QCOMPARE(counter->paintedChange, counter->changes);
    }

    streaming = true;
    const int before = counter->paints;
    for (int i = 0; i < 5; ++i)
        changeAndDeliver();
    // The first may follow the last repaint by more than the interval; the others wait.
    QVERIFY2(counter->paints <= before + 1, qPrintable(QString::number(counter->paints - before)));
    QVERIFY(counter->paintedChange < counter->changes);
    QTRY_COMPARE(counter->paintedChange, counter->changes);
    QVERIFY(counter->paints <= before + 2);

    streaming = false;
    const int after = counter->paints;
    changeAndDeliver();
    QCOMPARE(counter->paints, after + 1);
    QCOMPARE(counter->paintedChange, counter->changes);
}

TESK_GUI_TEST_MAIN_WITH(TestGuiCore, "-NoNagScreens")

#include "tst_guicore.moc"
