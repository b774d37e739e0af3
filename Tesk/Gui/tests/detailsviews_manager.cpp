// The details window manager's cases of the details views' suite: one window per key, the
// remembered tab, refused closes, notices to a device's windows, removals and closing all for
// later, each ending with the polling the windows took given back.
#include "detailsviews_support.h"

#include "MonitoringProbe.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "DataModel/device.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "Gui/DetailsViews/ADetailsWidget.h"
#include "Gui/DetailsViews/CChannelDetailsWidget.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/DetailsViews/CDeviceDetailsWidget.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QPointer>
#include <QtTest>

#include <memory>

using namespace P7742;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using DetailsViewsCases::offerDeviceBarFunctions;
using DetailsViewsCases::offerFunctions;

namespace {

using GUI::DetailsViews::CDetailsWidgetManager;
using GUI::DetailsViews::CPageIndexes;

// The working project's devices with their fresh definitions from the device manager, the
// manager over them, and the polling the windows take, read through the probe.
struct ManagerRig
{
    explicit ManagerRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : p(driver)
    {
        offerFunctions(p);
        offerDeviceBarFunctions(p, true);
        before = counts();
    }
    ~ManagerRig() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    GUI::CChannelDetailsViewDefinition channel(quint16 device, int number, int startPage = -1)
    {
        GUI::CChannelDetailsViewDefinition definition;
        p.controller().deviceManager()->channelDetailsViewDefinition(CDeviceChannelKey(device, number), definition);
        definition.setStartPageIndex(startPage);
        return definition;
    }
    GUI::CDeviceDetailsViewDefinition device(quint16 id)
    {
        GUI::CDeviceDetailsViewDefinition definition;
        p.controller().deviceManager()->deviceDetailsViewDefinition(CDeviceKey(id), definition);
        return definition;
    }
    QString counts()
    {
        QString all;
        for (const CDevicePropertyKey &key :
             { CDevicePropertyKey(p.tovan, 0, QStringLiteral("Status_LockMode")),
               CDevicePropertyKey(p.pessa, 0, QStringLiteral("Error_GnrlErr")), p.loaded })
            all += MonitoringProbe::counts(p.controller(), key) + ' ';
        return all;
    }
    // "<open keys sorted> | <restore entries>"
    QString state() const
    {
        QStringList keys;
        for (const quorvel::CoreLib::DataTypes::CKey &key : manager->list())
            keys << key.toString();
        keys.sort();
        return keys.join(',') + " | " + QString::number(manager->restoreData().size());
    }
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ProjectFixture p;
    QString before;
    std::unique_ptr<CDetailsWidgetManager> manager = std::make_unique<CDetailsWidgetManager>();
};

} // namespace

