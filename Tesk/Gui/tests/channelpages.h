#pragma once
// The channel pages' suite: its fixtures (pages on the working project's devices of the
// shipping driver) and the test class, whose cases live in tst_channelpages.cpp (General
// pages and the windows' tables) and channelpages_pages.cpp (the other pages, the name check).


#include "ChannelPageFunctions.h"
#include "FakeRemoteModule.h"
#include "MonitoringProbe.h"
#include "ProjectFixture.h"
#include "TeskGuiTest.h"

#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemoteManager.h"
#include "CControlFunctionInfo.h"
#include "CSpeakerSetupInfo.h"
#include "Graphics/Items/graphicsDisplay.h"
#include "dataTypes/CDeviceKey.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/group.h"
#include "DataModel/remoteControl.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/projectSettings.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "DetailsViews/CPageInfo.h"
#include "Graphics/Items/graphicsLed.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Gui/DetailsViews/CChannelDetailsPageDiagnostics.h"
#include "Gui/DetailsViews/CChannelDetailsPageDiagnosticsNoTemp.h"
#include "Gui/DetailsViews/CChannelDetailsPageEq.h"
#include "Gui/DetailsViews/CChannelDetailsPageEqLx.h"
#include "Gui/DetailsViews/CChannelDetailsPageFrequencyGenerator.h"
#include "Graphics/Items/graphicsEq16BandCurveSelection.h"
#include "Graphics/Items/graphicsEq4Band.h"
#include "Graphics/Items/graphicsEq64BandOverview.h"
#include "Graphics/Items/graphicsEqControl.h"
#include "Controller/CAppCommandManager.h"
#include "remoteControl/ARemoteControl.h"
#include "remoteControl/CRemoteActionData.h"
#include "Gui/DetailsViews/CDeviceDetailsPageDiagnostics.h"
#include "Gui/DetailsViews/CDeviceDetailsPageDiagnosticsNoTemp.h"
#include "Gui/DetailsViews/CDeviceDetailsWidget.h"
#include "Gui/DetailsViews/CChannelDetailsPageGeneralKelo.h"
#include "Gui/DetailsViews/CChannelDetailsPageGeneralLxNumber.h"
#include "Gui/DetailsViews/CChannelDetailsPageGeneralLxNumberTV.h"
#include "Gui/DetailsViews/CChannelDetailsPageGeneralNumberLx.h"
#include "Gui/DetailsViews/CChannelDetailsPageLevels.h"
#include "Gui/DetailsViews/CChannelDetailsPageLoadMon.h"
#include "Gui/DetailsViews/CChannelDetailsPageLoadMonKelo.h"
#include "dataTypes/CSpeakerClass.h"
#include "Gui/DetailsViews/CChannelDetailsPageStavik.h"
#include "Gui/DetailsViews/CChannelDetailsWidget.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "CRemoteDriver.h"
#include "Controller/CRemLib.h"
#include "driverCache/CDriverCache.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CTemperature.h"
#include "dataTypes/DeviceType.h"

#include <QGraphicsLineItem>
#include <QGraphicsLinearLayout>
#include <QTabWidget>
#include <QTranslator>
#include <QSet>
#include <QGraphicsSimpleTextItem>
#include <QTextDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>
#include <memory>

using namespace P7742;
using GUI::CPageInfo;
using GUI::DetailsViews::AChannelDetailsPage;
using GUI::DetailsViews::AChannelDetailsPageGeneral;
using GUI::DetailsViews::AChannelDetailsPageGeneralLx;
using GUI::DetailsViews::CChannelDetailsPageGeneralKelo;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using TextItem = quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem;
using quorvel::Gui::RemoteControlType;

namespace channelPagesSupport {

inline constexpr DeviceRig::Model kKelo { quorvel::CoreLib::DeviceType::Kelo, 0xA7000106u };
// Loudspeaker setups of the shipping driver for the Kelo: filter 1 "LoCut", filter 3 "Boost".
inline constexpr quint16 kKeloLoCutSetup = 7;
inline constexpr quint16 kKeloBoostSetup = 25;

// The modules support the filters as the driver's setups define them (the "---" slots not).
inline void supportFilters(ProjectFixture &p, quint16 setup)
{
    const bool loCut = setup == kKeloLoCutSetup;
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(p.gui().base().can),
                                      static_cast<FakeRemoteModule *>(p.gui().base().oca) }) {
        module->answers.insert(QStringLiteral("isDevicePropertySupported.Config_Filter1"), loCut);
        module->answers.insert(QStringLiteral("isDevicePropertySupported.Config_Filter2"), false);
        module->answers.insert(QStringLiteral("isDevicePropertySupported.Config_Filter3"), !loCut);
    }
}

