// The help viewer as the tool drives it: opened on start where the setting is absent (which
// construction does not write), its command line, the pages it is sent, a viewer that ended,
// one that cannot start. The "helpViewer" beside this program records both. Started without
// remote ids, the window's info line says how to give the tool amplifiers.
#include "CApplication.h"
#include "CMainWindow.h"
#include "ToolTestSupport.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

using namespace quorvel::TovanUpdate;

namespace {
const QString Base = QStringLiteral("qthelp://com.quorvel.software.tesk.en-EN/quorveldocs");

QStringList lines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

class TestToolHelp : public QObject
{
    Q_OBJECT

public:
    TestToolHelp(CApplication &app, const QString &log)
        : m_app(app)
        , m_log(log)
    { }

private slots:
    void openedOnStart();
    void pages();
    void endedViewerStartsAgain();
    void viewerThatCannotStart();
    void hintWithoutAmplifiers();

private:
    QStringList input() const { return lines(m_log + QStringLiteral(".stdin")); }
    int starts() const { return lines(m_log + QStringLiteral(".starts")).size(); }

    CApplication &m_app;
    QString m_log;
    ToolTest::ModalAnswerer m_answerer;
};

void TestToolHelp::openedOnStart()
{
    // Construction reads the setting and writes none: the application's and a window's.
    {
        CMainWindow window;
        const auto *helpOnStart =
            window.findChild<QPushButton *>(QStringLiteral("openHelpViewerOnStartPushButton"));
        QVERIFY(helpOnStart && helpOnStart->isChecked());
    }
    QVERIFY(!QSettings().contains(QStringLiteral("OpenHelpViewerOnStartup")));
    // The setting is absent: the constructor opened the viewer on the tool's page.
    QTRY_COMPARE(input(), QStringList { "setSource " + Base + "/P7742_ZEMO_Update.htm" });
    QDir parent(QCoreApplication::applicationDirPath());
    QVERIFY(parent.cdUp());
    QCOMPARE(lines(m_log + QStringLiteral(".args")),
             (QStringList { "-collectionFile", parent.absolutePath() + "/docs/tesk_manual_en-EN.qhc",
                            "-enableRemoteControl", "-colorMode:night" }));
    QCOMPARE(starts(), 1);
}

void TestToolHelp::pages()
{
    m_app.onHelpRequest(QString());
    m_app.onHelpRequest(QStringLiteral("https://a/b"));
    QTRY_COMPARE(input().size(), 3);
    QCOMPARE(input().at(1), "setSource " + Base + "/P7742_Opener.htm");
    QCOMPARE(input().at(2), QStringLiteral("setSource https://a/b"));
    QCOMPARE(starts(), 1);
}

void TestToolHelp::endedViewerStartsAgain()
{
    m_app.onHelpRequest(QStringLiteral("https://exit-now"));
    QTRY_VERIFY(!m_app.isHelpViewerRunning());
    m_app.onHelpRequest(QStringLiteral("/Other.htm"));
    QTRY_COMPARE(input().size(), 5);
    QCOMPARE(input().last(), "setSource " + Base + "/Other.htm");
    QCOMPARE(starts(), 2);
}

void TestToolHelp::viewerThatCannotStart()
{
    m_app.closeHelpViewer();
    const QString viewer = QCoreApplication::applicationDirPath() + QStringLiteral("/helpViewer");
    const QFile::Permissions runnable = QFile::permissions(viewer);
    QVERIFY(QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner));
    const int linesBefore = input().size();

    // Without a window: two attempts, no message.
    m_app.onHelpRequest(QStringLiteral("/A.htm"));
    QCOMPARE(m_answerer.seen, QStringList());

    // With a window (and no viewer process left): one message per attempt.
    m_app.closeHelpViewer();
    {
        CMainWindow window;
        m_app.setMainWindow(&window);
        m_app.onHelpRequest(QStringLiteral("/B.htm"));
        m_app.setMainWindow(nullptr);
    }
    QVERIFY(QFile::setPermissions(viewer, runnable));
    QCOMPARE(m_answerer.seen.size(), 2);
    for (const QString &seen : qAsConst(m_answerer.seen)) {
        QVERIFY2(seen.startsWith(QStringLiteral("2|Help viewer|Error starting Help viewer.\n")) &&
                     seen.size() > 43,
                 qPrintable(seen));
    }
    QCOMPARE(input().size(), linesBefore);
    QCOMPARE(starts(), 2);
}

void TestToolHelp::hintWithoutAmplifiers()
{
    CMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto *info = window.findChild<QLabel *>(QStringLiteral("infoTextLabel"));
    QVERIFY(info);
    QVERIFY2(info->text().contains(QLatin1String("remote ids")) &&
                 info->text().contains(QLatin1String("TovanUpdate 1.01_1.02")),
             qPrintable(info->text()));
    // The whole hint is shown: wrapped within the label's width and height.
    QVERIFY(info->wordWrap());
    QVERIFY2(info->heightForWidth(info->width()) <= info->height(),
             qPrintable(QStringLiteral("%1 of %2 px").arg(info->heightForWidth(info->width())).arg(info->height())));
    QVERIFY(info->geometry().right() <= info->parentWidget()->width());
}

int main(int argc, char **argv)
{
    ToolTest::PrivateSettings settings;
    QTemporaryDir logs;
    const QString log = logs.filePath(QStringLiteral("viewer"));
    qputenv("TOOLTEST_HELP_LOG", log.toLocal8Bit());
    // A failed earlier run may have left the stand-in unrunnable.
    const QString viewer = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() +
        QStringLiteral("/helpViewer");
    QFile::setPermissions(viewer, QFile::permissions(viewer) | QFile::ExeOwner | QFile::ReadOwner);
    char *toolArgv[] = { argv[0], nullptr };
    int toolArgc = 1;
    CApplication app(toolArgc, toolArgv);
    TestToolHelp test(app, log);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_toolhelp.moc"
