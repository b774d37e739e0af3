// The system information dialog: the proposed file name from the machine's model, saving,
// and e-mail through the mail helper or the "mailto:" fallback with its private attachment.
#include "dialogs.h"

#include "ControllerFixture.h"
#include "ScriptedFileDialogs.h"
#include "SettingsSandbox.h"

#include "Gui/CDesktopLauncher.h"
#include "Gui/Dialogs/CSystemInfoDialog.h"

#include <QDir>
#include <QAbstractButton>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QLibraryInfo>
#include <QSettings>
#include <QTemporaryDir>

using namespace P7742;
using namespace P7742::GUI;
using Gui = Controller::AGuiInterface;
using Dialogs::SystemInfoDialog::CSystemInfoDialog;

namespace {

// The desktop of these tests: URLs recorded, each answered as told.
class AnsweringLauncher : public ADesktopLauncher
{
public:
    AnsweringLauncher(QStringList *log, bool answer) : m_log(log), m_answer(answer) {}
    bool openUrl(const QUrl &url) override
    {
        m_log->append(QStringLiteral("open ") + url.toString(QUrl::FullyEncoded));
        return m_answer;
    }
    void startDetached(const QString &, const QStringList &, QObject *) override {}

private:
    QStringList *m_log;
    bool m_answer;
};

// The controller's report, the desktop and a private temporary folder for one test; what
// reaches the desktop and the messages shown, in order.
struct SystemInfoRig
{
    explicit SystemInfoRig(GuiFixture &f, bool urlOpens = true)
        : previousTmp(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        previousLauncher = installDesktopLauncher(std::make_unique<AnsweringLauncher>(&calls, urlOpens));
        // The report is this test's: the controller's own (which reads the machine) is left out.
        QObject::disconnect(&f.gui(), &Gui::systemInfoRequest, &f.controller(), nullptr);
        QObject::connect(&f.gui(), &Gui::systemInfoRequest, &context,
                         [](QString &report) { report = QStringLiteral("a#b&c%26d"); });
        QObject::connect(&f.gui(), &Gui::displayMessage, &context,
                         [this](QString text, QString title, CMessageBoxButtons::StandardButtons &, Gui::MessageType type) {
                             calls << QStringLiteral("message %1|%2|%3").arg(title, text).arg(int(type));
                         });
    }
    ~SystemInfoRig()
    {
        installDesktopLauncher(std::move(previousLauncher));
        qputenv("TMPDIR", previousTmp);
        qunsetenv("FAKE_MELVO_LOG");
        qunsetenv("FAKE_MELVO_RESULT");
        qunsetenv("FAKE_MELVO_DELAY_MS");
        CSystemInfoDialog::releaseKeptAttachments();
    }

