#include "Controller/CApplication.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void dataLocationPath()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("Maker"));
        QCoreApplication::setApplicationName(QStringLiteral("App"));
        QCOMPARE(P7742::CApplication::dataLocationPath(), home.path() + QStringLiteral("/Maker/App"));
    }
};

QTEST_GUILESS_MAIN(TestApplication)
#include "tst_application.moc"
