// The main window against the application object without an OCA stack: rows, control
// states, info line, closing, help, saving the log, the engine's messages and a failed start.
#include "CStatusDelegate.h"
#include "CApplication.h"
#include "CMainWindow.h"
#include "ToolTestSupport.h"

#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace quorvel::TovanUpdate;
using ToolTest::descriptor;

class TestToolWindow : public QObject
{
    Q_OBJECT

public:
    TestToolWindow(CApplication &app, CMainWindow &window, ToolTest::PrivateSettings &settings)
        : m_app(app)
        , m_window(window)
        , m_settings(settings)
    { }

private slots:
    void initTestCase();
    void construction();
    void textsFit();
    void rowsAndControlStates();
    void oneAddressOneRow();
    void helpButtons();
    void engineMessages_data();
    void engineMessages();
    void saveLog_data();
    void saveLog();
    void saveLogErrors();
    void deviceMovesAddress();
    void failedStart();
    void activeAndFinished();
    void listedRecordsKeepTheirAddress();

private:
    QTreeWidgetItem *row(const QString &ip) const
    {
        const auto items = m_tree->findItems(ip, Qt::MatchExactly, 1);
        return items.isEmpty() ? nullptr : items.first();
    }
    void add(const COcaDeviceServiceDescriptor &descr)
    {
        m_app.queueAddService(descr);
        QCoreApplication::sendPostedEvents();
    }
    void checkInfo(const QString &text, int weight, const QColor &colour)
    {
        QCOMPARE(m_info->text(), text);
        QCOMPARE(m_info->font().weight(), weight);
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
            QCOMPARE(m_info->palette().color(group, m_info->foregroundRole()), colour);
        }
    }
    QColor textColour() const
    {
        return m_app.colorMode() == quorvel::Gui::CQuorvelStyle::CM_Day ? QColor(Qt::black)
                                                                      : QColor(Qt::white);
    }

    CApplication &m_app;
    CMainWindow &m_window;
    ToolTest::PrivateSettings &m_settings;
    ToolTest::ModalAnswerer m_answerer;
    QTreeWidget *m_tree = nullptr;
    QLabel *m_info = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
    QTextEdit *m_log = nullptr;
    QTemporaryDir m_folder;
};

void TestToolWindow::initTestCase()
{
    m_tree = m_window.findChild<QTreeWidget *>(QStringLiteral("devicesTreeWidget"));
    m_info = m_window.findChild<QLabel *>(QStringLiteral("infoTextLabel"));
    m_start = m_window.findChild<QPushButton *>(QStringLiteral("startPushButton"));
    m_cancel = m_window.findChild<QPushButton *>(QStringLiteral("cancelOrCloseButton"));
    m_save = m_window.findChild<QPushButton *>(QStringLiteral("saveLogPushButton"));
    m_log = m_window.findChild<QTextEdit *>(QStringLiteral("logTextEdit"));
    QVERIFY(m_tree && m_info && m_start && m_cancel && m_save && m_log);
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
}

void TestToolWindow::construction()
{
    QCOMPARE(m_window.windowTitle(), QStringLiteral("Tovan Update"));
    QVERIFY(!QApplication::windowIcon().pixmap(QSize(32, 32)).isNull());
    QCOMPARE(m_tree->columnCount(), 6);
    const QStringList headers { "ID", "IP address", "OCA connection", "Firmware version", "Status",
                                "Progress" };
    const int widths[] = { 60, 120, 95, 120, 140, 90 };
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(m_tree->headerItem()->text(c), headers.at(c));
        // The last column stretches to the tree's edge; the status column holds its longest
        // text with its icon in the tree's font.
        if (c == 4) {
            QVERIFY(m_tree->columnWidth(c) >= widths[c]);
            QVERIFY(m_tree->columnWidth(c) >= CStatusDelegate::columnWidth(m_tree->fontMetrics(), m_tree->style()));
        } else if (c < 5) {
            QCOMPARE(m_tree->columnWidth(c), widths[c]);
        }
    }
    // Construction takes the setting; a toggle writes it at once.
    auto *helpOnStart =
        m_window.findChild<QPushButton *>(QStringLiteral("openHelpViewerOnStartPushButton"));
    QVERIFY(!helpOnStart->isChecked());
    helpOnStart->click();
    QCOMPARE(m_settings.value(QStringLiteral("OpenHelpViewerOnStartup")).toBool(), true);
    QVERIFY(!helpOnStart->icon().pixmap(QSize(16, 16)).isNull());
    helpOnStart->click();
    QCOMPARE(m_settings.value(QStringLiteral("OpenHelpViewerOnStartup")).toBool(), false);
    QVERIFY(helpOnStart->icon().isNull());
}

