// Ethernet box settings (defaults, storing, loading, refusals) and the configuration dialog.
#include "CConfigDialogOstra.h"
#include "CConfigParamOstra.h"
#include "CInterfaceOstra.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace quorvel::Carnit;

namespace {

const QString kGroup = QStringLiteral("CanInterfaces");

CCommonInfo infoNamed(const QString &name)
{
    CCommonInfo info;
    info.setUniqueName(name);
    info.setPluginName(QStringLiteral("InterfaceOstraPlugin"));
    return info;
}

// Writes keys into group/name.
void writeKeys(const QString &name, const QMap<QString, QVariant> &keys)
{
    QSettings s;
    s.beginGroup(kGroup + QLatin1Char('/') + name);
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        s.setValue(it.key(), it.value());
}

} // namespace

class TestConfigOstra : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void defaults();
    void saveWritesAllKeys();
    void saveRemovesStaleKeys();
    void loadRefusals_data();
    void loadRefusals();
    void loadEmptyKeepsAll();
    void serviceTexts();
    void dialogValidation_data();
    void dialogValidation();
    void dialogAccepts();
    void dialogLooks();
    void interfaceDialog();

private:
    QString runOk(CConfigDialogOstra &dialog);
    QTemporaryDir m_dir;
};

void TestConfigOstra::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_dir.path());
}

void TestConfigOstra::defaults()
{
    const CConfigParamOstra p;
    QCOMPARE(p.protocol(), CCommonInfo::TCP);
    QCOMPARE(p.service(), CConfigParamOstra::SERVER);
    QCOMPARE(p.port(), quint16(30000));
    QCOMPARE(p.localIpAddress().toString(), QStringLiteral("0.0.0.0"));
    QCOMPARE(p.canBaudrate(), 100u);
    QCOMPARE(p.busloadPollTime(), 800u);
    QCOMPARE(p.busloadMeasureInterval(), quint16(1000));
    QCOMPARE(p.ipAddress().toString(), QStringLiteral("192.168.0.100"));
    QCOMPARE(p.macAddressString(QLatin1Char(':')), QStringLiteral("00:00:00:00:00:00"));
    QCOMPARE(p.buildPortId(), QStringLiteral("IP=192.168.0.100:30000:TCP"));
}

void TestConfigOstra::saveWritesAllKeys()
{
    CConfigParamOstra p;
    p.setUdpBindAnyIp(true);
    CCommonInfo info = infoNamed(QStringLiteral("order"));
    QCOMPARE(p.saveSettings(kGroup, info), 0);
    QSettings s;
    s.beginGroup(kGroup + QStringLiteral("/order"));
    const QStringList own = {"Hostname", "Port", "IP-Address", "Protocol", "Service", "Dhcp",
                             "AutoIpUpdate", "Local-IP-Address", "UdpBindAnyIp",
                             "BusloadPollTime", "BusloadMeasureInterval", "CanBaudrate"};
    const QStringList keys = s.childKeys();
    for (const QString &key : own + QStringList{"PluginName", "PortId", "InterfaceType"})
        QVERIFY2(keys.contains(key), qPrintable(key));
    QCOMPARE(keys.size(), own.size() + 7);
    QCOMPARE(s.value("Port").toString(), QStringLiteral("30000"));
    QCOMPARE(s.value("UdpBindAnyIp").toString(), QStringLiteral("1"));
    QCOMPARE(s.value("Dhcp").toString(), QStringLiteral("0"));
    s.endGroup();
    CConfigParamOstra loaded;
    loaded.setUdpBindAnyIp(false);
    QCOMPARE(loaded.loadSettings(kGroup, info), 0);
    QVERIFY(loaded.udpBindAnyIp());
    QCOMPARE(loaded.port(), quint16(30000));
}

void TestConfigOstra::saveRemovesStaleKeys()
{
    writeKeys(QStringLiteral("stale"), {{"Obsolete", 1}, {"Hostname", "old"}});
    CConfigParamOstra p;
    p.setHostname(QStringLiteral("second"));
    QCOMPARE(p.saveSettings(kGroup, infoNamed(QStringLiteral("stale"))), 0);
    QSettings s;
    s.beginGroup(kGroup + QStringLiteral("/stale"));
    QVERIFY(!s.contains("Obsolete"));
    QCOMPARE(s.value("Hostname").toString(), QStringLiteral("second"));
    // Nothing to save without texts.
    p.setProtocol(CCommonInfo::Invalid);
    QCOMPARE(p.saveSettings(kGroup, infoNamed(QStringLiteral("stale"))), 10);
}

