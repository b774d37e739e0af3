// Settings the project keeps that an amplifier refuses while the application goes Online, in
// the main window: inside the private mDNS namespace of scripts/in-dnssd-ns.sh a Tovan (OCA,
// found by DNS-SD), a Kelo and a Mirra (CAN, behind a simulated Ethernet box) are in the
// project; offline each is told to hold another value than the project's and to refuse
// writes of it (reads answered as ever), then the application goes Online. The init writes
// each value once, the amplifier refuses it once, and the page, the lists, the records and a
// saved file end at what the amplifier holds, read back at the simulator; the status line
// says each refusal, and a refused device name is said once.
#include "ChoiceControls.h"
#include "ControllerFixture.h"
#include "OnlinePageSupport.h"
#include "SimProcess.h"
#include "TeskGuiTest.h"

#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CProjectManager.h"
#include "DataModel/userPreferences.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "Gui/CGuiInterface.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"
#include "Gui/Views/deviceTable/CDevicesTablePlainTextModel.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CRemId.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace P7742;
using namespace onlinePages;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {

// The simulators quote texts.
QString unquoted(QString text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text;
}

// One column of the saved project file's row.
QString savedValue(const QString &path, const QString &select)
{
    QString value = QStringLiteral("<no row>");
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refused-at-online"));
        file.setDatabaseName(path);
        if (file.open()) {
            QSqlQuery query(file);
            if (query.exec(select) && query.next())
                value = query.value(0).toString();
            else
                value = QStringLiteral("<%1>").arg(query.lastError().text());
        }
        file.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refused-at-online"));
    return value;
}

// Five seconds for writes and notices that should not come.
void fiveSeconds()
{
    QElapsedTimer span;
    span.start();
    waitUntil([&] { return span.elapsed() >= 5000; }, 6000);
}

} // namespace

class TestRefusedAtOnline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void inputModeAndChannelNameAtOnline();
    void deviceNameSaidOnce();

private:
    // Until the device is connected and initialised again.
    bool initialised(quint16 device) const;
    Controller::AController *controller() const { return m_fixture->controller.get(); }
    // The project's values: the device's input mode and name, the channel's name.
    int projectInputMode(quint16 device) const;
    QString projectName(quint16 device) const;
    QString projectChannelName(quint16 device, int channel) const;
    // The saved project's file (in m_folder).
    QString saved();

    QString m_skip;
    std::unique_ptr<SimProcess> m_oca;
    std::unique_ptr<SimProcess> m_can;
    std::unique_ptr<ControllerFixture> m_fixture;
    std::unique_ptr<GUI::CMainWindow> m_window;
    QTemporaryDir m_folder;
    quint16 m_tovan = 0;
    quint16 m_kelo = 0;
    quint16 m_mirra = 0;
    // The CAN amplifiers' numbers in their simulator.
    int m_keloAmp = 0;
    int m_mirraAmp = 0;
};

void TestRefusedAtOnline::initTestCase()
{
    m_skip = missingRig();
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    m_oca = announcedTovan(QStringLiteral("1.07"), 8000000);
    QVERIFY2(m_oca->start(), qPrintable(m_oca->description()));
    m_can = std::make_unique<SimProcess>(
        QStringLiteral(AMPSIM_PROGRAM),
        QStringList({ QStringLiteral("--rig"), QStringLiteral("Kelo:3.01:1"), QStringLiteral("--rig"),
                      QStringLiteral("Mirra:2.01:1"), QStringLiteral("--bind"), kBoxAddress, QStringLiteral("--ident"),
                      kBoxAddress }));
    QVERIFY2(m_can->start(), qPrintable(m_can->description()));
    // "amp <n> <remote id> <model> ..."
    for (const QString &line : m_can->startLines()) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.value(0) == QLatin1String("amp"))
            (words.value(2) == QLatin1String("3.01") ? m_keloAmp : m_mirraAmp) = words.value(1).toInt();
    }
    QVERIFY(m_keloAmp != 0 && m_mirraAmp != 0);

    m_fixture = onlineGuiFixture();
    Controller::AController *c = controller();
    DataModel::CUserPreferences wanted(*c->userPreferences());
    wanted.setDedicatedOstraAddrList({ DataModel::CDedicatedOstraAddress(kBoxAddress, QString()) });
    c->updateUserPreferences(&wanted);
    m_window = std::make_unique<GUI::CMainWindow>(static_cast<GUI::CGuiInterface *>(m_fixture->facade.get()));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    const QString online = goOnline(c, true);
    QVERIFY2(online.isEmpty(), qPrintable(online));
    Controller::CDeviceManager *devices = c->deviceManager();
    QVERIFY2(waitUntil(
                 [&] {
                     m_tovan = devices->deviceId(CRemId(1, 7));
                     m_kelo = devices->deviceId(CRemId(3, 1));
                     m_mirra = devices->deviceId(CRemId(2, 1));
                     return channelCount(c, m_tovan) == 4 && channelCount(c, m_kelo) > 0 && channelCount(c, m_mirra) > 0;
                 },
                 kFoundMs),
             "the Tovan at 1.07, the Kelo at 3.01 and the Mirra at 2.01 were not all found with their channels");
    for (const quint16 device : { m_tovan, m_kelo, m_mirra }) {
        devices->setDeviceInProject(device, Controller::IPA_Add);
        QVERIFY2(initialised(device), qPrintable(QString::number(device)));
    }
    QVERIFY(m_folder.isValid());
}

