// The model reader on the shipping driver database, object numbers and rigs.
#include "AmpModelReader.h"

#include <QtTest>

using namespace quorvel::Testing;
using quorvel::CoreLib::DataTypes::CRemId;

class TestAmpModel : public QObject
{
    Q_OBJECT
private slots:
    void highestVersion_data();
    void highestVersion();
    void objectsOfTovan();
    void refused_data();
    void refused();
    void rigs_data();
    void rigs();
};

void TestAmpModel::highestVersion_data()
{
    QTest::addColumn<QString>("modelText");
    QTest::addColumn<quint32>("guid");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("hardwareType");
    QTest::newRow("Tovan") << "Tovan" << 0xA7000707u << 4 << -1;
    QTest::newRow("Tovan 3") << "Tovan:a7000307" << 0xA7000307u << 4 << -1;
    QTest::newRow("Tovan by GUID") << "a7000307" << 0xA7000307u << 4 << -1;
    QTest::newRow("Vantor") << "Vantor" << 0xA70001A1u << 1 << -1;
    QTest::newRow("Mirra") << "Mirra" << 0xA7000C05u << 2 << 3;
    // A firmware newer than the database: its own GUID, the model's newest objects.
    QTest::newRow("Mirra newer firmware") << "Mirra:A7000D05" << 0xA7000D05u << 2 << 3;
    QTest::newRow("Holma") << "Holma" << 0xA7000404u << 1 << 2;
}

void TestAmpModel::highestVersion()
{
    QFETCH(QString, modelText);
    AmpModel model;
    QString error;
    QVERIFY2(AmpModelReader::read(QStringLiteral(AMPSIM_DB), modelText, model, &error), qPrintable(error));
    QTEST(model.guid, "guid");
    QTEST(model.channels, "channels");
    QTEST(model.hardwareType, "hardwareType");
    const QString name = modelText.section(QLatin1Char(':'), 0, 0);
    QCOMPARE(model.model, name.startsWith(QLatin1Char('a')) ? QStringLiteral("Tovan") : name);
}

void TestAmpModel::objectsOfTovan()
{
    AmpModel model;
    QString error;
    QVERIFY2(AmpModelReader::read(QStringLiteral(AMPSIM_DB), QStringLiteral("Tovan"), model, &error),
             qPrintable(error));
    const AmpObject *speaker = model.object(QStringLiteral("Config_SpeakerId"));
    QVERIFY(speaker);
    QCOMPARE(ocaObjectNumber(*speaker, 2, 0), 0x10010214u);
    QCOMPARE(speaker->channels(), QList<int>({ 1, 2, 3, 4 }));
    // Every value of an EQ band lands on the band's object.
    for (const char *name : { "Eq_Fg", "Eq_Vdb2" }) {
        const AmpObject *eq = model.object(QString::fromLatin1(name));
        QVERIFY(eq && isEqBandPart(*eq));
        QCOMPARE(ocaObjectNumber(*eq, 1, 17), 0x111087FFu);
        QVERIFY(eq->records().contains(17) && !eq->records().contains(0));
    }
    const AmpObject *name = model.object(QStringLiteral("Settings_DeviceName"));
    QVERIFY(name);
    QCOMPARE(name->number, quint16(269));
    QCOMPARE(name->objectClass, quint16(0));
    QVERIFY(name->ocaClassId.isEmpty());
    const AmpObject *level = model.object(QStringLiteral("Config_PotiLevel"));
    QVERIFY(level);
    QCOMPARE(level->ocaClassId, QStringLiteral("1.1.1.5"));
    QCOMPARE(level->decimals(), 1);
    QVERIFY(level->writable() && !level->isLive());
    const AmpObject *temp = model.object(QStringLiteral("ChStatus_AmpTemperature"));
    QVERIFY(temp && temp->isLive());
    QCOMPARE(temp->decimals(), 0);
    QVERIFY(!model.object(QStringLiteral("Fixed_SerNr"))->isLive());
}

void TestAmpModel::refused_data()
{
    QTest::addColumn<QString>("db");
    QTest::addColumn<QString>("modelText");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown model") << AMPSIM_DB << "Nomodel" << "unknown model Nomodel";
    QTest::newRow("GUID of another model") << AMPSIM_DB << "Tovan:A7000105"
                                           << "GUID A7000105 is not one of model Tovan";
    QTest::newRow("newer GUID of another model") << AMPSIM_DB << "Kelo:A7000C05"
                                                 << "GUID A7000C05 is not one of model Kelo";
    QTest::newRow("no database") << "/nonexistent/qvRemLib.db3" << "Tovan"
                                 << "no database at /nonexistent/qvRemLib.db3";
}

void TestAmpModel::refused()
{
    QFETCH(QString, db);
    QFETCH(QString, modelText);
    AmpModel model;
    QString error;
    QVERIFY(!AmpModelReader::read(db, modelText, model, &error));
    QTEST(error, "error");
}

void TestAmpModel::rigs_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint64>("serialBase");
    QTest::addColumn<QString>("last"); // empty: refused
    QTest::newRow("four CAN") << "1.01" << 4 << int(CRemId::RemIdMode::Can) << 1000ull << "1.04";
    QTest::newRow("over a subnet") << "1.63" << 2 << int(CRemId::RemIdMode::Can) << 0ull << "2.01";
    QTest::newRow("hundred CAN") << "1.01" << 100 << int(CRemId::RemIdMode::Can) << 0ull << "2.37";
    QTest::newRow("out of CAN classes") << "7.63" << 2 << int(CRemId::RemIdMode::Can) << 0ull << "";
    QTest::newRow("subnet 8 is OCA only") << "7.63" << 2 << int(CRemId::RemIdMode::RemId) << 0ull
                                          << "8.01";
    QTest::newRow("out of subnets") << "99.62" << 3 << int(CRemId::RemIdMode::RemId) << 0ull << "";
    QTest::newRow("first out of range") << "8.01" << 1 << int(CRemId::RemIdMode::Can) << 0ull << "";
    QTest::newRow("no amplifier") << "1.01" << 0 << int(CRemId::RemIdMode::Can) << 0ull << "";
    QTest::newRow("serial of 15") << "1.01" << 1 << int(CRemId::RemIdMode::Can)
                                  << 99999999999999ull << "1.01";
    QTest::newRow("serial of 16") << "1.01" << 1 << int(CRemId::RemIdMode::Can)
                                  << 999999999999999ull << "";
}

void TestAmpModel::rigs()
{
    QFETCH(QString, first);
    QFETCH(int, count);
    QFETCH(int, mode);
    QFETCH(quint64, serialBase);
    QFETCH(QString, last);
    QList<AmpRigMember> members;
    QString error;
    const bool made = makeRig(QStringLiteral("Kelo"), CRemId(first), count,
                              CRemId::RemIdMode(mode), serialBase, members, &error);
    QCOMPARE(made, !last.isEmpty());
    if (!made) {
        QVERIFY(members.isEmpty());
        QVERIFY(!error.isEmpty());
        return;
    }
    QCOMPARE(members.size(), count);
    QCOMPARE(members.last().remId.toString(), last);
    QCOMPARE(members.last().serial, QString::number(serialBase + quint64(count)));
    QCOMPARE(members.last().deviceName, QStringLiteral("Kelo %1").arg(count));
    QCOMPARE(members.first().index, 1);
}

QTEST_GUILESS_MAIN(TestAmpModel)
#include "tst_ampmodel.moc"