void TestConfigOstra::loadRefusals_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("result");
    QTest::newRow("service lower case") << "Service" << "server" << 8;
    QTest::newRow("protocol unknown") << "Protocol" << "SCTP" << 8;
    QTest::newRow("address above 255") << "IP-Address" << "1.300.2.3" << 9;
    QTest::newRow("local address") << "Local-IP-Address" << "nonsense" << 9;
    QTest::newRow("foreign plug-in") << "PluginName" << "InterfaceNeskoPlugin" << 7;
}

void TestConfigOstra::loadRefusals()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, result);
    const QString name = QStringLiteral("refuse-") + QTest::currentDataTag();
    writeKeys(name, {{"Port", "1234"}, {"Hostname", "changed"}, {"CanBaudrate", 500},
                     {"Description", "other"}, {key, value}});
    CConfigParamOstra p;
    CCommonInfo info = infoNamed(name);
    QCOMPARE(p.loadSettings(kGroup, info), result);
    QCOMPARE(p.port(), quint16(30000));
    QCOMPARE(p.hostname(), QString());
    QCOMPARE(p.canBaudrate(), 100u);
    QCOMPARE(p.service(), CConfigParamOstra::SERVER);
    QCOMPARE(p.ipAddress().toString(), QStringLiteral("192.168.0.100"));
    QCOMPARE(info.description(), QString());
}

void TestConfigOstra::loadEmptyKeepsAll()
{
    CConfigParamOstra p;
    p.setHostname(QStringLiteral("kept"));
    p.setPort(4242);
    p.setBusloadPollTime(1234);
    CCommonInfo info = infoNamed(QStringLiteral("empty"));
    QCOMPARE(p.loadSettings(kGroup, info), 0);
    QCOMPARE(p.hostname(), QStringLiteral("kept"));
    QCOMPARE(p.port(), quint16(4242));
    QCOMPARE(p.busloadPollTime(), 1234u);
    // Numbers are taken as stored, without range checks.
    writeKeys(QStringLiteral("numbers"), {{"BusloadPollTime", 5}, {"CanBaudrate", 300}});
    info.setUniqueName(QStringLiteral("numbers"));
    QCOMPARE(p.loadSettings(kGroup, info), 0);
    QCOMPARE(p.busloadPollTime(), 5u);
    QCOMPARE(p.canBaudrate(), 300u);
}

void TestConfigOstra::serviceTexts()
{
    CConfigParamOstra::EServiceType s = CConfigParamOstra::CLIENT;
    QVERIFY(!CConfigParamOstra::serviceStrToEnum(QStringLiteral("NA"), s));
    QCOMPARE(s, CConfigParamOstra::InvalidService);
    QVERIFY(CConfigParamOstra::serviceStrToEnum(QStringLiteral("CLIENT"), s));
    QCOMPARE(s, CConfigParamOstra::CLIENT);
    QString text;
    QVERIFY(!CConfigParamOstra::serviceEnumToStr(CConfigParamOstra::EServiceType(7), text));
    QCOMPARE(text, QStringLiteral("Invalid"));
    CConfigParamOstra p;
    const quint8 mac[6] = {0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    p.setMacAddress(mac);
    QCOMPARE(p.macAddressString(QLatin1Char(':')), QStringLiteral("00:0a:1b:2c:3d:4e"));
}

// Presses OK; returns the warning text shown (empty when none), closing the box.
QString TestConfigOstra::runOk(CConfigDialogOstra &dialog)
{
    QString shown;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [&shown] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                shown = box->text();
                QCOMPARE(box->icon(), QMessageBox::Warning);
                box->accept();
            }
        }
    });
    timer.start(50);
    dialog.accepted();
    return shown;
}

void TestConfigOstra::dialogValidation_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("message");
    QTest::newRow("port 70000") << "70000" << "1.2.3.4" << "0.0.0.0"
                                << "Port Number: 70000 not in valid range (min: 0, max: 65535)";
    QTest::newRow("box part 300") << "1" << "1.2.300.4" << "0.0.0.0"
                                  << "IP Address: 1.2.>300<.4 not in valid range (min: 0, max: 255)";
    QTest::newRow("box empty part") << "1" << "1..3.4" << "0.0.0.0"
                                    << "IP Address: 1.>0<.3.4 not in valid range (min: 0, max: 255)";
    QTest::newRow("port and local") << "99999" << "1.2.3.4" << "256.0.0.1"
                                    << "Port Number: 99999 not in valid range (min: 0, max: 65535)\n"
                                       "Local IP Address: >256<.0.0.1 not in valid range (min: 0, max: 255)";
}