void TestRefusedAtOnline::cleanupTestCase()
{
    m_window.reset();
    QVERIFY(endOnline(m_fixture, { m_oca.get(), m_can.get() }));
}

bool TestRefusedAtOnline::initialised(quint16 device) const
{
    return waitUntil(
        [&] {
            DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_Status);
            record.setUniqueId(device);
            return controller()->getRecord(&record) && record.isConnected() && record.isInitialized();
        },
        kFoundMs);
}

int TestRefusedAtOnline::projectInputMode(quint16 device) const
{
    DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_InputMode);
    record.setUniqueId(device);
    return controller()->getRecord(&record) ? int(record.inputMode2()) : -1;
}

QString TestRefusedAtOnline::projectName(quint16 device) const
{
    DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_Name);
    record.setUniqueId(device);
    return controller()->getRecord(&record) ? record.name() : QStringLiteral("?");
}

QString TestRefusedAtOnline::projectChannelName(quint16 device, int channel) const
{
    DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_ChannelName);
    record.setDeviceChannelId(CDeviceChannelKey(device, channel));
    return controller()->getRecord(&record) ? record.channelName() : QStringLiteral("?");
}

QString TestRefusedAtOnline::saved()
{
    const QString path = m_folder.filePath(QStringLiteral("Refused at Online.teskp"));
    QFile::remove(path);
    const int result = controller()->projectManager()->saveProject(path);
    return result == int(Controller::CProjectManager::R_Ok) ? path : QString();
}