void TestToolWindow::textsFit()
{
    // No column header is cut at the widths the window sets.
    QHeaderView *header = m_tree->header();
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < 5; ++c) {
        const int needed =
            QFontMetrics(header->font()).horizontalAdvance(m_tree->headerItem()->text(c)) + margin;
        QVERIFY2(needed <= header->sectionSize(c), qPrintable(m_tree->headerItem()->text(c)));
    }
    // Nor any label or button of the window.
    for (QLabel *label : m_window.findChildren<QLabel *>()) {
        if (label->isVisible() && !label->wordWrap()) {
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
        }
    }
    for (QPushButton *button : m_window.findChildren<QPushButton *>()) {
        if (button->isVisible() && !button->text().isEmpty()) {
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        }
    }
}

void TestToolWindow::rowsAndControlStates()
{
    // Nothing listed: nothing to start.
    QVERIFY(!m_start->isEnabled());
    QCOMPARE(m_start->toolTip(), QStringLiteral("No device found for update."));
    checkInfo(QStringLiteral("Start update?"), 50, textColour());

    add(descriptor(QStringLiteral("127.0.0.21"), QStringLiteral("2.05")));
    QTreeWidgetItem *item = row(QStringLiteral("127.0.0.21"));
    QVERIFY(item);
    QCOMPARE(item->text(0), QStringLiteral("2.05"));
    QCOMPARE(item->text(2), QStringLiteral("No")); // no stack: no session
    QCOMPARE(item->data(4, Qt::DisplayRole).toInt(), 0);
    QCOMPARE(item->data(5, Qt::DisplayRole).toInt(), 0);
    QVERIFY(item->isSelected());
    QVERIFY(m_start->isEnabled());
    QCOMPARE(m_start->toolTip(), QStringLiteral("Start update"));
    QVERIFY(m_cancel->isEnabled());
    QCOMPARE(m_cancel->text(), QStringLiteral("Cancel"));

    // A device without a firmware version: the row is added all the same, with a warning.
    QTest::ignoreMessage(QtWarningMsg,
                         "Failed to read the firmware version from the device service descriptor.");
    add(descriptor(QStringLiteral("127.0.0.22"), QStringLiteral("2.06"), QStringLiteral("A7000307"),
                   1, QStringLiteral("Quorvel Tovan 2"), 65000, QString()));
    QVERIFY(row(QStringLiteral("127.0.0.22")));
    QVERIFY(row(QStringLiteral("127.0.0.22"))->text(3).isEmpty());

    // The user cannot select rows.
    QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {},
                      m_tree->visualItemRect(item).center());
    QVERIFY(item->isSelected());
}

void TestToolWindow::oneAddressOneRow()
{
    const int before = m_tree->topLevelItemCount();
    COcaDevice first(descriptor(QStringLiteral("127.0.0.30"), QStringLiteral("3.01")), true,
                     quorvel::CoreLib::DataTypes::CRemId(QStringLiteral("3.01")));
    COcaDevice second(descriptor(QStringLiteral("127.0.0.30"), QStringLiteral("3.02"), QStringLiteral("A7000307"),
                                 1, QStringLiteral("Quorvel Tovan 3"), 1, QStringLiteral("V2.0.0 1")),
                      true, quorvel::CoreLib::DataTypes::CRemId(QStringLiteral("3.02")));
    m_window.addDevice(&first);
    m_window.addDevice(&second);
    QCOMPARE(m_tree->topLevelItemCount(), before + 1);
    QCOMPARE(row(QStringLiteral("127.0.0.30"))->text(0), QStringLiteral("3.02"));
    QCOMPARE(row(QStringLiteral("127.0.0.30"))->text(3), QStringLiteral("V2.0.0 1"));
    m_window.removeDevice(&first);
    QCOMPARE(m_tree->topLevelItemCount(), before);
    // Null devices and devices without a row change nothing.
    m_window.removeDevice(nullptr);
    m_window.updateDeviceState(&first);
    m_window.setDeviceSelected(nullptr, true);
    QCOMPARE(m_tree->topLevelItemCount(), before);
}

void TestToolWindow::helpButtons()
{
    QSignalSpy help(&m_window, &CMainWindow::helpRequested);
    m_window.findChild<QPushButton *>(QStringLiteral("helpPushButton"))->click();
    QCOMPARE(help.size(), 1);
    QCOMPARE(help.at(0).at(0).toString(), QStringLiteral("/P7742_ZEMO_Update.htm"));
}