// The remote library offers a control function for every property the pages bind.
inline void offerFunctions(ProjectFixture &p, const QStringList &leftOut = {})
{
    offerChannelPageFunctions(p, leftOut);
}

inline CPageInfo generalPageInfo(const CDeviceChannelKey &channel)
{
    CPageInfo info(CPageInfo::PT_Channel);
    info.setPageId(GUI::ChannelDetailsViewPageID(8));
    info.setTargetKey(channel);
    return info;
}

class GeneralPage : public CChannelDetailsPageGeneralKelo
{
public:
    using CChannelDetailsPageGeneralKelo::CChannelDetailsPageGeneralKelo;
    CControlData *item(int function) const { return slotItem(function); }
    int itemCount() const { return remoteScene()->itemList().size(); }
};

// A Kelo's channel 1 on a setup, its definition from the device management, and its General
// page (built on polish).
struct KeloGeneral
{
    explicit KeloGeneral(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, quint16 setup = kKeloLoCutSetup,
                         const QStringList &leftOut = {})
        : p(driver)
    {
        offerFunctions(p, leftOut);
        supportFilters(p, setup);
        kelo = p.addDevice(kKelo, 1, 9, true);
        channel = CDeviceChannelKey(kelo, 1);
        p.setSpeakerSetup(channel, setup);
        p.controller().deviceManager()->channelDetailsViewDefinition(channel, definition);
        page = std::make_unique<GeneralPage>(nullptr, &definition, generalPageInfo(channel));
        page->ensurePolished();
    }
    // The layout entries of a bar, each named: "text:<text>" (".." when invisible), or the
    // item's Function id in its slot table.
    QStringList barEntries(const GUI::DetailsViews::CDetailsControlBar *bar) const
    {
        QStringList names;
        auto *layout = bar ? dynamic_cast<QGraphicsLinearLayout *>(bar->layout()) : nullptr;
        for (int i = 0; layout && i < layout->count(); ++i) {
            QGraphicsLayoutItem *entry = layout->itemAt(i);
            if (auto *text = dynamic_cast<TextItem *>(entry)) {
                names << QStringLiteral("text:") + (text->brush().style() == Qt::NoBrush ? QStringLiteral("..") : text->text());
                continue;
            }
            QString name = QStringLiteral("?");
            for (int function = 0; function < page->slotCount(); ++function) {
                GUI::DetailsViews::ADetailsPage::CControlData *item = page->item(function);
                if (item && dynamic_cast<QGraphicsLayoutItem *>(item->graphicsItem()) == entry)
                    name = QString::number(function);
            }
            names << name;
        }
        return names;
    }
    ProjectFixture p;
    quint16 kelo = 0;
    CDeviceChannelKey channel;
    GUI::CChannelDetailsViewDefinition definition;
    std::unique_ptr<GeneralPage> page;
};

// Writes a property value into the project as a device report would.
inline void storeValue(ProjectFixture &p, const CDevicePropertyKey &key, const QVariant &value)
{
    Controller::AController &c = p.controller();
    DataModel::CProjectDataSet &set = c.currentProject()->dataSet();
    DataModel::CDevicePropertyRecord current(DataModel::CDevicePropertyRecord::M_Value);
    current.setKey(key);
    DataModel::CDevicePropertyRecord record;
    record.setKey(key);
    if (!c.getRecord(&current)) {
        c.initializeDeviceProperty(record, true);
        set.addDeviceProperty(&record);
    }
    record.setValue(value);
    set.setRecord(key.toString(), &record, nullptr, nullptr);
}

template<class Page>
class LxPage : public Page
{
public:
    using Page::Page;
    using CControlData = typename Page::CControlData;
    CControlData *item(int function) const { return this->slotItem(function); }
};