namespace DetailsViewsCases {


void managerOpenAndReopen(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    ManagerRig rig(driver);
    CDetailsWidgetManager &m = *rig.manager;
    const CDeviceChannelKey key(rig.p.tovan, 1);
    const GUI::CChannelDetailsViewDefinition definition = rig.channel(rig.p.tovan, 1);
    QVERIFY(definition.pageInfos().size() >= 3);
    QVERIFY(!m.activate(CDevicePropertyKey(rig.p.tovan, 1, QStringLiteral("Config_Mute"))));
    QVERIFY(m.activate(key)); // a window key without window: true, nothing opened
    QVERIFY(m.list().isEmpty());

    // Appended twice: one window, not shown until the second append raises it.
    m.append(&definition, int(Qt::WindowNoState), nullptr);
    QPointer<GUI::DetailsViews::ADetailsWidget> window = m.find(key);
    QVERIFY(window);
    QVERIFY(window->isHidden());
    QVERIFY(qobject_cast<GUI::DetailsViews::CChannelDetailsWidget *>(window.data()));
    QVERIFY(window->windowFlags() & Qt::Tool);
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    m.append(&definition, int(Qt::WindowNoState), nullptr);
    QCOMPARE(rig.state(), key.toString() + " | 0");
    QCOMPARE(m.find(key), window.data());
    QVERIFY(window->isVisible());
    QVERIFY(rig.counts() != rig.before);
    QCOMPARE(m.windowState(CDeviceChannelKey(rig.p.tovan, 2)), Qt::WindowStates());

    // Closed on tab 2: it comes back on tab 2, unless the definition names a start page.
    window->setCurrentIndex(CPageIndexes(2, 0));
    QVERIFY(window->close());
    QVERIFY(m.list().isEmpty());
    QVERIFY(window); // deleted only once control is back in the event loop
    QVERIFY(window->isHidden());
    rig.settle();
    QVERIFY(!window);
    QCOMPARE(m.lastPage(key), CPageIndexes(2, 0));
    m.append(&definition, int(Qt::WindowNoState), nullptr);
    QCOMPARE(m.find(key)->currentIndex(), CPageIndexes(2, 0));
    m.remove(&definition);
    rig.settle();
    const GUI::CChannelDetailsViewDefinition startOne = rig.channel(rig.p.tovan, 1, 1);
    m.append(&startOne, int(Qt::WindowNoState), nullptr);
    QCOMPARE(m.find(key)->currentIndex(), CPageIndexes(1, 0));

    // A refused close keeps the window registered and shown; a removal takes it down anyway,
    // remembering its tab (1, its start page), and the receiver hears the key's text.
    window = m.find(key);
    m.show(key);
    QStringList asked;
    bool refuse = true;
    QObject::connect(&m, &CDetailsWidgetManager::aboutToClose, [&](const QString &id, bool &accept) {
        asked << id;
        accept = !refuse;
    });
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(m.find(key), window.data());
    m.remove(key);
    QVERIFY(!m.find(key));
    QVERIFY(window->isHidden());
    rig.settle();
    QVERIFY(!window);
    QCOMPARE(asked, QStringList({ key.toString(), key.toString() }));
    refuse = false;
    QCOMPARE(m.lastPage(key), CPageIndexes(1, 0));
    m.append(&definition, int(Qt::WindowNoState), nullptr);
    QCOMPARE(m.find(key)->currentIndex(), CPageIndexes(1, 0));
    m.remove(key);
    rig.settle();

    // A window its Qt parent took down is no longer open: the key opens a new one.
    {
        QWidget parent;
        m.append(&definition, int(Qt::WindowNoState), &parent);
        QVERIFY(m.find(key));
        QVERIFY(!m.find(key)->testAttribute(Qt::WA_QuitOnClose));
    }
    QVERIFY(m.list().isEmpty());
    m.append(&definition, int(Qt::WindowNoState), nullptr);
    QVERIFY(m.find(key));
    m.remove(key);
    rig.settle();
    QCOMPARE(rig.counts(), rig.before);
}

void managerNotices(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    ManagerRig rig(driver);
    CDetailsWidgetManager &m = *rig.manager;
    const quint16 tovan = rig.p.tovan, pessa = rig.p.pessa;
    const GUI::CDeviceDetailsViewDefinition tovanDevice = rig.device(tovan);
    const GUI::CChannelDetailsViewDefinition tovanChannel = rig.channel(tovan, 1);
    const GUI::CChannelDetailsViewDefinition pessaChannel = rig.channel(pessa, 2);
    for (const GUI::ADetailsViewDefinition *definition :
         std::initializer_list<const GUI::ADetailsViewDefinition *>{ &tovanDevice, &tovanChannel, &pessaChannel })
        m.append(definition, 0, nullptr);
    QCOMPARE(m.list().size(), 3);
    QVERIFY(qobject_cast<GUI::DetailsViews::CDeviceDetailsWidget *>(m.find(CDeviceKey(tovan))));
    // Who hears what: "<type>:<window>" with the windows named d (Tovan device), t (Tovan
    // channel 1) and p (Pessa channel 2).
    QStringList heard;
    const std::pair<const char *, quorvel::CoreLib::DataTypes::CKey> names[] = {
        { "d", CDeviceKey(tovan) }, { "t", CDeviceChannelKey(tovan, 1) }, { "p", CDeviceChannelKey(pessa, 2) }
    };
    for (const auto &[name, key] : names) {
        const QString n = QString::fromLatin1(name);
        QObject::connect(m.find(key), &GUI::DetailsViews::ADetailsWidget::dataChanged,
                         [&heard, n](DataType type, QVariant, qulonglong, QVariant) { heard << QString("%1:%2").arg(int(type)).arg(n); });
    }
    struct Row
    {
        DataType type;
        QVariant id;
        qulonglong changes;
        QString expected;
    };
    const Row rows[] = {
        { DT_Device, tovan, DataModel::CDeviceRecord::M_Status, "1:d 1:t" },
        { DT_Device, pessa, DataModel::CDeviceRecord::M_Status, "1:p" },
        { DT_DeviceProperty, CDevicePropertyKey(tovan, 1, QStringLiteral("Config_Mute")).toString(), 0x40, "4:d 4:t" },
        { DT_ProjectSettings, QVariant(), 0x2000000, "19:d 19:p 19:t" },
        { DT_Interface, tovan, 1, "" },
    };
    for (const Row &row : rows) {
        heard.clear();
        m.onDataChanged(row.type, row.id, row.changes, QVariant());
        heard.sort();
        QCOMPARE(heard.join(' '), row.expected);
    }

    // A page slot that closes windows while a notice is delivered, its own among them: the
    // closed windows hear no more, nothing is used after it is gone.
    QObject::connect(m.find(CDeviceKey(tovan)), &GUI::DetailsViews::ADetailsWidget::dataChanged,
                     [&m, &heard, pessa, tovan] {
                         m.removeDevice(CDeviceKey(pessa), false);
                         m.removeDevice(CDeviceKey(tovan), false);
                         heard << QStringLiteral("closed");
                     });
    heard.clear();
    m.onDataChanged(DT_ProjectSettings, QVariant(), 0x2000000, QVariant());
    rig.settle();
    QCOMPARE(m.list().size(), 0);
    QCOMPARE(heard.last(), QStringLiteral("closed"));
    QCOMPARE(rig.counts(), rig.before);
}

void managerRemovals(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    ManagerRig rig(driver);
    CDetailsWidgetManager &m = *rig.manager;
    const quint16 tovan = rig.p.tovan, pessa = rig.p.pessa;
    const GUI::CDeviceDetailsViewDefinition tovanDevice = rig.device(tovan);
    const GUI::CChannelDetailsViewDefinition tovanChannel = rig.channel(tovan, 1);
    const GUI::CDeviceDetailsViewDefinition pessaDevice = rig.device(pessa);
    const GUI::CChannelDetailsViewDefinition pessaChannel = rig.channel(pessa, 2);
    auto openAll = [&] {
        for (const GUI::ADetailsViewDefinition *definition : std::initializer_list<const GUI::ADetailsViewDefinition *>{
                 &tovanDevice, &tovanChannel, &pessaDevice, &pessaChannel })
            m.append(definition, 0, nullptr);
    };
    const QString tovanKeys = QStringLiteral("%1,%1/1").arg(tovan);
    const QString pessaKeys = QStringLiteral("%1,%1/2").arg(pessa);
    openAll();
    QCOMPARE(rig.state(), QStringLiteral("%1,%2 | 0").arg(tovanKeys, pessaKeys));

    // A device key is ignored by remove; the definition closes its window.
    m.remove(CDeviceKey(tovan));
    QCOMPARE(m.list().size(), 4);
    m.remove(&tovanDevice);
    QCOMPARE(rig.state(), QStringLiteral("%1/1,%2 | 0").arg(tovan).arg(pessaKeys));

    // hide and show: an empty key reaches every window, a device key only its own.
    m.append(&tovanDevice, 0, nullptr);
    m.hide(quorvel::CoreLib::DataTypes::CKey());
    m.show(CDeviceKey(pessa));
    auto shown = [&] {
        QStringList keys;
        for (const quorvel::CoreLib::DataTypes::CKey &key : m.list())
            if (m.find(key)->isVisible())
                keys << key.toString();
        keys.sort();
        return keys.join(',');
    };
    QCOMPARE(shown(), QString::number(pessa));
    m.show(quorvel::CoreLib::DataTypes::CKey());
    QCOMPARE(m.list().size(), 4);
    QCOMPARE(shown(), QStringLiteral("%1,%2").arg(tovanKeys, pessaKeys));

    // Saved for later, then the Tovan leaves the project: its windows, remembered tabs and
    // restore entries go; a flags change of a device still in the project closes nothing.
    m.find(CDeviceChannelKey(tovan, 1))->setCurrentIndex(CPageIndexes(1, 0));
    m.saveAndCloseAll();
    QCOMPARE(rig.state(), QStringLiteral(" | 4"));
    QVERIFY(m.hasLastPage(CDeviceChannelKey(tovan, 1)));
    openAll();
    m.onDataChanged(DT_Device, tovan, DataModel::CDeviceRecord::M_Flags, QVariant());
    QCOMPARE(m.list().size(), 4);
    DataModel::CDeviceRecord flags(DataModel::CDeviceRecord::M_Flags);
    flags.setDeviceId(tovan);
    QVERIFY(rig.p.controller().getRecord(&flags));
    flags.setInProject(false);
    rig.p.controller().setRecord(flags.uniqueId(), &flags);
    m.onDataChanged(DT_Device, tovan, DataModel::CDeviceRecord::M_Flags, QVariant());
    QCOMPARE(rig.state(), pessaKeys + " | 2");
    QVERIFY(!m.hasLastPage(CDeviceChannelKey(tovan, 1)));
    QVERIFY(m.hasLastPage(CDeviceChannelKey(pessa, 2)));

    // A device about to be removed likewise; other types change nothing.
    m.onDataAboutToBeRemoved(DT_DeviceChannel, QStringLiteral("%1/2").arg(pessa), QVariant());
    QCOMPARE(m.list().size(), 2);
    m.onDataAboutToBeRemoved(DT_Device, pessa, QVariant());
    QCOMPARE(rig.state(), QStringLiteral(" | 0"));
    QVERIFY(!m.hasLastPage(CDeviceChannelKey(pessa, 2)));

    // clear closes all, keeps the remembered tabs.
    m.append(&pessaChannel, 0, nullptr);
    m.clear();
    QCOMPARE(rig.state(), QStringLiteral(" | 0"));
    QVERIFY(m.hasLastPage(CDeviceChannelKey(pessa, 2)));
    rig.settle();
    QCOMPARE(rig.counts(), rig.before);
}

void managerSaveAndRestore(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    ManagerRig rig(driver);
    CDetailsWidgetManager &m = *rig.manager;
    const quint16 tovan = rig.p.tovan;
    const GUI::CDeviceDetailsViewDefinition device = rig.device(tovan);
    const GUI::CChannelDetailsViewDefinition channel = rig.channel(tovan, 2);
    m.append(&device, int(Qt::WindowNoState), nullptr);
    m.append(&channel, int(Qt::WindowMinimized), nullptr);
    m.setPosition(CDeviceKey(tovan), QPoint(120, 80));
    m.setPosition(CDeviceChannelKey(tovan, 2), QPoint(300, 40));
    m.find(CDeviceChannelKey(tovan, 2))->setCurrentIndex(CPageIndexes(2, 0));
    m.show(CDeviceKey(tovan)); // the channel window stays hidden
    QCOMPARE(m.windowState(CDeviceChannelKey(tovan, 2)), Qt::WindowStates(Qt::WindowMinimized));

    m.saveAndCloseAll();
    QCOMPARE(rig.state(), QStringLiteral(" | 2"));
    const CDetailsWidgetManager::CRestoreData &first = *m.restoreData().front();
    QVERIFY(first.key());
    QCOMPARE(first.lastActiveChannelPage(), CPageIndexes(0, 0));
    QStringList entries;
    for (const auto &entry : m.restoreData())
        entries << QString("%1 %2 %3,%4 %5")
                       .arg(entry->key()->toString())
                       .arg(int(entry->type()))
                       .arg(entry->pos().x())
                       .arg(entry->pos().y())
                       .arg(int(entry->windowState()));
    entries.sort();
    QCOMPARE(entries, QStringList({ QStringLiteral("%1 1 120,80 0").arg(tovan), QStringLiteral("%1/2 2 300,40 1").arg(tovan) }));
    rig.settle();
    QCOMPARE(rig.counts(), rig.before);

    // Without a controller nothing can be reopened: the entries stay for a later call.
    Controller::AGuiInterface *gui = CApplication::instance()->guiInterface();
    Controller::CController *controller = gui->controller();
    gui->setController(nullptr);
    m.restoreAll();
    gui->setController(controller);
    QCOMPARE(rig.state(), QStringLiteral(" | 2"));

    // Back at their places and states, shown (the hidden one too), on the remembered tab.
    m.restoreAll();
    QCOMPARE(rig.state(), QStringLiteral("%1,%1/2 | 0").arg(tovan));
    // (The offscreen platform places a minimised window itself: only the normal one's
    // position is compared.)
    QCOMPARE(m.find(CDeviceKey(tovan))->pos(), QPoint(120, 80));
    QVERIFY(m.find(CDeviceKey(tovan))->isVisible());
    QVERIFY(m.find(CDeviceChannelKey(tovan, 2))->isVisible());
    QCOMPARE(m.windowState(CDeviceChannelKey(tovan, 2)), Qt::WindowStates(Qt::WindowMinimized));
    QCOMPARE(m.find(CDeviceChannelKey(tovan, 2))->currentIndex(), CPageIndexes(2, 0));

    // An entry copies its key; only device and channel keys count as one.
    m.saveAndCloseAll();
    CDetailsWidgetManager::CRestoreData copy(*m.restoreData().front());
    QCOMPARE(copy.key()->toString(), m.restoreData().front()->key()->toString());
    copy.setKey(CDeviceChannelKey(tovan, 3));
    QCOMPARE(copy.key()->toString(), QStringLiteral("%1/3").arg(tovan));
    copy.setKey(CDevicePropertyKey(tovan, 3, QStringLiteral("Config_Mute")));
    QVERIFY(!copy.key()); // not a window key
    m.clear();
    rig.manager.reset();
    rig.settle();
    QCOMPARE(rig.counts(), rig.before);
}

} // namespace DetailsViewsCases
