// The salt of the no-password digest is a setting, read once per process.
#include "DataModel/projectInfo.h"
#include "DataModelTestEnvironment.h"

#include <QSettings>
#include <QtTest>

using namespace P7742::DataModel;

class TestPasswordSalt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initDataModelTestEnvironment();
        QSettings().setValue(QStringLiteral("Security/ProjectPasswordSalt"), QStringLiteral("another salt"));
    }

    void changedSaltChangesNoPasswordDigest()
    {
        CProjectInfo entry(1, 26);
        entry.setProjectName(QStringLiteral("Untitled"));
        entry.setAuthorName(QStringLiteral("alice"));
        const QDateTime may4(QDate(2024, 5, 4), QTime(0, 0), Qt::UTC);
        entry.setProjectDateTimeUTC(may4);
        entry.setAuthorDateTimeUTC(may4);
        QVERIFY(entry.recreatePassword());
        QCOMPARE(entry.passwordEncrypted().size(), 43);
        QVERIFY(entry.passwordEncrypted() != QByteArray("a772331e9c116bd636a9c98c142087966c15098f2.0"));
        QVERIFY(!entry.passwordActive());
        QVERIFY(entry.checkPassword(QString()));
        // The password itself does not depend on the salt.
        QCOMPARE(entry.generatePassword(QStringLiteral("secret")), QByteArray("b1d9165cd27b97a1443ce0413540ac59a5608d722.0"));

        // Read once: a later change of the setting does not reach this process.
        QSettings().setValue(QStringLiteral("Security/ProjectPasswordSalt"), QStringLiteral("Kq3#mZ7r"));
        QVERIFY(!entry.recreatePassword());
    }
};

QTEST_GUILESS_MAIN(TestPasswordSalt)
#include "tst_passwordsalt.moc"
