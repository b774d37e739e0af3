// The channel window: its page factory table, its index with the EQ sub-page and its texts.
#include "Gui/DetailsViews/CChannelDetailsWidget.h"

#include "Gui/DetailsViews/AChannelDetailsPage.h"
#include "Gui/DetailsViews/CChannelDetailsPageDiagnostics.h"
#include "Gui/DetailsViews/CChannelDetailsPageDiagnosticsNoTemp.h"
#include "Gui/DetailsViews/CChannelDetailsPageEq.h"
#include "Gui/DetailsViews/CChannelDetailsPageEqLx.h"
#include "Gui/DetailsViews/CChannelDetailsPageFrequencyGenerator.h"
#include "Gui/DetailsViews/CChannelDetailsPageGeneralKelo.h"
#include "Gui/DetailsViews/CChannelDetailsPageGeneralLxNumber.h"
#include "Gui/DetailsViews/CChannelDetailsPageGeneralLxNumberTV.h"
#include "Gui/DetailsViews/CChannelDetailsPageGeneralNumberLx.h"
#include "Gui/DetailsViews/CChannelDetailsPageGeneralNumberLxTV.h"
#include "Gui/DetailsViews/CChannelDetailsPageLevels.h"
#include "Gui/DetailsViews/CChannelDetailsPageLoadMon.h"
#include "Gui/DetailsViews/CChannelDetailsPageLoadMonKelo.h"
#include "Gui/DetailsViews/CChannelDetailsPageStavik.h"
#include "Gui/DetailsViews/CChannelDetailsPageNotAvailable.h"
#include "Gui/DetailsViews/CDetailsInfoBar.h"
#include "Gui/DetailsViews/TPageMakerTable.h"
#include "Gui/Views/RemoteView/CRemoteItemView.h"

#include "CSpeakerSetupInfo.h"
#include "Controller/AController.h"
#include "DataModel/device.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CPageInfo.h"

#include <QTabWidget>