    // Every attachment file below the temporary folder.
    QStringList attachments() const
    {
        QStringList found;
        QDirIterator it(tmp.path(), { "SysInfoResults.txt" }, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }

    QTemporaryDir tmp;
    QByteArray previousTmp;
    std::unique_ptr<ADesktopLauncher> previousLauncher;
    QObject context;
    QStringList calls;
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

void TestDialogs::systemInfoModel_data()
{
    QTest::addColumn<QByteArray>("productName");
    QTest::addColumn<QByteArray>("deviceTreeModel");
    QTest::addColumn<QString>("part");
    QTest::newRow("product name") << QByteArray("A,B/C\n") << QByteArray("tree") << "A_B_C";
    QTest::newRow("control characters") << QByteArray(" X\\Y\tZ\x01 ") << QByteArray() << "X_Y_Z_";
    QTest::newRow("device tree") << QByteArray() << QByteArray("Board 7\0junk", 12) << "Board 7";
    QTest::newRow("cut at 511") << QByteArray(600, 'm') << QByteArray() << QString(511, 'm');
    QTest::newRow("fallback") << QByteArray() << QByteArray() << "Linux";
}

// The proposed name takes the firmware's product name, else the device tree's model, as a safe
// file-name part, else the fallback word; the folder is the remembered one.
void TestDialogs::systemInfoModel()
{
    QFETCH(QByteArray, productName);
    QFETCH(QByteArray, deviceTreeModel);
    QFETCH(QString, part);
    SettingsSandbox settings;
    GuiFixture f;
    SystemInfoRig rig(f);
    QTemporaryDir root;
    if (!productName.isEmpty())
        writeFile(root.filePath("sys/class/dmi/id/product_name"), productName);
    if (!deviceTreeModel.isEmpty())
        writeFile(root.filePath("sys/firmware/devicetree/base/model"), deviceTreeModel);
    CSystemInfoDialog dialog;
    dialog.setSystemRoot(root.path());
    QCOMPARE(dialog.proposedFileName(), QDir::homePath() + "/SysInfo_" + part + ".txt");
}

// The report is shown; Save writes it in Latin-1 with ".txt" forced and remembers the folder;
// a cancelled choice writes nothing and remembers nothing.
void TestDialogs::systemInfoSave()
{
    SettingsSandbox settings;
    GuiFixture f;
    SystemInfoRig rig(f);
    QTemporaryDir folder;
    QStringList calls;
    QStringList answers { QString(), folder.filePath("report.TXT") };
    ScriptedFileDialogs files(&calls, &answers);
    CSystemInfoDialog dialog;
    QVERIFY(dialog.isEnabled());
    QCOMPARE(dialog.systemInfo(), QStringLiteral("a#b&c%26d"));
    dialog.setFileDialogs(&files);
    ModalDriver::button(&dialog, QStringLiteral("Save"))->click();
    QVERIFY(ControllerFixture::landSettings());
    QVERIFY(!QSettings().contains("SystemInfo/SaveDirectory"));
    ModalDriver::button(&dialog, QStringLiteral("Save"))->click();
    QVERIFY(dialog.isVisible());
    QFile saved(folder.filePath("report.txt"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("a#b&c%26d"));
    QVERIFY(ControllerFixture::landSettings());
    QCOMPARE(QSettings().value("SystemInfo/SaveDirectory").toString(), folder.path());
    QCOMPARE(calls.size(), 2);
    QVERIFY(calls.first().startsWith("save|Save as|" + QDir::homePath() + "/SysInfo_"));
}

void TestDialogs::systemInfoEmail_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<bool>("mailto");
    QTest::newRow("no helper") << "/nonexistent/libmelvo.so" << QByteArray() << true;
    QTest::newRow("no symbol") << QLibraryInfo::location(QLibraryInfo::LibrariesPath) + "/libQt5Core.so.5"
                               << QByteArray() << true;
    QTest::newRow("helper fails") << FAKE_MELVO << QByteArray("1") << true;
    QTest::newRow("helper sends") << FAKE_MELVO << QByteArray("0") << false;
}

// A helper missing, without its function or failing leads to the "mailto:" message (no
// message box first), a warning that says what failed, and no attachment; a helper that took
// the message gets the attachment, which stays until the application quits. The helper runs
// off the GUI thread: while it waits for the mail program the GUI thread goes on, with the
// dialog's Email button off.
void TestDialogs::systemInfoEmail()
{
    QFETCH(QString, helper);
    QFETCH(QByteArray, result);
    QFETCH(bool, mailto);
    GuiFixture f;
    SystemInfoRig rig(f);
    const QString log = rig.tmp.filePath("melvo.log");
    qputenv("FAKE_MELVO_LOG", log.toLocal8Bit());
    if (!result.isEmpty())
        qputenv("FAKE_MELVO_RESULT", result);
    qputenv("FAKE_MELVO_DELAY_MS", "1500");
    CSystemInfoDialog dialog;
    dialog.setMailHelperPath(helper);
    QAbstractButton *email = ModalDriver::button(&dialog, QStringLiteral("Email"));
    if (mailto)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^CSystemInfoDialog: The mail helper .+ The report "
                                                              "goes as a mailto: message\\.$"));
    QElapsedTimer clock;
    clock.start();
    email->click();
    QVERIFY2(clock.elapsed() < 1000, "the click waited for the helper");
    QVERIFY(!email->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(email->isEnabled(), 10000);
    QVERIFY(dialog.isVisible());
    const QString url = "open mailto:" + CSystemInfoDialog::supportAddress() +
                        "?subject=qvSystemInfo%20&body=a%23bampersandc%2526d";
    QCOMPARE(rig.calls, mailto ? QStringList { url } : QStringList());
    QFile helperLog(log);
    if (helper == QLatin1String(FAKE_MELVO)) {
        QVERIFY(helperLog.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(helperLog.readAll());
        QVERIFY2(line.startsWith("SystemInfo|" + CSystemInfoDialog::supportAddress() + "|See attachment\n\n|"),
                 qPrintable(line));
        QVERIFY2(line.trimmed().endsWith("/SysInfoResults.txt|present"), qPrintable(line));
    }
    QCOMPARE(rig.attachments().size(), mailto ? 0 : 1);
    CSystemInfoDialog::releaseKeptAttachments();
    QCOMPARE(rig.attachments().size(), 0);
}

// A link planted where the attachment used to be written is never followed; an unopenable
// "mailto:" URL is reported.
void TestDialogs::systemInfoAttachmentSafety()
{
    GuiFixture f;
    SystemInfoRig rig(f, false);
    QString organisation = QCoreApplication::organizationDomain();
    organisation.remove(QStringLiteral(".com"));
    const QString guessable = rig.tmp.filePath(organisation + "/" + QCoreApplication::applicationName() + "/SystemInfo");
    QVERIFY(QDir().mkpath(guessable));
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("victim.txt");
    QVERIFY(QFile::link(target, guessable + "/SysInfoResults.txt"));
    qputenv("FAKE_MELVO_RESULT", "0");
    CSystemInfoDialog dialog;
    dialog.setMailHelperPath(QStringLiteral(FAKE_MELVO));
    QAbstractButton *email = ModalDriver::button(&dialog, QStringLiteral("Email"));
    email->click();
    QTRY_VERIFY_WITH_TIMEOUT(email->isEnabled(), 10000);
    QVERIFY(!QFile::exists(target));
    dialog.setMailHelperPath(QStringLiteral("/nonexistent/libmelvo.so"));
    rig.calls.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^CSystemInfoDialog: The mail helper /nonexistent/"));
    email->click();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.calls.isEmpty(), 10000);
    QCOMPARE(rig.calls.last(), QStringLiteral("message System info|Failed to generate email.|2"));
    QVERIFY(!QFile::exists(target));
}