// The Kelo holds Dig where the project holds Anlg, the Tovan "AmpSide" as channel A's name where
// the project holds none; both refuse their writes. Online, the one refused write of each ends
// on the General page, in the Amplifiers and Channels lists, in the records and in the saved
// file at the amplifier's value, still so 5 s after the faults are cleared; the status line
// names both refusals, which came together.
void TestRefusedAtOnline::inputModeAndChannelNameAtOnline()
{
    Controller::AController *c = controller();
    const QString mode = c->deviceManager()->inputModeProperty(m_kelo);
    const QString name = QStringLiteral("Config_ChannelName");
    // Offline the project comes to hold Anlg and no name, the amplifiers other values, which
    // they refuse to change.
    c->onRequestAppOnlineModeChange(AOOM_Offline);
    c->setProperty(CDevicePropertyKey(m_kelo, 0, mode), 1);
    c->setValue(QString(), Controller::DG_DeviceChannel, 5, CDeviceChannelKey(m_tovan, 1).toString());
    QCOMPARE(projectInputMode(m_kelo), 1);
    QCOMPARE(projectChannelName(m_tovan, 1), QString());
    QVERIFY(m_can->commandOk(QStringLiteral("set %1 %2 0 0 2").arg(m_keloAmp).arg(mode)));
    QVERIFY(m_can->commandOk(QStringLiteral("fault %1 refuse %2 0x0005").arg(m_keloAmp).arg(mode)));
    QVERIFY(m_oca->commandOk(QStringLiteral("set 1 %1 1 0 AmpSide").arg(name)));
    QVERIFY(m_oca->commandOk(QStringLiteral("fault 1 refuse %1 1 5").arg(name)));
    QSignalSpy notices(m_fixture->facade.get(), &Controller::AGuiInterface::propertyWriteRefused);
    // What the status line says when each notice comes (the window hears the facade first).
    QStringList lines;
    QStatusBar *status = m_window->statusBar();
    QObject watch;
    connect(m_fixture->facade.get(), &Controller::AGuiInterface::propertyWriteRefused, &watch,
            [&] { lines << status->currentMessage(); });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused the change of Input mode")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused the change of .* on channel A")));
    const QString online = goOnline(c, true);
    QVERIFY2(online.isEmpty(), qPrintable(online));
    QVERIFY(initialised(m_kelo) && initialised(m_tovan));
    QVERIFY2(waitUntil([&] { return notices.size() >= 2 && projectInputMode(m_kelo) == 2
                                  && projectChannelName(m_tovan, 1) == QLatin1String("AmpSide"); },
                       kFoundMs),
             qPrintable(QStringLiteral("%1 notices (%4 and %5 writes refused), the project holds input mode %2 and channel name \"%3\"")
                            .arg(notices.size())
                            .arg(projectInputMode(m_kelo))
                            .arg(projectChannelName(m_tovan, 1))
                            .arg(m_can->refusedWrites(m_keloAmp, mode))
                            .arg(m_oca->refusedWrites(1, name, 1))));
    fiveSeconds();
    const int modeWrites = m_can->refusedWrites(m_keloAmp, mode);
    const int nameWrites = m_oca->refusedWrites(1, name, 1);
    QCOMPARE(modeWrites, 1);
    QCOMPARE(nameWrites, 1);
    QStringList refused;
    for (const QList<QVariant> &notice : qAsConst(notices))
        refused << notice.value(0).toString();
    refused.sort();
    QStringList expected { CDevicePropertyKey(m_kelo, 0, mode).toString(), CDevicePropertyKey(m_tovan, 1, name).toString() };
    expected.sort();
    QCOMPARE(refused, expected);
    // The line when the second came names both amplifiers and both settings.
    const QString line = lines.value(1);
    QVERIFY2(line.contains(QLatin1String("Input mode")) && line.contains(QLatin1String("3.01"))
                 && line.contains(QLatin1String("Channel name")) && line.contains(QLatin1String("1.07")),
             qPrintable(lines.join(QLatin1String(" | "))));

    // The amplifiers kept theirs; the page, the lists, the records and the file show them.
    const auto everywhere = [&]() -> QString {
        QStringList wrong;
        if (m_can->get(m_keloAmp, mode) != QLatin1String("2"))
            wrong << QStringLiteral("the Kelo holds %1").arg(m_can->get(m_keloAmp, mode));
        if (unquoted(m_oca->get(1, name, 1)) != QLatin1String("AmpSide"))
            wrong << QStringLiteral("the Tovan holds %1").arg(m_oca->get(1, name, 1));
        if (projectInputMode(m_kelo) != 2 || projectChannelName(m_tovan, 1) != QLatin1String("AmpSide"))
            wrong << QStringLiteral("the records hold %1 and \"%2\"").arg(projectInputMode(m_kelo)).arg(projectChannelName(m_tovan, 1));
        using namespace GUI::Views::DeviceTable;
        CDevicesTablePlainTextModel amplifiers(GUI::TID_AmplifiersInProject);
        amplifiers.setColumnOrder({ ACOL_InputMode });
        amplifiers.setIds({ QString::number(m_kelo) });
        if (amplifiers.index(0, 0).data().toString() != QLatin1String("Dig"))
            wrong << QStringLiteral("the Amplifiers list shows %1").arg(amplifiers.index(0, 0).data().toString());
        using namespace GUI::Views::ChannelTable;
        CChannelTableModel channels({ CDeviceChannelKey(m_tovan, 1).toString() });
        channels.setColumnOrder({ CCOL_Name });
        if (channels.index(0, 0).data().toString() != QLatin1String("AmpSide"))
            wrong << QStringLiteral("the Channels list shows \"%1\"").arg(channels.index(0, 0).data().toString());
        return wrong.join(QLatin1String(", "));
    };
    QString wrong = everywhere();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    GUI::DetailsViews::CDetailsWidgetManager *manager = m_window->detailsWidgetManager();
    GUI::CDeviceDetailsViewDefinition definition;
    QVERIFY(c->deviceManager()->deviceDetailsViewDefinition(CDeviceKey(m_kelo), definition));
    manager->append(&definition, 0, nullptr);
    manager->show(quorvel::CoreLib::DataTypes::CKey());
    Page *general = currentPage(manager->find(CDeviceKey(m_kelo)), GUI::DDVP_General);
    Item *shown = general ? itemOf(general, CDevicePropertyKey(m_kelo, 0, mode)) : nullptr;
    QVERIFY(shown && waitUntil([shown] { return valueRead(shown); }, kValueMs));
    QCOMPARE(shown->remoteValue(QVariant()).toInt(), 2);
    QCOMPARE(shownChoice(shown, QVariant()), QStringLiteral("Dig"));

    // Still so once the amplifiers take writes again: nothing writes the project's values.
    QVERIFY(m_can->commandOk(QStringLiteral("clear %1").arg(m_keloAmp)));
    QVERIFY(m_oca->commandOk(QStringLiteral("clear 1")));
    fiveSeconds();
    wrong = everywhere();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(shown->remoteValue(QVariant()).toInt(), 2);
    QCOMPARE(notices.size(), 2);
    const QString path = saved();
    QVERIFY(!path.isEmpty());
    QCOMPARE(savedValue(path, QStringLiteral("SELECT InputMode FROM Devices WHERE Id = %1").arg(m_kelo)), QStringLiteral("2"));
    QCOMPARE(savedValue(path, QStringLiteral("SELECT Name FROM DeviceChannels WHERE DeviceId = %1 AND DeviceChannel = 1").arg(m_tovan)),
             QStringLiteral("AmpSide"));
    manager->saveAndCloseAll();
}