void TestToolWindow::engineMessages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("icon");
    QTest::newRow("0") << 0 << int(QMessageBox::NoIcon);
    QTest::newRow("information") << 1 << int(QMessageBox::Information);
    QTest::newRow("warning") << 2 << int(QMessageBox::Warning);
    QTest::newRow("critical") << 3 << int(QMessageBox::Critical);
    QTest::newRow("4") << 4 << int(QMessageBox::NoIcon);
}

void TestToolWindow::engineMessages()
{
    QFETCH(int, type);
    QFETCH(int, icon);
    m_answerer.seen.clear();
    emit m_app.zemoUpdate().displayMessage(type, QStringLiteral("Links"), QStringLiteral("Text"));
    QCOMPARE(m_answerer.seen, QStringList { QStringLiteral("%1|Links|Text").arg(icon) });
}

void TestToolWindow::saveLog_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "log" << "log.txt";
    QTest::newRow("capitals") << "caps.TXT" << "caps.txt";
    QTest::newRow("kept") << "kept.txt" << "kept.txt";
}

void TestToolWindow::saveLog()
{
    QFETCH(QString, answer);
    QFETCH(QString, written);
    m_log->clear();
    m_window.on_updateLoggingInfo(QStringLiteral("Grüße €"));
    m_window.on_updateLoggingInfo(QStringLiteral("line 2"));
    m_answerer.seen.clear();
    m_answerer.fileAnswers = QStringList { m_folder.filePath(answer) };
    m_save->click();
    QCOMPARE(m_answerer.seen, QStringList { QStringLiteral("file|Save as") });
    QFile file(m_folder.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Gr\xfc\xdf" "e ?\nline 2"));
    QCOMPARE(m_settings.value(QStringLiteral("SaveLogDirectory")).toString(), m_folder.path());
}

void TestToolWindow::saveLogErrors()
{
    // Cancelled: nothing written, nothing stored.
    const QStringList before = QDir(m_folder.path()).entryList(QDir::Files);
    m_answerer.seen.clear();
    m_answerer.fileAnswers = QStringList { QString() };
    m_save->click();
    QCOMPARE(m_answerer.seen, QStringList { QStringLiteral("file|Save as") });
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files), before);

    // A folder that takes no files (even for root).
    m_answerer.seen.clear();
    m_answerer.fileAnswers = QStringList { QStringLiteral("/proc/update.txt") };
    m_save->click();
    QCOMPARE(m_answerer.seen,
             (QStringList { QStringLiteral("file|Save as"),
                            QStringLiteral("2|Error|Error: Cannot open file /proc/update.txt to save log message.") }));
    QCOMPARE(m_settings.value(QStringLiteral("SaveLogDirectory")).toString(), m_folder.path());
}

void TestToolWindow::deviceMovesAddress()
{
    // 2.05 without a session is announced at another address: one record, one row, moved.
    const COcaDevice *device = m_app.deviceList().value(QStringLiteral("127.0.0.21"));
    QVERIFY(device);
    add(descriptor(QStringLiteral("127.0.0.24"), QStringLiteral("2.05")));
    QVERIFY(!row(QStringLiteral("127.0.0.21")));
    QVERIFY(row(QStringLiteral("127.0.0.24")));
    QVERIFY(row(QStringLiteral("127.0.0.24"))->isSelected());
    QCOMPARE(m_app.deviceList().value(QStringLiteral("127.0.0.24")), device);
    QCOMPARE(m_app.deviceList().size(), 2);
}

void TestToolWindow::failedStart()
{
    // The engine does not become active (its image folder is missing, so its servers do not
    // start): the devices handed to it fail, nothing stays under update, sleep is allowed
    // again.
    QTreeWidgetItem *item = row(QStringLiteral("127.0.0.24"));
    m_start->click();
    QVERIFY(!m_app.isUpdateActive());
    QCOMPARE(item->data(4, Qt::DisplayRole).toInt(), int(COcaDevice::UpdateFailed));
    QVERIFY(m_app.devicesUnderUpdate().isEmpty());
    QVERIFY(!m_app.isAutoSleepBlocked());
    QVERIFY(m_log->toPlainText().contains(
        QStringLiteral("Start TFTP servers: TFTP server working dir does not exist!")));
}

