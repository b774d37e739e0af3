// The details tab's page factory: one table per page kind, a row per page id, a column per
// device family; the Tarvex-setup variants of the general channel page in a row of their own.
#include "Gui/Views/CTabWidgetDetailsPage.h"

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
#include "Gui/DetailsViews/CDetailsPageSelectionNotice.h"
#include "Gui/DetailsViews/CDeviceDetailsPageDiagnostics.h"
#include "Gui/DetailsViews/CDeviceDetailsPageDiagnosticsNoTemp.h"
#include "Gui/DetailsViews/CDeviceDetailsPageNotAvailable.h"
#include "Gui/StandIns/CDetailsPageStandIn.h"

#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "DetailsViews/CPageInfo.h"

namespace P7742::GUI::Views {

using quorvel::CoreLib::DeviceType;

namespace {

const char *const kChannelNotAvailable = "CChannelDetailsPageNotAvailable";
const char *const kDeviceNotAvailable = "CDeviceDetailsPageNotAvailable";

// A page id and its class per family (Holma, Mirra/Kelo, Tovan, Pessa, Ulvo/Wendo, Vantor,
// others); null: the not-available page of the kind.
struct PageRow
{
    int pageId;
    const char *classes[DDF_Count];
};

// Channel pages. Holma, Mirra and Kelo share a column, as do Ulvo and Wendo; Tovan and Pessa
// differ only in the diagnostics page. Vantor and the others have no channel pages.
constexpr PageRow kChannelPages[] = {
    { 8, { "CChannelDetailsPageGeneralKelo", "CChannelDetailsPageGeneralKelo", "CChannelDetailsPageGeneralLxNumber",
           "CChannelDetailsPageGeneralLxNumber", "CChannelDetailsPageGeneralNumberLx", nullptr, nullptr } },
    { 9, { "CChannelDetailsPageEq", "CChannelDetailsPageEq", "CChannelDetailsPageEqLx", "CChannelDetailsPageEqLx",
           "CChannelDetailsPageEqLx", nullptr, nullptr } },
    { 10, { "CChannelDetailsPageLevels", "CChannelDetailsPageLevels", "CChannelDetailsPageLevels",
            "CChannelDetailsPageLevels", "CChannelDetailsPageLevels", nullptr, nullptr } },
    { 11, { "CChannelDetailsPageFrequencyGenerator", "CChannelDetailsPageFrequencyGenerator",
            "CChannelDetailsPageFrequencyGenerator", "CChannelDetailsPageFrequencyGenerator",
            "CChannelDetailsPageFrequencyGenerator", nullptr, nullptr } },
    { 12, { "CChannelDetailsPageLoadMonKelo", "CChannelDetailsPageLoadMonKelo", "CChannelDetailsPageLoadMon",
            "CChannelDetailsPageLoadMon", "CChannelDetailsPageLoadMon", nullptr, nullptr } },
    { 13, { "CChannelDetailsPageStavik", "CChannelDetailsPageStavik", "CChannelDetailsPageStavik",
            "CChannelDetailsPageStavik", "CChannelDetailsPageStavik", nullptr, nullptr } },
    { 14, { "CChannelDetailsPageDiagnostics", "CChannelDetailsPageDiagnostics", "CChannelDetailsPageDiagnostics",
            "CChannelDetailsPageDiagnosticsNoTemp", "CChannelDetailsPageDiagnosticsNoTemp", nullptr, nullptr } },
};

// The general channel page of a channel with a Tarvex setup.
constexpr PageRow kChannelTarvexGeneral = {
    8, { "CChannelDetailsPageGeneralKelo", "CChannelDetailsPageGeneralKelo", "CChannelDetailsPageGeneralLxNumberTV",
         "CChannelDetailsPageGeneralLxNumberTV", "CChannelDetailsPageGeneralNumberLxTV", nullptr, nullptr }
};

constexpr PageRow kDevicePages[] = {
    { 18, { "CDeviceDetailsPageGeneral", "CDeviceDetailsPageGeneralKelo", "CDeviceDetailsPageGeneralLx",
            "CDeviceDetailsPageGeneralLxNoTemp", "CDeviceDetailsPageGeneralLxNoTemp", "CDeviceDetailsPageGeneralVantor",
            nullptr } },
    { 19, { "CDeviceDetailsPageIMHolma", "CDeviceDetailsPageIMKelo", "CDeviceDetailsPageIMLx", "CDeviceDetailsPageIMLx",
            "CDeviceDetailsPageIMxL", nullptr, nullptr } },
    { 20, { "CDeviceDetailsPageInputGain", "CDeviceDetailsPageInputGain", "CDeviceDetailsPageInputGainLx",
            "CDeviceDetailsPageInputGainLx", "CDeviceDetailsPageInputGainLx", nullptr, nullptr } },
    { 21, { "CDeviceDetailsPageFallback", "CDeviceDetailsPageFallback", "CDeviceDetailsPageFallbackLx",
            "CDeviceDetailsPageFallbackLx", "CDeviceDetailsPageFallbackLx", nullptr, nullptr } },
    { 22, { "CDeviceDetailsPageInfo", "CDeviceDetailsPageInfo", "CDeviceDetailsPageInfo", "CDeviceDetailsPageInfo",
            "CDeviceDetailsPageInfo", "CDeviceDetailsPageInfo", "CDeviceDetailsPageInfo" } },
    { 23, { "CDeviceDetailsPageDiagnostics", "CDeviceDetailsPageDiagnostics", "CDeviceDetailsPageDiagnostics",
            "CDeviceDetailsPageDiagnosticsNoTemp", "CDeviceDetailsPageDiagnosticsNoTemp", nullptr, nullptr } },
    { 24, { "CDeviceDetailsPageMCL", "CDeviceDetailsPageMCL", "CDeviceDetailsPageMCLLx", "CDeviceDetailsPageMCL",
            "CDeviceDetailsPageMCL", nullptr, nullptr } },
    { 25, { nullptr, nullptr, nullptr, nullptr, "CDeviceDetailsPageGPIOxL", nullptr, nullptr } },
    { 26, { "CDeviceDetailsPageAutoStandby", "CDeviceDetailsPageAutoStandby", "CDeviceDetailsPageAutoStandbyLx",
            "CDeviceDetailsPageAutoStandbyLx", "CDeviceDetailsPageAutoStandbyLx", nullptr, nullptr } },
    { 27, { "CDeviceDetailsPageNarvi", "CDeviceDetailsPageNarvi", "CDeviceDetailsPageNarviLx",
            "CDeviceDetailsPageNarviLx", "CDeviceDetailsPageNarviLx", nullptr, nullptr } },
};

template<std::size_t N> const PageRow *findRow(const PageRow (&rows)[N], int pageId)
{
    for (const PageRow &row : rows) {
        if (row.pageId == pageId)
            return &row;
    }
    return nullptr;
}

// The class of the row's cell, the not-available page for an empty cell; null without a row.
const char *pageClass(const PageRow *row, DetailsDeviceFamily family, const char *notAvailable)
{
    if (row == nullptr)
        return nullptr;
    const char *name = row->classes[family];
    return name ? name : notAvailable;
}

// The page classes built so far, by the name the tables give; the others are still the
// stand-in.
template<class Page>
QWidget *makeTabChannelPage(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo)
{
    return new Page(parent, definition, pageInfo);
}

struct ChannelPageClass
{
    const char *name;
    QWidget *(*make)(QWidget *, CChannelDetailsViewDefinition *, const CPageInfo &);
};

constexpr ChannelPageClass kBuiltChannelPages[] = {
    { "CChannelDetailsPageGeneralKelo", &makeTabChannelPage<DetailsViews::CChannelDetailsPageGeneralKelo> },
    { "CChannelDetailsPageGeneralLxNumber", &makeTabChannelPage<DetailsViews::CChannelDetailsPageGeneralLxNumber> },
    { "CChannelDetailsPageGeneralLxNumberTV", &makeTabChannelPage<DetailsViews::CChannelDetailsPageGeneralLxNumberTV> },
    { "CChannelDetailsPageGeneralNumberLx", &makeTabChannelPage<DetailsViews::CChannelDetailsPageGeneralNumberLx> },
    { "CChannelDetailsPageGeneralNumberLxTV", &makeTabChannelPage<DetailsViews::CChannelDetailsPageGeneralNumberLxTV> },
    { "CChannelDetailsPageEq", &makeTabChannelPage<DetailsViews::CChannelDetailsPageEq> },
    { "CChannelDetailsPageEqLx", &makeTabChannelPage<DetailsViews::CChannelDetailsPageEqLx> },
    { "CChannelDetailsPageLevels", &makeTabChannelPage<DetailsViews::CChannelDetailsPageLevels> },
    { "CChannelDetailsPageFrequencyGenerator", &makeTabChannelPage<DetailsViews::CChannelDetailsPageFrequencyGenerator> },
    { "CChannelDetailsPageLoadMon", &makeTabChannelPage<DetailsViews::CChannelDetailsPageLoadMon> },
    { "CChannelDetailsPageLoadMonKelo", &makeTabChannelPage<DetailsViews::CChannelDetailsPageLoadMonKelo> },
    { "CChannelDetailsPageStavik", &makeTabChannelPage<DetailsViews::CChannelDetailsPageStavik> },
    { "CChannelDetailsPageDiagnostics", &makeTabChannelPage<DetailsViews::CChannelDetailsPageDiagnostics> },
    { "CChannelDetailsPageDiagnosticsNoTemp", &makeTabChannelPage<DetailsViews::CChannelDetailsPageDiagnosticsNoTemp> },
};

template<class Page>
QWidget *makeTabDevicePage(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo)
{
    return new Page(parent, definition, pageInfo);
}

struct DevicePageClass
{
    const char *name;
    QWidget *(*make)(QWidget *, CDeviceDetailsViewDefinition *, const CPageInfo &);
};

constexpr DevicePageClass kBuiltDevicePages[] = {
    { "CDeviceDetailsPageDiagnostics", &makeTabDevicePage<DetailsViews::CDeviceDetailsPageDiagnostics> },
    { "CDeviceDetailsPageDiagnosticsNoTemp", &makeTabDevicePage<DetailsViews::CDeviceDetailsPageDiagnosticsNoTemp> },
};

// The row's page for a name of a built class; null for any other name.
template<class Row, std::size_t N, class Definition>
QWidget *makeBuiltPage(const Row (&rows)[N], const char *name, QWidget *parent, Definition *definition,
                       const CPageInfo &pageInfo)
{
    for (const Row &row : rows) {
        if (qstrcmp(row.name, name) == 0)
            return row.make(parent, definition, pageInfo);
    }
    return nullptr;
}


} // namespace

DetailsDeviceFamily detailsDeviceFamily(DeviceType type)
{
    switch (type) {
    case DeviceType::Holma:
        return DDF_Holma;
    case DeviceType::Mirra:
    case DeviceType::Kelo:
        return DDF_MirraKelo;
    case DeviceType::Tovan:
        return DDF_Tovan;
    case DeviceType::Pessa:
        return DDF_Pessa;
    case DeviceType::Ulvo:
    case DeviceType::Wendo:
        return DDF_UlvoWendo;
    case DeviceType::Vantor:
        return DDF_Vantor;
    default:
        return DDF_Other;
    }
}

// The notice and the not-available pages are the real classes; the other page classes are
// still the stand-in, named after the class it stands for.
QWidget *CTabWidgetDetailsPage::createPage(const CPageInfo &pageInfo, ADetailsViewDefinition *definition)
{
    if (definition == nullptr)
        return nullptr;
    const char *name = nullptr;
    switch (pageInfo.pageType()) {
    case CPageInfo::PT_Empty:
        return new DetailsViews::CDetailsPageSelectionNotice(this, definition, pageInfo);
    case CPageInfo::PT_Channel: {
        auto *channel = qobject_cast<CChannelDetailsViewDefinition *>(definition);
        if (channel == nullptr)
            return nullptr;
        const DetailsDeviceFamily family = detailsDeviceFamily(channel->deviceType());
        const bool tarvex = channel->isTVSetup() && pageInfo.pageId() == kChannelTarvexGeneral.pageId;
        const PageRow *row = tarvex ? &kChannelTarvexGeneral : findRow(kChannelPages, pageInfo.pageId());
        name = pageClass(row, family, kChannelNotAvailable);
        if (qstrcmp(name, kChannelNotAvailable) == 0)
            return new DetailsViews::CChannelDetailsPageNotAvailable(this, channel, pageInfo);
        if (QWidget *page = makeBuiltPage(kBuiltChannelPages, name, this, channel, pageInfo))
            return page;
        break;
    }
    case CPageInfo::PT_Device: {
        auto *device = qobject_cast<CDeviceDetailsViewDefinition *>(definition);
        if (device == nullptr || device->deviceType() == DeviceType::Unknown)
            return nullptr; // the tab stays blank for a device of the unknown type
        name = pageClass(findRow(kDevicePages, pageInfo.pageId()), detailsDeviceFamily(device->deviceType()),
                         kDeviceNotAvailable);
        if (qstrcmp(name, kDeviceNotAvailable) == 0)
            return new DetailsViews::CDeviceDetailsPageNotAvailable(this, device, pageInfo);
        if (QWidget *page = makeBuiltPage(kBuiltDevicePages, name, this, device, pageInfo))
            return page;
        break;
    }
    default:
        break;
    }
    return name ? DetailsViews::createDetailsPage(name, this, definition, pageInfo) : nullptr;
}

} // namespace P7742::GUI::Views
