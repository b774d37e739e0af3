// The application update in an application without a GUI: a pending image is never installed
// (no question, no extraction, no program started, no quit) and stays pending.
#include "ControllerFixture.h"

#include "Controller/WebUpdate/AAppUpdateSystem.h"
#include "Controller/WebUpdate/CAppUpdateManager.h"
#include "fileSystem/LinuxPrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include <memory>

using P7742::Controller::WebUpdate::AAppUpdateSystem;
using P7742::Controller::WebUpdate::CAppUpdateManager;
using quorvel::CoreLib::FileSystem::LinuxPrivateFolder;

namespace {

// Counts every call; says Yes to every question.
struct CountingSystem : AAppUpdateSystem
{
    QStringList *calls;
    explicit CountingSystem(QStringList *c) : calls(c) {}
    bool note(const char *call)
    {
        *calls << QLatin1String(call);
        return true;
    }
    bool attach(const QString &, const QString &, int) override { return note("attach"); }
    bool detach(const QString &, bool, int) override { return note("detach"); }
    bool run(const QString &, const QStringList &, int) override { return note("run"); }
    bool startDetached(const QString &, const QStringList &) override { return note("start"); }
    void quit() override { note("quit"); }
    bool isReadOnly(const QString &) override { return note("readonly") && false; }
    bool askYesNo(const QString &, const QString &) override { return note("ask"); }
    QString saveFileName(const QString &, const QString &, const QString &) override
    {
        note("save");
        return QString();
    }
};

} // namespace

class TestAppUpdateHeadless : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ControllerFixture::usePrivateHome(); }
    void pendingImageNeverInstalled();
};

void TestAppUpdateHeadless::pendingImageNeverInstalled()
{
    QVERIFY(!qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    ControllerFixture::landSettings();
    QSettings().remove(QString());
    QSettings().setValue("AppUpdate/DoUpdate", 2);
    QSettings().setValue("AppUpdate/DiskImageFile", "Tesk_V2_2.21.0.squashfs");
    CAppUpdateManager app;
    QStringList calls;
    app.setSystem(std::make_unique<CountingSystem>(&calls));
    app.setDefaultDestPath();
    QCOMPARE(LinuxPrivateFolder::ensure(LinuxPrivateFolder::basePath()), LinuxPrivateFolder::State::Private);
    QCOMPARE(LinuxPrivateFolder::ensure(app.destPath()), LinuxPrivateFolder::State::Private);
    const QString image = app.destPath() + "Tesk_V2_2.21.0.squashfs";
    QFile file(image);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("image") == 5);
    file.close();
    CAppUpdateManager::setAppUpdateMode(CAppUpdateManager::AU_NotLoaded);

    // Asked at start and without a question: nothing is called, the image waits for a GUI.
    QVERIFY(app.processAppUpdate(true));
    QVERIFY(app.startAppUpdate(false));
    QCOMPARE(calls, QStringList());
    QCOMPARE(CAppUpdateManager::appUpdateMode(), int(CAppUpdateManager::AU_ReadyToInstall));
    ControllerFixture::landSettings();
    QCOMPARE(QSettings().value("AppUpdate/DoUpdate").toInt(), 2);
    QVERIFY(QFile::exists(image));
    QDir(LinuxPrivateFolder::basePath()).removeRecursively();
}

QTEST_GUILESS_MAIN(TestAppUpdateHeadless)
#include "tst_appupdateheadless.moc"
