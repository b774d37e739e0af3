// User preferences: construction values, the setters' range rules, the dedicated-address
// list, reading and writing the group "UserPreferences", the write registration and the
// measured graphics screen size.
#include "DataModel/userPreferences.h"
#include "DataModelTestEnvironment.h"
#include "MessageCapture.h"

#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QtTest>

#include <iterator>
#include <memory>

using namespace P7742::DataModel;
using Prefs = CUserPreferences;
using Addr = CDedicatedOstraAddress;
using Addresses = QList<CDedicatedOstraAddress>;

namespace {
// One preference by its settings key: a setter taking a plain number and a getter.
struct Accessor
{
    const char *key;
    void (*set)(Prefs &, qint64);
    qint64 (*get)(const Prefs &);
};

const Accessor kAccessors[] = {
    { "CanMaster", [](Prefs &p, qint64 v) { p.setCanMaster(int(v)); },
      [](const Prefs &p) {
          return qint64(p.canMaster());
      } },
    { "CanDataRate", [](Prefs &p, qint64 v) { p.setCanDataRate(int(v)); },
      [](const Prefs &p) {
          return qint64(p.canDataRate());
      } },
    { "WinkTime", [](Prefs &p, qint64 v) { p.setWinkTime(int(v)); },
      [](const Prefs &p) {
          return qint64(p.winkTime());
      } },
    { "DaysBetweenWebSearch", [](Prefs &p, qint64 v) { p.setDaysBetweenWebSearch(int(v)); },
      [](const Prefs &p) {
          return qint64(p.daysBetweenWebSearch());
      } },
    { "WebUpdateMode", [](Prefs &p, qint64 v) { p.setWebUpdateMode(Prefs::WebUpdateMode(v)); },
      [](const Prefs &p) {
          return qint64(p.webUpdateMode());
      } },
    { "AccessLevel", [](Prefs &p, qint64 v) { p.setAccessLevelSelected(Prefs::EAccessLevel(v)); },
      [](const Prefs &p) {
          return qint64(p.accessLevelSelected());
      } },
    { "StartView", [](Prefs &p, qint64 v) { p.setStartView(quint64(v)); },
      [](const Prefs &p) {
          return qint64(p.startView());
      } },
    { "GraphicsColorPalette",
      [](Prefs &p, qint64 v) { p.setGraphicsColorPalette(P7742::ColorPalette(v)); },
      [](const Prefs &p) {
          return qint64(p.graphicsColorPalette());
      } },
    { "GraphicsScreenSizeHor", [](Prefs &p, qint64 v) { p.setGraphicsScreenSizeHor(int(v)); },
      [](const Prefs &p) {
          return qint64(p.graphicsScreenSizeHor());
      } },
    { "UnitWeight", [](Prefs &p, qint64 v) { p.setUnitWeight(Prefs::UnitWeight(v)); },
      [](const Prefs &p) {
          return qint64(p.unitWeight());
      } },
    { "UnitLength", [](Prefs &p, qint64 v) { p.setUnitLength(Prefs::UnitLength(v)); },
      [](const Prefs &p) {
          return qint64(p.unitLength());
      } },
    { "UnitDelay", [](Prefs &p, qint64 v) { p.setUnitDelay(Prefs::UnitDelay(v)); },
      [](const Prefs &p) {
          return qint64(p.unitDelay());
      } },
    { "UnitTemperature",
      [](Prefs &p, qint64 v) { p.setUnitTemperature(Prefs::UnitTemperature(v)); },
      [](const Prefs &p) {
          return qint64(p.unitTemperature());
      } },
    { "StartMode", [](Prefs &p, qint64 v) { p.setStartMode(Prefs::StartMode(v)); },
      [](const Prefs &p) {
          return qint64(p.startMode());
      } },
    { "DetailView", [](Prefs &p, qint64 v) { p.setDetailView(Prefs::DetailViews(QFlag(int(v)))); },
      [](const Prefs &p) {
          return qint64(int(p.detailView()));
      } },
};

const Accessor &accessor(const QString &key)
{
    for (const Accessor &a : kAccessors)
        if (key == QLatin1String(a.key))
            return a;
    qFatal("no accessor for %s", qPrintable(key));
    return kAccessors[0];
}

QString storeFile()
{
    return QSettings().fileName();
}

// Writes keys of the group straight into the store.
void store(const QVariantMap &values)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("UserPreferences"));
    for (auto it = values.begin(); it != values.end(); ++it)
        settings.setValue(it.key(), it.value());
}