// A General page of the amplifier family on a channel of the working project.
template<class Page>
struct LxGeneral
{
    LxGeneral(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, quint16 ProjectFixture::*device, int channelNumber,
              quint16 setup, bool fallback = true)
        : p(driver)
    {
        offerFunctions(p);
        for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(p.gui().base().can),
                                          static_cast<FakeRemoteModule *>(p.gui().base().oca) }) {
            module->answers.insert(QStringLiteral("isDevicePropertySupported.Status_InputFallbackActive"), fallback);
            // Filter 2 only: the others are unused slots of the family's setups.
            module->answers.insert(QStringLiteral("isDevicePropertySupported.Config_Filter1"), false);
            module->answers.insert(QStringLiteral("isDevicePropertySupported.Config_Filter3"), false);
        }
        id = p.*device;
        channel = CDeviceChannelKey(id, channelNumber);
        p.setSpeakerSetup(channel, setup);
        p.controller().deviceManager()->channelDetailsViewDefinition(channel, definition);
        page = std::make_unique<LxPage<Page>>(nullptr, &definition, generalPageInfo(channel));
        page->ensurePolished();
    }
    CDevicePropertyKey deviceKey(const QString &name, quint16 record = 0) const
    {
        return CDevicePropertyKey(id, 0, name, record);
    }
    // Stores the value and tells the page, as the controller's notice does.
    void report(const CDevicePropertyKey &key, const QVariant &value,
                qulonglong members = DataModel::CDevicePropertyRecord::M_Value)
    {
        storeValue(p, key, value);
        page->onDevicePropertyChanged(key.toString(), members);
    }
    QString toolTip(int function) const
    {
        auto *item = page->item(function);
        return item && item->graphicsItem() ? item->graphicsItem()->toolTip() : QStringLiteral("<none>");
    }
    ProjectFixture p;
    quint16 id = 0;
    CDeviceChannelKey channel;
    GUI::CChannelDetailsViewDefinition definition;
    std::unique_ptr<LxPage<Page>> page;
};

template<class Page>
class Exposed : public Page
{
public:
    using Page::Page;
    using CControlData = typename Page::CControlData;
    CControlData *item(int function) const { return this->findItem(this->uniqueId(function)); }
    int itemCount() const { return this->remoteScene()->itemList().size(); }
};

// A page of the class on a Kelo's channel 1, not built yet.
template<class Page>
struct KeloPage
{
    KeloPage(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int pageId, const QStringList &leftOut = {})
        : p(driver)
    {
        offerFunctions(p, leftOut);
        supportFilters(p, kKeloLoCutSetup);
        kelo = p.addDevice(kKelo, 1, 9, true);
        channel = CDeviceChannelKey(kelo, 1);
        p.setSpeakerSetup(channel, kKeloLoCutSetup);
        p.controller().deviceManager()->channelDetailsViewDefinition(channel, definition);
        CPageInfo info = generalPageInfo(channel);
        info.setPageId(GUI::ChannelDetailsViewPageID(pageId));
        page = std::make_unique<Exposed<Page>>(nullptr, &definition, info);
    }
    ProjectFixture p;
    quint16 kelo = 0;
    CDeviceChannelKey channel;
    GUI::CChannelDetailsViewDefinition definition;
    std::unique_ptr<Exposed<Page>> page;
};

// A page of the class on a channel of the working project's Tovan, with its definition from
// the device management (ok), built when the class builds in its constructor.
template<class Page>
struct TovanPage
{
    TovanPage(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int channel, int pageId)
        : p(driver)
    {
        offerFunctions(p);
        key = CDeviceChannelKey(p.tovan, channel);
        ok = p.controller().deviceManager()->channelDetailsViewDefinition(key, definition);
        info = generalPageInfo(key);
        info.setPageId(GUI::ChannelDetailsViewPageID(pageId));
        page = std::make_unique<Exposed<Page>>(nullptr, &definition, info);
    }
    ProjectFixture p;
    CDeviceChannelKey key;
    GUI::CChannelDetailsViewDefinition definition;
    CPageInfo info;
    bool ok = false;
    std::unique_ptr<Exposed<Page>> page;
};

// The suite's driver on a copy of the shipping database changed by the statements (one
// driver per process: reopening refills its cache), back on its own database when it goes.
class DriverOnCopy
{
public:
    DriverOnCopy(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, const QStringList &statements)
        : m_driver(driver)
        , m_own(driver->databasePath())
    {
        const QString copy = m_dir.filePath(QStringLiteral("qvRemLib.db3"));
        if (!m_dir.isValid() || !QFile::copy(QStringLiteral(SHIPPING_DB), copy))
            return;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("driverCopy"));
            db.setDatabaseName(copy);
            bool done = db.open();
            for (const QString &statement : statements) {
                QSqlQuery query(db);
                done = done && query.exec(statement);
            }
            db.close();
            m_ok = done;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("driverCopy"));
        m_ok = m_ok && driver->driverSetPath(copy) == quorvel::RemLib::RemoteDriver::RemNoError;
    }
    ~DriverOnCopy() { m_driver->driverSetPath(m_own); }
    DriverOnCopy(const DriverOnCopy &) = delete;
    DriverOnCopy &operator=(const DriverOnCopy &) = delete;
    bool ok() const { return m_ok; }

