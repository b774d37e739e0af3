// The channel list's count in its bar after bursts of notices: a batch of flag notices and the
// channels of an open or a close heard while the controller's progress runs say the true
// count once, at the batch's end or on the next turn of the event loop.
#include "ProjectFixture.h"
#include "TabTestSupport.h"
#include "TeskGuiTest.h"

#include "CRemoteDriver.h"
#include "Controller/CProgressHandler.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Views/Tabs/CChannelsTab.h"
#include "Gui/Views/Tabs/CChannelsTabBar.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"

#include <QLabel>

#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::Tabs::ChannelsTabs;
using DataModel::CDeviceChannelRecord;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;

namespace {

std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> channelCountsDriver;

quorvel::RemLib::RemoteDriver::CRemoteDriver *shippingDriver()
{
    if (!channelCountsDriver && QFile::exists(QStringLiteral(SHIPPING_DB)))
        channelCountsDriver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    return channelCountsDriver.get();
}

QString countText(int count)
{
    return QStringLiteral("Channels in project: %1").arg(count);
}

// The channel list on the working project, in Configuration and online, its notices pumped.
struct CountedList
{
    CountedList()
        : p(shippingDriver())
    {
        appOpMode = AOM_Edit;
        appOnlineMode = AOOM_Online;
        tab = std::make_unique<CChannelsTab>();
        pump.add(tab.get());
        pump.follow(p.gui().gui());
        pump.setInUse(true);
    }
    ~CountedList()
    {
        tab.reset();
        appOpMode = AOM_Undefined;
        appOnlineMode = AOOM_Offline;
    }
    QStringList rows() const { return tab->tableModel()->ids(); }
    QString shown() const { return tab->channelsTabBar()->countLabel()->text(); }
    // The channel's in-project flag turned in the data model alone, as a batch's rows stand
    // before the batch is told.
    void setInProjectQuietly(const QString &id, bool on)
    {
        CDeviceChannelKey key;
        key.fromString(id);
        auto *channel = const_cast<DataModel::CDeviceChannel *>(
            p.controller().currentProject()->dataSet().commonData()->deviceChannel(key));
        QVERIFY(channel);
        channel->setFlags(on ? channel->flags() | DataModel::DCF_InProject
                             : channel->flags() & ~DataModel::DeviceChannelFlags(DataModel::DCF_InProject));
    }
    Controller::AGuiInterface &gui() { return p.gui().gui(); }

    ProjectFixture p;
    TabPump pump;
    std::unique_ptr<CChannelsTab> tab;
};

} // namespace

class TestChannelCounts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(shippingDriver(), SHIPPING_DB); }
    void cleanupTestCase() { channelCountsDriver.reset(); }

    void batchOfFlagNoticesCountsAtItsEnd();
    void burstUnderProgressCountsOnTheNextTurn();
};

// Rows taken in by one batch of flag notices: the bar keeps the count from before while the
// batch's rows come (each row's count would lay the bar out again) and shows the true one when
// the batch is over; single notices count at once.
void TestChannelCounts::batchOfFlagNoticesCountsAtItsEnd()
{
    CountedList l;
    const QStringList all = l.rows();
    QVERIFY(all.size() >= 6);
    QCOMPARE(l.shown(), countText(all.size()));
    const QStringList back = { all.at(1), all.at(2), all.at(4) };
    for (const QString &id : back) {
        l.setInProjectQuietly(id, false);
        emit l.gui().dataChanged(DT_DeviceChannel, QVariant(id), CDeviceChannelRecord::M_Flags, QVariant());
    }
    QCOMPARE(l.shown(), countText(all.size() - 3));

    QStringList seenWhileInserting;
    connect(l.tab->tableModel(), &QAbstractItemModel::rowsInserted, this,
            [&] { seenWhileInserting << l.shown(); });
    QVariantList ids;
    for (const QString &id : back) {
        l.setInProjectQuietly(id, true);
        ids << QVariant(id);
    }
    emit l.gui().dataChangedList(DT_DeviceChannel, ids, CDeviceChannelRecord::M_Flags);
    QCOMPARE(seenWhileInserting,
             QStringList({ countText(all.size() - 3), countText(all.size() - 3), countText(all.size() - 3) }));
    QCOMPARE(l.shown(), countText(all.size()));
    QCOMPARE(l.rows().size(), all.size());
}

// The channels of an open (added) and of a close (about to be removed) while the progress runs:
// the count waits for the event loop's next turn and then says the true count, before the rows
// themselves join or leave at the progress's end.
void TestChannelCounts::burstUnderProgressCountsOnTheNextTurn()
{
    CountedList l;
    const QStringList all = l.rows();
    QVERIFY(all.size() >= 6);
    const QStringList back = { all.at(0), all.at(3), all.at(5) };
    for (const QString &id : back)
        emit l.gui().dataAboutToBeRemoved(DT_DeviceChannel, QVariant(id), QVariant());
    QCOMPARE(l.shown(), countText(all.size() - 3));

    Controller::CProgressHandler *progress = l.p.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (const QString &id : back)
        emit l.gui().dataAdded(DT_DeviceChannel, QVariant(id), QVariant());
    QCOMPARE(l.shown(), countText(all.size() - 3));
    QCoreApplication::processEvents();
    QCOMPARE(l.shown(), countText(all.size()));
    for (const QString &id : { all.at(1), all.at(2) })
        emit l.gui().dataAboutToBeRemoved(DT_DeviceChannel, QVariant(id), QVariant());
    QCOMPARE(l.shown(), countText(all.size()));
    QCoreApplication::processEvents();
    QCOMPARE(l.shown(), countText(all.size() - 2));
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(l.rows().size(), all.size() - 2, 2000);
    QCOMPARE(l.shown(), countText(all.size() - 2));
}

TESK_GUI_TEST_MAIN(TestChannelCounts)
#include "tst_channelcounts.moc"