// The Mirra holds "Other" as its name where the project holds "Front fill", and refuses names:
// Online its one refused write is said once, naming the amplifier by the name it holds, which
// the list, the record and the file take; a name typed then is refused, said and undone once
// too.
void TestRefusedAtOnline::deviceNameSaidOnce()
{
    Controller::AController *c = controller();
    const QString property = QStringLiteral("Settings_DeviceName");
    const CDevicePropertyKey key(m_mirra, 0, property);
    c->onRequestAppOnlineModeChange(AOOM_Offline);
    c->setValue(QStringLiteral("Front fill"), Controller::DG_Device, 2, CDeviceKey(m_mirra).toString());
    QCOMPARE(projectName(m_mirra), QStringLiteral("Front fill"));
    QVERIFY(m_can->commandOk(QStringLiteral("set %1 %2 0 0 Other").arg(m_mirraAmp).arg(property)));
    QVERIFY(m_can->commandOk(QStringLiteral("fault %1 refuse %2 0x0005").arg(m_mirraAmp).arg(property)));
    QSignalSpy notices(m_fixture->facade.get(), &Controller::AGuiInterface::propertyWriteRefused);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused the change of Device name")));
    const QString online = goOnline(c, true);
    QVERIFY2(online.isEmpty(), qPrintable(online));
    QVERIFY(initialised(m_mirra));
    QVERIFY2(waitUntil([&] { return !notices.isEmpty() && projectName(m_mirra) == QLatin1String("Other"); }, kFoundMs),
             qPrintable(QStringLiteral("%1 notices (%3), the project holds \"%2\", the amplifier %4")
                            .arg(notices.size())
                            .arg(projectName(m_mirra))
                            .arg(notices.isEmpty() ? QString() : notices.last().value(1).toString())
                            .arg(m_can->get(m_mirraAmp, property))));
    fiveSeconds();
    QCOMPARE(m_can->refusedWrites(m_mirraAmp, property), 1);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().value(0).toString(), key.toString());
    const QString notice = notices.first().value(1).toString();
    QVERIFY2(notice.contains(QLatin1String("Other (2.01)")) && !notice.contains(QLatin1String("Front fill")), qPrintable(notice));
    QCOMPARE(m_window->statusBar()->currentMessage(), notice);
    const auto listed = [&] {
        using namespace GUI::Views::DeviceTable;
        CDevicesTablePlainTextModel amplifiers(GUI::TID_AmplifiersInProject);
        amplifiers.setColumnOrder({ ACOL_Name });
        amplifiers.setIds({ QString::number(m_mirra) });
        return amplifiers.index(0, 0).data().toString();
    };
    QCOMPARE(listed(), QStringLiteral("Other"));

    // A name typed online (as Edit amps writes it): one write, one notice, undone.
    notices.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused the change of Device name")));
    QVERIFY(c->setValue(QStringLiteral("Typed"), Controller::DG_Device, 2, CDeviceKey(m_mirra).toString()));
    QVERIFY2(waitUntil([&] { return !notices.isEmpty() && projectName(m_mirra) == QLatin1String("Other"); }, kValueMs),
             qPrintable(QStringLiteral("%1 notices, the project holds \"%2\"").arg(notices.size()).arg(projectName(m_mirra))));
    fiveSeconds();
    QCOMPARE(m_can->refusedWrites(m_mirraAmp, property), 2);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(listed(), QStringLiteral("Other"));
    QVERIFY(m_can->commandOk(QStringLiteral("clear %1").arg(m_mirraAmp)));
    QCOMPARE(unquoted(m_can->get(m_mirraAmp, property)), QStringLiteral("Other"));
    const QString path = saved();
    QVERIFY(!path.isEmpty());
    QCOMPARE(savedValue(path, QStringLiteral("SELECT Name FROM Devices WHERE Id = %1").arg(m_mirra)), QStringLiteral("Other"));
}

TESK_GUI_TEST_MAIN(TestRefusedAtOnline)
#include "tst_refusedatonline.moc"