// The store read back by a second settings object on the same file.
QVariant stored(const QString &key)
{
    QSettings check(storeFile(), QSettings::IniFormat);
    return check.value(QStringLiteral("UserPreferences/") + key);
}

// Minimum height of a push button polished by the installed style: what the GUI hands in.
int polishedButtonHeight()
{
    quorvel::Gui::CPushButton button;
    button.ensurePolished();
    return button.minimumHeight();
}

// The screen size computed from the same screen and style metrics the preferences use.
QSize expectedScreenSize(int buttonHeight = polishedButtonHeight())
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QStyle *style = QApplication::style();
    // buttonHeight is also the navigation button's side.
    const int hor = (area.right() - area.left()) - 2 * buttonHeight -
        2 * style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    const int ver = (area.bottom() - area.top()) - 3 -
        style->pixelMetric(QStyle::PM_TitleBarHeight) -
        style->pixelMetric(QStyle::PixelMetric(QStyle::PM_CustomBase + 8)) - buttonHeight -
        2 * style->pixelMetric(QStyle::PM_ToolBarItemMargin) -
        2 * style->pixelMetric(QStyle::PM_ToolBarFrameWidth);
    return { hor, ver };
}
} // namespace

class TestUserPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initDataModelTestEnvironment();
        QApplication::setStyle(
            new quorvel::Gui::CQuorvelStyle(quorvel::Gui::CQuorvelStyle::CM_Night));
        // As the GUI does once its style is installed.
        Prefs::setPushButtonHeight(polishedButtonHeight());
        QVERIFY(expectedScreenSize().width() > 0 && expectedScreenSize().height() > 0);
    }

    void init()
    {
        QSettings().clear();
        m_registered = std::make_unique<Prefs>();
    }

    void cleanup()
    {
        m_registered.reset();
        Prefs::setPushButtonHeight(polishedButtonHeight());
    }

    // ---- construction and reading

    void emptyStoreGivesConstructionValues()
    {
        const Prefs fresh;
        QCOMPARE(fresh.graphicsScreenSizeHor(), 640);
        QCOMPARE(fresh.graphicsScreenSizeVer(), 480);
        Prefs read;
        read.read();
        const QSize measured = expectedScreenSize();
        QCOMPARE(read.graphicsScreenSizeHor(), measured.width());
        QCOMPARE(read.graphicsScreenSizeVer(), measured.height());
        QCOMPARE(int(read.changedMembers()), 0);
        for (const Accessor &a : kAccessors)
            if (qstrcmp(a.key, "GraphicsScreenSizeHor") != 0)
                QCOMPARE(a.get(read), a.get(fresh));
        const qint64 defaults[] = { fresh.canMaster(),
                                    fresh.canDataRate(),
                                    fresh.winkTime(),
                                    fresh.daysBetweenWebSearch(),
                                    fresh.webUpdateMode(),
                                    qint64(fresh.accessLevelSelected()),
                                    fresh.startView(),
                                    fresh.graphicsColorPalette(),
                                    qint64(fresh.unitTemperature()),
                                    fresh.startMode() };
        QCOMPARE(QList<qint64>(std::begin(defaults), std::end(defaults)),
                 (QList<qint64> { 2, 100, 3, 30, 2, 1, 1, 0, 1, 0 }));
        QVERIFY(!fresh.winkAmplifierBuzz() && !fresh.startMaximized() && !fresh.startShowMessage());
        QVERIFY(fresh.listDedicatedOstraAddr().isEmpty());
    }

    void readChecksRanges_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("wink time 400") << "WinkTime" << QVariant(400) << qint64(10);
        QTest::newRow("wink time -1") << "WinkTime" << QVariant(-1) << qint64(10);
        QTest::newRow("wink time 360") << "WinkTime" << QVariant(360) << qint64(360);
        QTest::newRow("data rate 75") << "CanDataRate" << QVariant(75) << qint64(100);
        QTest::newRow("data rate 15") << "CanDataRate" << QVariant(15) << qint64(15);
        QTest::newRow("master 3") << "CanMaster" << QVariant(3) << qint64(2);
        QTest::newRow("master 1") << "CanMaster" << QVariant(1) << qint64(1);
        QTest::newRow("start view 2") << "StartView" << QVariant(2) << qint64(1);
        QTest::newRow("start view 4") << "StartView" << QVariant(4) << qint64(4);
        QTest::newRow("start view 2^32 + 4")
            << "StartView" << QVariant(Q_UINT64_C(0x100000004)) << qint64(1);
        QTest::newRow("temperature 7") << "UnitTemperature" << QVariant(7) << qint64(1);
        QTest::newRow("delay -1") << "UnitDelay" << QVariant(-1) << qint64(0);
        QTest::newRow("start mode 4") << "StartMode" << QVariant(4) << qint64(0);
        QTest::newRow("detail view 0x7f") << "DetailView" << QVariant(0x7f) << qint64(0x3f);
        QTest::newRow("access level kept") << "AccessLevel" << QVariant(7) << qint64(7);
        QTest::newRow("palette kept") << "GraphicsColorPalette" << QVariant(1) << qint64(1);
    }

    void readChecksRanges()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(qint64, expected);
        store({ { key, value } });
        Prefs p;
        p.setWinkTime(200); // pending changes are dropped by the read
        p.read();
        QCOMPARE(accessor(key).get(p), expected);
        QCOMPARE(int(p.changedMembers()), 0);
    }

    // Web-update values and the firmware folder are the web update's own.
    void webUpdateValuesAreNotRead()
    {
        store({ { QStringLiteral("DaysBetweenWebSearch"), 5 },
                { QStringLiteral("WebUpdateMode"), 0 },
                { QStringLiteral("LocalFirmwarePath"), QStringLiteral("/fw") } });
        Prefs p;
        p.read();
        QCOMPARE(p.daysBetweenWebSearch(), 30);
        QCOMPARE(int(p.webUpdateMode()), 2);
        QVERIFY(p.localFirmwarePath().isEmpty());
    }

    void screenSizesNeedBothKeys()
    {
        const QSize measured = expectedScreenSize();
        store({ { QStringLiteral("GraphicsScreenSizeHor"), 1111 } });
        Prefs p;
        p.read();
        QCOMPARE(p.graphicsScreenSizeHor(), measured.width());
        QCOMPARE(p.graphicsScreenSizeVer(), measured.height());

        store({ { QStringLiteral("GraphicsScreenSizeHor"), 0 },
                { QStringLiteral("GraphicsScreenSizeVer"), 777 } });
        Prefs q;
        q.setGraphicsScreenSizeHor(1000);
        q.read();
        QCOMPARE(q.graphicsScreenSizeHor(), 1000); // 0 keeps the size held before
        QCOMPARE(q.graphicsScreenSizeVer(), 777);
    }

    void repeatedAddressIsReadOnce()
    {
        {
            QSettings settings;
            settings.beginGroup(QStringLiteral("UserPreferences"));
            settings.beginWriteArray(QStringLiteral("DedicatedOstraAddr"));
            const QStringList addresses { QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.3"),
                                          QStringLiteral("10.0.0.2") };
            for (int i = 0; i < addresses.size(); ++i) {
                settings.setArrayIndex(i);
                settings.setValue(QStringLiteral("Address"), addresses.at(i));
                settings.setValue(QStringLiteral("Note"), QStringLiteral("note %1").arg(i));
            }
            settings.endArray();
        }
        Prefs p;
        p.addDedicatedOstraAddr(Addr(QStringLiteral("old"), QString()));
        p.read();
        QCOMPARE(p.listDedicatedOstraAddr(),
                 (Addresses { Addr(QStringLiteral("10.0.0.2"), QStringLiteral("note 0")),
                              Addr(QStringLiteral("10.0.0.3"), QStringLiteral("note 1")) }));
        QCOMPARE(int(p.changedMembers()), 0);
    }

    // ---- setters

    void settersMarkByTheirRule_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("requested");
        QTest::addColumn<qint64>("storedValue");
        QTest::addColumn<quint32>("bit");
        // The first five rules mark a request that differs from the held value.
        QTest::newRow("data rate 30 over 100")
            << "CanDataRate" << qint64(30) << qint64(100) << 0x2u;
        QTest::newRow("data rate 100 again") << "CanDataRate" << qint64(100) << qint64(100) << 0u;
        QTest::newRow("master -1") << "CanMaster" << qint64(-1) << qint64(2) << 0x1u;
        QTest::newRow("wink 400") << "WinkTime" << qint64(400) << qint64(10) << 0x4u;
        QTest::newRow("days 366") << "DaysBetweenWebSearch" << qint64(366) << qint64(30) << 0x10u;
        QTest::newRow("web mode 3") << "WebUpdateMode" << qint64(3) << qint64(2) << 0x20u;
        // The others mark a real change only.
        QTest::newRow("weight 5 over 0") << "UnitWeight" << qint64(5) << qint64(0) << 0u;
        QTest::newRow("weight 1") << "UnitWeight" << qint64(1) << qint64(1) << 0x2000000u;
        QTest::newRow("temperature 7") << "UnitTemperature" << qint64(7) << qint64(1) << 0u;
        QTest::newRow("temperature 2")
            << "UnitTemperature" << qint64(2) << qint64(2) << 0x10000000u;
        QTest::newRow("start view 2") << "StartView" << qint64(2) << qint64(1) << 0u;
        QTest::newRow("start view 4") << "StartView" << qint64(4) << qint64(4) << 0x400u;
        QTest::newRow("start mode -1") << "StartMode" << qint64(-1) << qint64(0) << 0u;
        QTest::newRow("detail view 0x40") << "DetailView" << qint64(0x40) << qint64(0) << 0u;
        QTest::newRow("detail view 0x7f")
            << "DetailView" << qint64(0x7f) << qint64(0x3f) << 0x40000000u;
        QTest::newRow("screen width 0")
            << "GraphicsScreenSizeHor" << qint64(0) << qint64(640) << 0u;
        QTest::newRow("screen width 800")
            << "GraphicsScreenSizeHor" << qint64(800) << qint64(800) << 0x400000u;
        QTest::newRow("access level 5") << "AccessLevel" << qint64(5) << qint64(5) << 0x80u;
        QTest::newRow("palette 0 again") << "GraphicsColorPalette" << qint64(0) << qint64(0) << 0u;
    }

    void settersMarkByTheirRule()
    {
        QFETCH(QString, key);
        QFETCH(qint64, requested);
        QFETCH(qint64, storedValue);
        QFETCH(quint32, bit);
        Prefs p;
        accessor(key).set(p, requested);
        QCOMPARE(accessor(key).get(p), storedValue);
        QCOMPARE(quint32(p.changedMembers()), bit);
    }

    void plainSettersMarkChanges()
    {
        Prefs p;
        p.setWinkAmplifierBuzz(false);
        p.setStartMaximized(true);
        p.setStartShowMessage(true);
        p.setLocalFirmwarePath(QStringLiteral("/fw"));
        QCOMPARE(quint32(p.changedMembers()), 0xA40u);
    }

    void dedicatedAddresses()
    {
        const Addr a(QStringLiteral("10.0.0.1"), QStringLiteral("stage left"));
        const Addr b(QStringLiteral("10.0.0.2"), QStringLiteral("stage right"));
        Prefs p;
        QVERIFY(p.addDedicatedOstraAddr(a));
        QVERIFY(p.addDedicatedOstraAddr(b));
        QVERIFY(
            !p.addDedicatedOstraAddr(Addr(QStringLiteral("10.0.0.1"), QStringLiteral("again"))));
        QCOMPARE(quint32(p.changedMembers()), 0x1000000u);

        Prefs q(p);
        QCOMPARE(int(q.changedMembers()), 0);
        QVERIFY(
            q.changeDedicatedOstraAddr(a.address(), Addr(a.address(), QStringLiteral("new note"))));
        QCOMPARE(q.listDedicatedOstraAddr(),
                 (Addresses { Addr(a.address(), QStringLiteral("new note")), b }));
        QCOMPARE(quint32(q.changedMembers()), 0x1000000u);

        MessageCapture log;
        QVERIFY(
            !q.changeDedicatedOstraAddr(a.address(), Addr(b.address(), QStringLiteral("clash"))));
        QCOMPARE(
            log.count(
                QtWarningMsg,
                "CUserPreferences::changeDedicatedOstraAddr: new IP %s already exists in list!",
                { b.address() }),
            1);
        QVERIFY(!q.changeDedicatedOstraAddr(QStringLiteral("10.9.9.9"), a));
        QCOMPARE(log.count(QtWarningMsg,
                           "CUserPreferences::changeDedicatedOstraAddr: IP %s not found in list!",
                           { QStringLiteral("10.9.9.9") }),
                 1);
        QCOMPARE(q.listDedicatedOstraAddr(),
                 (Addresses { Addr(a.address(), QStringLiteral("new note")), b }));

        // A new address takes the entry's place.
        QVERIFY(
            q.changeDedicatedOstraAddr(b.address(), Addr(QStringLiteral("10.0.0.3"), QString())));
        QCOMPARE(q.listDedicatedOstraAddr().at(1).address(), QStringLiteral("10.0.0.3"));

        Prefs r;
        QVERIFY(!r.removeDedicatedOstraAddr(a.address()));
        QCOMPARE(int(r.changedMembers()), 0);
        r.setDedicatedOstraAddrList({});
        QCOMPARE(quint32(r.changedMembers()), 0x1000000u); // marked even when the same
        QVERIFY(p.removeDedicatedOstraAddr(a.address()));
        QCOMPARE(p.listDedicatedOstraAddr(), Addresses { b });
        Prefs s;
        s.clearDedicatedOstraAddrList();
        QCOMPARE(quint32(s.changedMembers()), 0x1000000u);
    }

    void assignmentKeepsTheTargetsMask()
    {
        Prefs source;
        source.setWinkTime(20);
        source.addDedicatedOstraAddr(Addr(QStringLiteral("10.0.0.1"), QString()));
        Prefs target;
        target.setCanMaster(1);
        target = source;
        QCOMPARE(target.winkTime(), 20);
        QCOMPARE(target.listDedicatedOstraAddr(), source.listDedicatedOstraAddr());
        QCOMPARE(quint32(target.changedMembers()), 0x1u);
        QCOMPARE(target.canMaster(), 2);
    }

    // ---- writing

    void writeStoresTheGroup()
    {
        Prefs &p = *m_registered;
        p.setCanMaster(1);
        p.setCanDataRate(50);
        p.setWinkTime(12);
        p.setStartView(4);
        p.setDetailView(Prefs::DetailViews(QFlag(0x5)));
        p.setDaysBetweenWebSearch(7);
        p.setLocalFirmwarePath(QStringLiteral("/fw"));
        p.setDedicatedOstraAddrList({ Addr(QStringLiteral("a"), QStringLiteral("1")),
                                      Addr(QStringLiteral("b"), QString()),
                                      Addr(QStringLiteral("c"), QString()) });
        p.write();
        QCOMPARE(int(p.changedMembers()), 0);
        QCOMPARE(stored(QStringLiteral("CanMaster")).toInt(), 1);
        QCOMPARE(stored(QStringLiteral("CanDataRate")).toInt(), 50);
        QCOMPARE(stored(QStringLiteral("WinkTime")).toInt(), 12);
        QCOMPARE(stored(QStringLiteral("StartView")).toULongLong(), 4ull);
        QCOMPARE(stored(QStringLiteral("DetailView")).toInt(), 5);
        QCOMPARE(stored(QStringLiteral("DedicatedOstraAddr/size")).toInt(), 3);
        QCOMPARE(stored(QStringLiteral("DedicatedOstraAddr/1/Address")).toString(),
                 QStringLiteral("a"));
        QCOMPARE(stored(QStringLiteral("DedicatedOstraAddr/1/Note")).toString(),
                 QStringLiteral("1"));
        QVERIFY(!stored(QStringLiteral("DaysBetweenWebSearch")).isValid());
        QVERIFY(!stored(QStringLiteral("LocalFirmwarePath")).isValid());

        // A shorter list leaves no element of the longer one behind.
        p.removeDedicatedOstraAddr(QStringLiteral("c"));
        p.write();
        QCOMPARE(stored(QStringLiteral("DedicatedOstraAddr/size")).toInt(), 2);
        QVERIFY(!stored(QStringLiteral("DedicatedOstraAddr/3/Address")).isValid());

        Prefs back;
        back.read();
        QCOMPARE(back.canMaster(), 1);
        QCOMPARE(back.startView(), VT_ServiceView);
        QCOMPARE(back.listDedicatedOstraAddr(), p.listDedicatedOstraAddr());
    }

    void copiesMayNotWrite()
    {
        m_registered->setWinkTime(9);
        m_registered->write();
        QFile file(storeFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        Prefs copy(*m_registered);
        Prefs another; // a second default instance does not register either
        copy.setWinkTime(20);
        another.setWinkTime(30);
        MessageCapture log;
        copy.write();
        another.write();
        QCOMPARE(log.count(QtCriticalMsg,
                           "CUserPreferences::write() is currently protected! Writing is aborted."),
                 2);
        QCOMPARE(quint32(copy.changedMembers()), 0x4u);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void registeredWritesWhenDestroyed()
    {
        m_registered->setCanDataRate(15);
        m_registered.reset(); // writes, then frees the registration
        QCOMPARE(stored(QStringLiteral("CanDataRate")).toInt(), 15);

        m_registered = std::make_unique<Prefs>();
        m_registered->setCanDataRate(50);
        MessageCapture log;
        m_registered->write();
        QCOMPARE(log.messages().size(), 0);
        QCOMPARE(stored(QStringLiteral("CanDataRate")).toInt(), 50);
    }

    // The push-button height enters both sizes: the one the GUI hands in, else the style's
    // minimum of 24.
    void measuredScreenSize_data()
    {
        QTest::addColumn<int>("handedIn");
        QTest::addColumn<int>("buttonHeight");
        QTest::newRow("polished button") << polishedButtonHeight() << polishedButtonHeight();
        QTest::newRow("larger button") << 40 << 40;
        QTest::newRow("none handed in") << -1 << 24;
    }

    void measuredScreenSize()
    {
        QFETCH(int, handedIn);
        QFETCH(int, buttonHeight);
        Prefs::setPushButtonHeight(handedIn);
        Prefs p;
        p.resetGraphicsScreenSize();
        const QSize measured = expectedScreenSize(buttonHeight);
        QCOMPARE(QSize(p.graphicsScreenSizeHor(), p.graphicsScreenSizeVer()), measured);
        QCOMPARE(quint32(p.changedMembers()), measured == QSize(640, 480) ? 0u : 0xC00000u);
    }

private:
    std::unique_ptr<Prefs> m_registered;
};

QTEST_MAIN(TestUserPreferences)
#include "tst_userpreferences.moc"