namespace P7742::GUI::DetailsViews {

namespace channelWidgetInternal {

AChannelDetailsPage *makeChannelNotAvailable(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                             const CPageInfo &pageInfo)
{
    return new CChannelDetailsPageNotAvailable(parent, definition, pageInfo);
}

template<class Page>
AChannelDetailsPage *makeChannelPage(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                     const CPageInfo &pageInfo)
{
    return new Page(parent, definition, pageInfo);
}

// A page id and its maker per device family (Holma, Mirra/Kelo, Tovan, Pessa, Ulvo/Wendo,
// Vantor, others). A cell whose page class is not built yet is the not-available page; the
// Lx family code and the types outside the amplifier models keep it.
using ChannelPageRow = TPageMakerRow<CChannelDetailsWidget::PageMaker>;

constexpr CChannelDetailsWidget::PageMaker kNa = &makeChannelNotAvailable;
constexpr CChannelDetailsWidget::PageMaker kGeneralKelo = &makeChannelPage<CChannelDetailsPageGeneralKelo>;
constexpr CChannelDetailsWidget::PageMaker kGeneralLxNumber = &makeChannelPage<CChannelDetailsPageGeneralLxNumber>;
constexpr CChannelDetailsWidget::PageMaker kGeneralLxNumberTV = &makeChannelPage<CChannelDetailsPageGeneralLxNumberTV>;
constexpr CChannelDetailsWidget::PageMaker kGeneralNumberLx = &makeChannelPage<CChannelDetailsPageGeneralNumberLx>;
constexpr CChannelDetailsWidget::PageMaker kGeneralNumberLxTV = &makeChannelPage<CChannelDetailsPageGeneralNumberLxTV>;
constexpr CChannelDetailsWidget::PageMaker kEq = &makeChannelPage<CChannelDetailsPageEq>;
constexpr CChannelDetailsWidget::PageMaker kEqLx = &makeChannelPage<CChannelDetailsPageEqLx>;
constexpr CChannelDetailsWidget::PageMaker kLevels = &makeChannelPage<CChannelDetailsPageLevels>;
constexpr CChannelDetailsWidget::PageMaker kFreqGen = &makeChannelPage<CChannelDetailsPageFrequencyGenerator>;
constexpr CChannelDetailsWidget::PageMaker kLoadMon = &makeChannelPage<CChannelDetailsPageLoadMon>;
constexpr CChannelDetailsWidget::PageMaker kLoadMonKelo = &makeChannelPage<CChannelDetailsPageLoadMonKelo>;
constexpr CChannelDetailsWidget::PageMaker kStavik = &makeChannelPage<CChannelDetailsPageStavik>;
constexpr CChannelDetailsWidget::PageMaker kDiag = &makeChannelPage<CChannelDetailsPageDiagnostics>;
constexpr CChannelDetailsWidget::PageMaker kDiagNoTemp = &makeChannelPage<CChannelDetailsPageDiagnosticsNoTemp>;

constexpr ChannelPageRow kChannelWindowPages[] = {
    { 8, { kGeneralKelo, kGeneralKelo, kGeneralLxNumber, kGeneralLxNumber, kGeneralNumberLx, kNa, kNa } }, // General
    { 9, { kEq, kEq, kEqLx, kEqLx, kEqLx, kNa, kNa } }, // EQ
    { 10, { kLevels, kLevels, kLevels, kLevels, kLevels, kNa, kNa } },        // Levels
    { 11, { kFreqGen, kFreqGen, kFreqGen, kFreqGen, kFreqGen, kNa, kNa } }, // frequency generator
    { 12, { kLoadMonKelo, kLoadMonKelo, kLoadMon, kLoadMon, kLoadMon, kNa, kNa } }, // load monitoring
    { 13, { kStavik, kStavik, kStavik, kStavik, kStavik, kNa, kNa } }, // Stavik
    { 14, { kDiag, kDiag, kDiag, kDiagNoTemp, kDiagNoTemp, kNa, kNa } }, // Diagnostics
};

// The General page of a channel with a Tarvex setup. pageMaker takes this row, not row 8
// above, for every channel on a Tarvex setup whatever its family: the families without a
// Tarvex variant of the page (Holma, Mirra/Kelo, Vantor and the others) must repeat here the
// plain General class of their cell in row 8, or their Tarvex channels lose the page.
constexpr ChannelPageRow kChannelWindowTarvexGeneral = {
    8, { kGeneralKelo, kGeneralKelo, kGeneralLxNumberTV, kGeneralLxNumberTV, kGeneralNumberLxTV, kNa, kNa }
};

constexpr int kGeneralPageId = 8;
constexpr int kEqPageId = 9;

} // namespace channelWidgetInternal

CChannelDetailsWidget::CChannelDetailsWidget(QWidget *parent, Qt::WindowFlags flags)
    : ADetailsWidget(parent, flags)
{
}

CChannelDetailsWidget::CChannelDetailsWidget(CChannelDetailsViewDefinition *, QWidget *parent, Qt::WindowFlags flags)
    : ADetailsWidget(parent, flags)
{
}

CChannelDetailsViewDefinition *CChannelDetailsWidget::info() const
{
    return qobject_cast<CChannelDetailsViewDefinition *>(viewDefinition());
}

CChannelDetailsWidget::PageMaker CChannelDetailsWidget::pageMaker(int pageId, quorvel::CoreLib::DeviceType type,
                                                                  bool tarvexSetup)
{
    using namespace channelWidgetInternal;
    if (tarvexSetup && pageId == kChannelWindowTarvexGeneral.pageId)
        return kChannelWindowTarvexGeneral.makers[Views::detailsDeviceFamily(type)];
    return findPageMaker(kChannelWindowPages, pageId, type);
}

QString CChannelDetailsWidget::channelDescription(int channelNumber, int wayCount)
{
    QString text(QChar(64 + channelNumber));
    for (int way = 2; way <= wayCount; ++way)
        text += QLatin1Char('/') + QChar(64 + channelNumber + way - 1);
    return text;
}

QWidget *CChannelDetailsWidget::createPage(const CPageInfo &pageInfo)
{
    CChannelDetailsViewDefinition *definition = info();
    if (definition == nullptr)
        return nullptr;
    const PageMaker maker = pageMaker(pageInfo.pageId(), definition->deviceType(), definition->isTVSetup());
    AChannelDetailsPage *page = maker ? maker(this, definition, pageInfo) : nullptr;
    if (page == nullptr)
        return nullptr;
    connectPage(page);
    if (pageInfo.pageId() == channelWidgetInternal::kGeneralPageId) {
        // The LEDs exist once the page has built its items, which it does when polished.
        page->ensurePolished();
        for (int function : { AChannelDetailsPage::FI_LockMode, AChannelDetailsPage::FI_GeneralError }) {
            QStringList keys;
            if (page->uniqueId(function) != 0 && page->remoteItemFunctionKeys(page->uniqueId(function), keys))
                for (const QString &key : qAsConst(keys))
                    addMonitoredKey(key);
        }
        for (const QString &key : monitoredKeys())
            monitorItem(key, true);
    }
    return page;
}

// No EQ page class is built on the page base yet: a window's page 9 is the not-available
// page, which has no sub-pages, so the EQ sub-page is always 0 and none is passed on.
CPageIndexes CChannelDetailsWidget::currentIndex() const
{
    CPageIndexes index(0, 0);
    if (page(channelWidgetInternal::kEqPageId) != nullptr)
        index.setActivePage(ADetailsWidget::currentIndex().activePage());
    return index;
}

void CChannelDetailsWidget::setCurrentIndex(CPageIndexes index)
{
    ADetailsWidget::setCurrentIndex(index);
}

void CChannelDetailsWidget::updateInfo()
{
    const CChannelDetailsViewDefinition *definition = info();
    if (definition == nullptr) {
        setWindowTitle(QString());
        return;
    }
    const QString name = definition->channelName();
    const QString description = channelDescription(definition->channelNumber(), definition->speakerWayCount());
    QString setupName;
    Controller::AController *controller = Views::RemoteView::CRemoteItemView::installedController();
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    if (controller && controller->speakerSetupInfo(definition->speakerId(), setup))
        setupName = setup.displayNameShort();
    const QString title = name.isEmpty() ? QStringLiteral("%1 (%2)").arg(setupName, description)
                                         : QStringLiteral("%1 | %2 (%3)").arg(name, setupName, description);
    if (CDetailsInfoBar *bar = infoBar()) {
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_RemId);
        device.setDeviceId(definition->targetKey().deviceId());
        const bool found = controller && controller->getRecord(&device);
        bar->setName(name);
        bar->setTitleType(CDetailsInfoBar::TT_Channel);
        bar->setChannelDescription(description);
        bar->setSetupName(setupName);
        bar->setDeviceType(definition->deviceType());
        if (found)
            bar->setRemId(device.remId().toString());
    }
    setWindowTitle(title);
}

} // namespace P7742::GUI::DetailsViews