private:
    quorvel::RemLib::RemoteDriver::CRemoteDriver *m_driver;
    QString m_own;
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// A font of the application's family whose metrics are the given height; the page font when none.
inline QFont fontOfHeight(const QFont &base, int height)
{
    for (int pixels = 6; pixels < 60; ++pixels) {
        QFont font(base);
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() == height)
            return font;
    }
    return base;
}

// Translates every text, to show which texts are left untranslated.
class EverythingTranslator : public QTranslator
{
public:
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return QStringLiteral("~") + QString::fromUtf8(sourceText);
    }
    bool isEmpty() const override { return false; }
};

inline QString rectText(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline QString planText(const QVector<AChannelDetailsPageGeneral::FilterBarStep> &plan)
{
    QStringList parts;
    for (const auto &step : plan) {
        switch (step.kind) {
        case AChannelDetailsPageGeneral::FilterBarStep::Caption:
            parts << QStringLiteral("caption:") + step.text;
            break;
        case AChannelDetailsPageGeneral::FilterBarStep::Item:
            parts << QStringLiteral("F%1/%2%3%4%5")
                         .arg(step.filter)
                         .arg(step.width)
                         .arg(step.clearLabel ? QStringLiteral("-") : QString())
                         .arg(step.alignment & Qt::AlignRight ? QStringLiteral("R") : QString())
                         .arg(step.stretch == 0 ? QStringLiteral("~") : QString());
            break;
        case AChannelDetailsPageGeneral::FilterBarStep::Stretch:
            parts << QStringLiteral("stretch");
            break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace channelPagesSupport

using namespace channelPagesSupport;

Q_DECLARE_METATYPE(QVector<AChannelDetailsPageGeneral::FilterEntry>)

class TestChannelPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(QStringLiteral(SHIPPING_DB)));
        m_driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    }

    // General page
    void generalContentRects_data();
    void generalContentRects();
    void generalFilterBarPlan_data();
    void generalFilterBarPlan();
    void generalBuild();
    void generalFilterBarOnPage();
    void generalLayoutOnPage();
    void generalMissingItems();
    void generalSpeakerSetupRebuild();
    void generalUnits();
    void generalWindowPage();
    void generalControlsWrite();

    // The channel window's index with the EQ view
    void windowEqIndex();

    // General page of the amplifier family
    void lxGridPlaces_data();
    void lxGridPlaces();
    void lxFallbackDisplay_data();
    void lxFallbackDisplay();
    void lxBuild();
    void lxNoFallback();
    void lxModes();
    void lxInputModes_data();
    void lxInputModes();
    void lxStreamNames();
    void lxTarvex();

    // Levels and frequency generator
    void levelsPlaces_data();
    void levelsPlaces();
    void levelsPage();
    void frequencyGeneratorPlaces_data();
    void frequencyGeneratorPlaces();
    void frequencyGeneratorPage();

    // Stavik
    void stavikAwg_data();
    void stavikAwg();
    void stavikPlaces();
    void stavikSupport_data();
    void stavikSupport();
    void stavikPage();
    void stavikRebuild();

    // EQ
    void eqRules();
    void eqSinglePage();
    void eqFamilyPage();
    void eqFamilyActions();
    void eqOverviewCopyRefused();
    void eqWaiting();
    void eqGroupConflict();

    // Load monitoring
    void loadMonWays();
    void loadMonRowFunctions();
    void loadMonPercent_data();
    void loadMonPercent();
    void loadMonTable();
    void loadMonPage();
    void loadMonKeloPage();
    void loadMonFourWays();

    // Diagnostics
    void diagnosticsTables();
    void diagnosticsGrid();
    void diagnosticsDevicePage();
    void diagnosticsChannelPage_data();
    void diagnosticsChannelPage();

    // Every name a page binds, against the driver and the required-names list.
    void nameCheck();

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
};