void TestConfigOstra::dialogValidation()
{
    QFETCH(QString, port);
    QFETCH(QString, box);
    QFETCH(QString, local);
    QFETCH(QString, message);
    CConfigDialogOstra dialog{CConfigParamOstra()};
    dialog.findChild<QLineEdit *>(QStringLiteral("portEdit"))->setText(port);
    dialog.findChild<QLineEdit *>(QStringLiteral("ipEdit"))->setText(box);
    dialog.findChild<QLineEdit *>(QStringLiteral("localIpEdit"))->setText(local);
    dialog.show();
    QCOMPARE(runOk(dialog), message);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestConfigOstra::dialogAccepts()
{
    CConfigParamOstra given;
    given.setDhcp(true);
    const quint8 mac[6] = {1, 2, 3, 4, 5, 6};
    given.setMacAddress(mac);
    given.setCanBaudrate(125);
    CConfigDialogOstra dialog(given);
    dialog.findChild<QLineEdit *>(QStringLiteral("portEdit"))->setText(QStringLiteral("0"));
    dialog.findChild<QComboBox *>(QStringLiteral("baudCombo"))->setEditText(QStringLiteral("300"));
    dialog.findChild<QComboBox *>(QStringLiteral("protocolCombo"))->setCurrentIndex(1);
    dialog.show();
    QCOMPARE(runOk(dialog), QString());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const CConfigParamOstra p = dialog.configParam();
    QCOMPARE(p.port(), quint16(0));
    QCOMPARE(p.canBaudrate(), 300u);
    QCOMPARE(p.protocol(), CCommonInfo::UDP);
    QVERIFY(!p.dhcp());
    QCOMPARE(p.macAddressString(QLatin1Char(':')), QStringLiteral("00:00:00:00:00:00"));
    QCOMPARE(p.ipAddress().toString(), QStringLiteral("192.168.0.100"));
}

void TestConfigOstra::dialogLooks()
{
    CConfigParamOstra given;
    given.setCanBaudrate(250);
    CConfigDialogOstra dialog(given);
    QCOMPARE(dialog.objectName(), QStringLiteral("CConfigDialogOstra"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ostra configuration dialog"));
    QCOMPARE(dialog.size(), QSize(300, 200));
    auto *layout = dialog.findChild<QVBoxLayout *>(QStringLiteral("dialogMainVBoxLayout"));
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 6);
    QStringList labels;
    for (QLabel *l : dialog.findChildren<QLabel *>())
        labels << l->text();
    QCOMPARE(labels, (QStringList{"Host Name", "Socket Mode", "Protocol Type", "IP Address",
                                  "Auto IP update", "Port Number", "Local IP Address",
                                  "UDP receive any IP Address", "CAN Baudrate [kbit/s]",
                                  "Busload poll time [ms]", "Busload measure interval [ms]"}));
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("ipEdit"))
                ->inputMask()
                .startsWith(QStringLiteral("000.000.000.000")));
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("portEdit"))
                ->inputMask()
                .startsWith(QStringLiteral("00000")));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("hostnameEdit"))->maxLength(), 28);
    auto *baud = dialog.findChild<QComboBox *>(QStringLiteral("baudCombo"));
    QCOMPARE(baud->currentText(), QStringLiteral("250"));
    QVERIFY(baud->isEditable());
    auto *service = dialog.findChild<QComboBox *>(QStringLiteral("serviceCombo"));
    QCOMPARE(service->currentText(), QStringLiteral("SERVER"));
    QCOMPARE(service->count(), 2);
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("pollSpin"))->maximum(), 3000);
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("anyIpCheck"))
                ->toolTip()
                .startsWith(QStringLiteral("Used only for UDP mode.")));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("localIpEdit"))->toolTip(),
             QStringLiteral("IP address of the PC network interface where the Ostra is "
                            "attached.\nUsed for UDP mode."));
}

// The interface's dialog: accepted settings replace its own and rebuild its port string.
void TestConfigOstra::interfaceDialog()
{
    CInterfaceOstra ifc;
    CConfigParamOstra p = ifc.configParam();
    p.setDhcp(true);
    ifc.setConfigParam(p);
    QTimer::singleShot(50, this, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<CConfigDialogOstra *>(w); d && d->isVisible()) {
                d->findChild<QLineEdit *>(QStringLiteral("portEdit"))->setText("4242");
                d->accepted();
            }
        }
    });
    QCOMPARE(ifc.configDialog(nullptr, Qt::WindowFlags()), 0);
    QCOMPARE(ifc.configParam().port(), quint16(4242));
    QVERIFY(!ifc.configParam().dhcp());
    QCOMPARE(ifc.commonInfo().port(), QStringLiteral("IP=192.168.0.100:4242:TCP"));
    // Cancel keeps everything.
    QTimer::singleShot(50, this, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<CConfigDialogOstra *>(w); d && d->isVisible()) {
                d->findChild<QLineEdit *>(QStringLiteral("portEdit"))->setText("1");
                d->rejected();
            }
        }
    });
    QCOMPARE(ifc.configDialog(nullptr, Qt::WindowFlags()), 0);
    QCOMPARE(ifc.configParam().port(), quint16(4242));
}

QTEST_MAIN(TestConfigOstra)
#include "tst_configostra.moc"