void TestToolWindow::activeAndFinished()
{
    // The rows of the failed start are still selected: a second run starts (the window does
    // not offer one after a finished run).
    QVERIFY(row(QStringLiteral("127.0.0.22"))->isSelected());
    ToolTest::HeldUpdate held(m_app.zemoUpdate());
    QVERIFY(held.isReady());
    m_start->click();
    QVERIFY(m_app.isUpdateActive());
    QVERIFY(m_start->isHidden());
    QVERIFY(!m_start->isEnabled());
    QVERIFY(!m_cancel->isEnabled());
    QVERIFY(!m_save->isEnabled());
    checkInfo(QStringLiteral("Update in progress."), 50, textColour());
    QCloseEvent close;
    QApplication::sendEvent(&m_window, &close);
    QVERIFY(!close.isAccepted());
    m_cancel->click(); // nothing while active
    QVERIFY(m_app.isUpdateActive());

    emit m_app.zemoUpdate().updateProgress(QStringLiteral("127.0.0.22"), 37);
    QCOMPARE(row(QStringLiteral("127.0.0.22"))->data(5, Qt::DisplayRole).toInt(), 37);
    emit m_app.zemoUpdate().updateProgress(QStringLiteral("10.9.9.9"), 50); // not listed

    m_app.cancelUpdate();
    QVERIFY(!m_app.isUpdateActive());
    checkInfo(QStringLiteral("Update completed."), 50, textColour());
    QVERIFY(m_start->isHidden());
    QVERIFY(m_save->isEnabled());
    QCOMPARE(m_cancel->text(), QStringLiteral("Close"));
    QVERIFY(m_cancel->isEnabled());
    QCOMPARE(row(QStringLiteral("127.0.0.22"))->data(4, Qt::DisplayRole).toInt(),
             int(COcaDevice::UpdateFailed));
    QCOMPARE(row(QStringLiteral("127.0.0.22"))->data(5, Qt::DisplayRole).toInt(), 0);
    QCloseEvent closeAfter;
    QApplication::sendEvent(&m_window, &closeAfter);
    QVERIFY(closeAfter.isAccepted());
}

void TestToolWindow::listedRecordsKeepTheirAddress()
{
    // 2.05 (at .24) and 2.06 (at .22) ended with "Update failed", neither with a session. An
    // unconnected device announced at the address of a record with a result, or of one
    // under update, does not take it: that record keeps its row, the device its own.
    const QString first = QStringLiteral("127.0.0.24");
    const QString second = QStringLiteral("127.0.0.22");
    COcaDevice *const finished = m_app.deviceList().value(first);
    COcaDevice *const other = m_app.deviceList().value(second);
    QVERIFY(finished && other);
    QCOMPARE(finished->state, int(COcaDevice::UpdateFailed));
    add(descriptor(first, QStringLiteral("2.06")));
    QCOMPARE(m_app.deviceList().value(first), finished);
    QCOMPARE(m_app.deviceList().value(second), other);
    QCOMPARE(other->descriptor.ipAddress, second);
    QCOMPARE(row(first)->text(0), QStringLiteral("2.05"));
    QCOMPARE(row(second)->text(0), QStringLiteral("2.06"));

    ToolTest::HeldUpdate held(m_app.zemoUpdate());
    QVERIFY(held.isReady());
    m_app.startUpdate({ second });
    QVERIFY(m_app.devicesUnderUpdate().contains(second));
    add(descriptor(second, QStringLiteral("2.05")));
    QCOMPARE(m_app.deviceList().value(second), other);
    QCOMPARE(m_app.devicesUnderUpdate().value(second), other);
    QCOMPARE(m_app.deviceList().value(first), finished);
    QCOMPARE(row(second)->data(4, Qt::DisplayRole).toInt(), int(COcaDevice::UpdateInProgress));
    // Nor does a device under update move away from its address.
    add(descriptor(QStringLiteral("127.0.0.26"), QStringLiteral("2.06")));
    QCOMPARE(m_app.deviceList().value(second), other);
    QCOMPARE(other->descriptor.ipAddress, second);
    QVERIFY(!row(QStringLiteral("127.0.0.26")));
    m_app.cancelUpdate();
    QCOMPARE(m_app.deviceList().size(), 2);
}

int main(int argc, char **argv)
{
    ToolTest::PrivateSettings settings({ { QStringLiteral("OpenHelpViewerOnStartup"), false } });
    char program[] = "TovanUpdate";
    char ids[] = "2.05_2.06";
    char folder[] = "/nonexistent-tovan";
    QByteArray mode = "-colorMode:" + qgetenv("TOOLTEST_COLORMODE");
    char *toolArgv[] = { program, ids, folder, mode.data(), nullptr };
    int toolArgc = 4;
    CApplication app(toolArgc, toolArgv);
    int result = 0;
    {
        CMainWindow window;
        app.setMainWindow(&window);
        TestToolWindow test(app, window, settings);
        result = QTest::qExec(&test, argc, argv);
        app.setMainWindow(nullptr);
    }
    return result;
}

#include "tst_toolwindow.moc"
