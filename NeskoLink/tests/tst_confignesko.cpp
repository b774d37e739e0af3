// USB box settings (stored layout, loading rules) and its configuration dialog, offscreen.
#include "CConfigDialogNesko.h"
#include "CConfigParamNesko.h"
#include "CInterfaceNesko.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace quorvel::Carnit;

namespace {

const QString kUnique = QStringLiteral("Nesko-cu.usbserial-00001004");

CCommonInfo boxInfo()
{
    CInterfaceNesko ifc;
    CCommonInfo info = ifc.commonInfo();
    info.setUniqueName(kUnique);
    return info;
}

QString key(const QString &name)
{
    return QStringLiteral("CanInterfaces/") + kUnique + QLatin1Char('/') + name;
}

} // namespace

class TestConfigNesko : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_dir.path());
    }
    void init()
    {
        QSettings().clear();
    }

    void saveDefaults()
    {
        {
            QSettings s;
            s.setValue(key(QStringLiteral("Stale")), 1);
        }
        const CConfigParamNesko param;
        QCOMPARE(param.saveSettings(QStringLiteral("CanInterfaces"), boxInfo()), 0);
        QSettings s;
        QVERIFY(!s.contains(key(QStringLiteral("Stale"))));
        QCOMPARE(s.value(key(QStringLiteral("Com Port"))).toString(), QString());
        QVERIFY(s.contains(key(QStringLiteral("Com Port"))));
        QCOMPARE(s.value(key(QStringLiteral("Interface Type"))).toString(), QStringLiteral("USB"));
        QCOMPARE(s.value(key(QStringLiteral("BusloadCalcTime"))).toUInt(), 800u);
        QCOMPARE(s.value(key(QStringLiteral("CanBaudrate"))).toUInt(), 100u);
        QCOMPARE(s.value(key(QStringLiteral("PluginName"))).toString(),
                 QStringLiteral("InterfaceNeskoPlugin"));
        QCOMPARE(s.value(key(QStringLiteral("InterfaceType"))).toString(), QStringLiteral("Nesko"));
        s.beginGroup(QStringLiteral("CanInterfaces/") + kUnique);
        QCOMPARE(s.childKeys().size(), 7 + 4);
    }

    void saveUnknownTypeWritesNothing()
    {
        CConfigParamNesko param;
        param.setIfConType(EInterfaceConType(2));
        QCOMPARE(param.saveSettings(QStringLiteral("CanInterfaces"), boxInfo()), 10);
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    void loadRules_data()
    {
        QTest::addColumn<QString>("pluginName");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<int>("result");
        QTest::newRow("lower-case type") << QString() << QStringLiteral("usb") << 8;
        QTest::newRow("foreign plug-in") << QStringLiteral("InterfaceOstraPlugin")
                                         << QStringLiteral("RS232") << 7;
        QTest::newRow("RS232") << QString() << QStringLiteral("RS232") << 0;
        QTest::newRow("type missing") << QString() << QString() << 0;
    }
    void loadRules()
    {
        QFETCH(QString, pluginName);
        QFETCH(QString, typeText);
        QFETCH(int, result);
        {
            QSettings s;
            if (!pluginName.isEmpty())
                s.setValue(key(QStringLiteral("PluginName")), pluginName);
            if (!typeText.isEmpty())
                s.setValue(key(QStringLiteral("Interface Type")), typeText);
            s.setValue(key(QStringLiteral("Com Port")), QStringLiteral("/dev/ttyUSB7"));
            s.setValue(key(QStringLiteral("CanBaudrate")), 250);
            s.setValue(key(QStringLiteral("BusloadCalcTime")), 400);
            s.setValue(key(QStringLiteral("Description")), QStringLiteral("stored"));
        }
        CConfigParamNesko param;
        param.setIfConType(InterfaceConTypeRS232);
        CCommonInfo info = boxInfo();
        const CCommonInfo before = info;
        QCOMPARE(param.loadSettings(QStringLiteral("CanInterfaces"), info), result);
        if (result != 0) {
            QCOMPARE(param.portName(), QString());
            QCOMPARE(param.canBaudrate(), 100u);
            QCOMPARE(info.description(), before.description());
            return;
        }
        QCOMPARE(param.ifConType(), InterfaceConTypeRS232);
        QCOMPARE(param.portName(), QStringLiteral("/dev/ttyUSB7"));
        QCOMPARE(param.canBaudrate(), 250u);
        QCOMPARE(param.busloadCalcTime(), 400u);
    }

    void interfaceSettingsRoundTrip()
    {
        CInterfaceNesko a;
        CCommonInfo info = a.commonInfo();
        info.setUniqueName(kUnique);
        info.setPort(QStringLiteral("COM=/dev/ttyUSB3"));
        QCOMPARE(a.setCommonInfo(info), 0);
        QVERIFY(a.setBaudrateSetting(500));
        QCOMPARE(a.saveSettings(QString()), 0);
        CInterfaceNesko b;
        CCommonInfo bInfo = b.commonInfo();
        bInfo.setUniqueName(kUnique);
        b.setCommonInfo(bInfo);
        QCOMPARE(b.loadSettings(QString()), 0);
        QCOMPARE(b.configParam().portName(), QStringLiteral("/dev/ttyUSB3"));
        QCOMPARE(b.baudrateSetting(), 500u);
    }

    void dialogShowsAndReads_data()
    {
        QTest::addColumn<uint>("rate");
        QTest::addColumn<uint>("interval");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("spin");
        QTest::addColumn<uint>("yieldRate");
        QTest::addColumn<uint>("yieldInterval");
        QTest::newRow("125, 50") << 125u << 50u << QString() << "125" << 100 << 125u << 100u;
        QTest::newRow("33") << 33u << 800u << QString() << "" << 800 << 100u << 800u;
        QTest::newRow("letters") << 125u << 800u << "abc" << "125" << 800 << 100u << 800u;
        QTest::newRow("20") << 125u << 5000u << "20" << "125" << 3000 << 20u << 3000u;
    }
    void dialogShowsAndReads()
    {
        QFETCH(uint, rate);
        QFETCH(uint, interval);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, spin);
        QFETCH(uint, yieldRate);
        QFETCH(uint, yieldInterval);
        CConfigParamNesko param;
        param.setCanBaudrate(rate);
        param.setBusloadCalcTime(interval);
        param.setPortName(QStringLiteral("/dev/ttyUSB0"));
        param.setIfConType(InterfaceConTypeRS232);
        CConfigDialogNesko dialog(param, nullptr, Qt::WindowFlags());
        const QList<QComboBox *> combos = dialog.findChildren<QComboBox *>();
        QCOMPARE(combos.size(), 2);
        QComboBox *type = combos.at(0);
        QComboBox *baud = combos.at(1);
        QCOMPARE(type->count(), 2);
        QCOMPARE(type->itemText(0), QStringLiteral("USB"));
        QCOMPARE(type->itemText(1), QStringLiteral("RS232"));
        QCOMPARE(type->currentIndex(), 1);
        QStringList items;
        for (int i = 0; i < baud->count(); ++i)
            items << baud->itemText(i);
        QCOMPARE(items, (QStringList{"50", "100", "125", "250", "500", "1000"}));
        QVERIFY(baud->isEditable());
        QCOMPARE(baud->currentText(), shown);
        QCOMPARE(dialog.findChild<QSpinBox *>()->value(), spin);
        if (!typed.isEmpty())
            baud->setEditText(typed);
        dialog.show();
        QMetaObject::invokeMethod(&dialog, "accepted", Qt::QueuedConnection);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        const CConfigParamNesko out = dialog.configParam();
        QCOMPARE(out.canBaudrate(), yieldRate);
        QCOMPARE(out.busloadCalcTime(), yieldInterval);
        QCOMPARE(out.portName(), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(out.ifConType(), InterfaceConTypeRS232);
    }

    void dialogTexts()
    {
        CConfigDialogNesko dialog(CConfigParamNesko(), nullptr, Qt::WindowFlags());
        QCOMPARE(dialog.objectName(), QStringLiteral("CConfigDialogNesko"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Nesko configuration dialog"));
        QCOMPARE(dialog.size(), QSize(300, 200));
        QVERIFY(dialog.findChild<QVBoxLayout *>(QStringLiteral("dialogMainVBoxLayout")));
        QStringList labels;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            labels << label->text();
        QCOMPARE(labels, (QStringList{"Port name", "Connection type", "CAN baudrate [kbit/s]",
                                      "Busload calculation interval [ms]"}));
        QCOMPARE(dialog.findChild<QLineEdit *>()->toolTip(),
                 QStringLiteral("Port name, e.g. '/dev/cu.usbserial-00001004'"));
        QSpinBox *spin = dialog.findChild<QSpinBox *>();
        QCOMPARE(spin->minimum(), 100);
        QCOMPARE(spin->maximum(), 3000);
    }

    void interfaceDialogTakesAcceptedValues()
    {
        CInterfaceNesko ifc;
        QTimer::singleShot(0, [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *d = qobject_cast<CConfigDialogNesko *>(w)) {
                    d->findChild<QLineEdit *>()->setText(QStringLiteral("/dev/ttyACM1"));
                    d->accepted();
                }
            }
        });
        QCOMPARE(ifc.configDialog(nullptr, Qt::WindowFlags()), 0);
        QCOMPARE(ifc.configParam().portName(), QStringLiteral("/dev/ttyACM1"));
        QCOMPARE(ifc.commonInfo().port(), QStringLiteral("COM=/dev/ttyACM1"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestConfigNesko)
#include "tst_confignesko.moc"
