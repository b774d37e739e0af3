// The device window: its page factory table and its texts.
#include "Gui/DetailsViews/CDeviceDetailsWidget.h"

#include "Gui/DetailsViews/ADeviceDetailsPage.h"
#include "Gui/DetailsViews/CDetailsInfoBar.h"
#include "Gui/DetailsViews/CDeviceDetailsPageDiagnostics.h"
#include "Gui/DetailsViews/CDeviceDetailsPageDiagnosticsNoTemp.h"
#include "Gui/DetailsViews/CDeviceDetailsPageGeneral.h"
#include "Gui/DetailsViews/CDeviceDetailsPageGeneralKelo.h"
#include "Gui/DetailsViews/CDeviceDetailsPageGeneralLx.h"
#include "Gui/DetailsViews/CDeviceDetailsPageGeneralLxNoTemp.h"
#include "Gui/DetailsViews/CDeviceDetailsPageGeneralVantor.h"
#include "Gui/DetailsViews/CDeviceDetailsPageAutoStandby.h"
#include "Gui/DetailsViews/CDeviceDetailsPageAutoStandbyLx.h"
#include "Gui/DetailsViews/CDeviceDetailsPageFallback.h"
#include "Gui/DetailsViews/CDeviceDetailsPageFallbackLx.h"
#include "Gui/DetailsViews/CDeviceDetailsPageGPIOxL.h"
#include "Gui/DetailsViews/CDeviceDetailsPageIMHolma.h"
#include "Gui/DetailsViews/CDeviceDetailsPageIMKelo.h"
#include "Gui/DetailsViews/CDeviceDetailsPageIMLx.h"
#include "Gui/DetailsViews/CDeviceDetailsPageIMxL.h"
#include "Gui/DetailsViews/CDeviceDetailsPageInfo.h"
#include "Gui/DetailsViews/CDeviceDetailsPageInputGain.h"
#include "Gui/DetailsViews/CDeviceDetailsPageInputGainLx.h"
#include "Gui/DetailsViews/CDeviceDetailsPageMCL.h"
#include "Gui/DetailsViews/CDeviceDetailsPageMCLLx.h"
#include "Gui/DetailsViews/CDeviceDetailsPageNarvi.h"
#include "Gui/DetailsViews/CDeviceDetailsPageNarviLx.h"
#include "Gui/DetailsViews/CDeviceDetailsPageNotAvailable.h"
#include "Gui/DetailsViews/TPageMakerTable.h"
#include "Gui/Views/RemoteView/CRemoteItemView.h"

#include "Controller/AController.h"
#include "DataModel/device.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "DetailsViews/CPageInfo.h"
#include "dataTypes/DeviceType.h"

namespace P7742::GUI::DetailsViews {

namespace deviceWidgetInternal {

ADeviceDetailsPage *makeDeviceNotAvailable(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                           const CPageInfo &pageInfo)
{
    return new CDeviceDetailsPageNotAvailable(parent, definition, pageInfo);
}

template<class Page>
ADeviceDetailsPage *makeDevicePage(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo)
{
    return new Page(parent, definition, pageInfo);
}

// A page id and its maker per device family (Holma, Mirra/Kelo, Tovan, Pessa, Ulvo/Wendo,
// Vantor, others). On the type index (type - Holma) the Lx page classes go to Tovan, Pessa,
// Ulvo and Wendo (mask 0xE8), the feature-notice classes to Holma, Mirra and Kelo (0x07),
// the mains current limiter's notice class to 0xE7 with its Lx class for Tovan alone; the
// GPIO page exists on Ulvo and Wendo only; the Info page on every type. Cells without their
// page class yet give the not-available page; the Lx family code and the types outside the
// amplifier models keep it.
using DevicePageRow = TPageMakerRow<CDeviceDetailsWidget::PageMaker>;

constexpr CDeviceDetailsWidget::PageMaker kNotAvail = &makeDeviceNotAvailable;
constexpr CDeviceDetailsWidget::PageMaker kDiag = &makeDevicePage<CDeviceDetailsPageDiagnostics>;
constexpr CDeviceDetailsWidget::PageMaker kDiagNoTemp = &makeDevicePage<CDeviceDetailsPageDiagnosticsNoTemp>;
constexpr CDeviceDetailsWidget::PageMaker kGeneral = &makeDevicePage<CDeviceDetailsPageGeneral>;
constexpr CDeviceDetailsWidget::PageMaker kGeneralKelo = &makeDevicePage<CDeviceDetailsPageGeneralKelo>;
constexpr CDeviceDetailsWidget::PageMaker kGeneralLx = &makeDevicePage<CDeviceDetailsPageGeneralLx>;
constexpr CDeviceDetailsWidget::PageMaker kGeneralLxNoTemp = &makeDevicePage<CDeviceDetailsPageGeneralLxNoTemp>;
constexpr CDeviceDetailsWidget::PageMaker kGeneralVantor = &makeDevicePage<CDeviceDetailsPageGeneralVantor>;
constexpr CDeviceDetailsWidget::PageMaker kInfo = &makeDevicePage<CDeviceDetailsPageInfo>;
constexpr CDeviceDetailsWidget::PageMaker kMcl = &makeDevicePage<CDeviceDetailsPageMCL>;
constexpr CDeviceDetailsWidget::PageMaker kMclLx = &makeDevicePage<CDeviceDetailsPageMCLLx>;
constexpr CDeviceDetailsWidget::PageMaker kGain = &makeDevicePage<CDeviceDetailsPageInputGain>;
constexpr CDeviceDetailsWidget::PageMaker kGainLx = &makeDevicePage<CDeviceDetailsPageInputGainLx>;
constexpr CDeviceDetailsWidget::PageMaker kFallback = &makeDevicePage<CDeviceDetailsPageFallback>;
constexpr CDeviceDetailsWidget::PageMaker kFallbackLx = &makeDevicePage<CDeviceDetailsPageFallbackLx>;
constexpr CDeviceDetailsWidget::PageMaker kStandby = &makeDevicePage<CDeviceDetailsPageAutoStandby>;
constexpr CDeviceDetailsWidget::PageMaker kStandbyLx = &makeDevicePage<CDeviceDetailsPageAutoStandbyLx>;
constexpr CDeviceDetailsWidget::PageMaker kNarvi = &makeDevicePage<CDeviceDetailsPageNarvi>;
constexpr CDeviceDetailsWidget::PageMaker kNarviLx = &makeDevicePage<CDeviceDetailsPageNarviLx>;
constexpr CDeviceDetailsWidget::PageMaker kGpio = &makeDevicePage<CDeviceDetailsPageGPIOxL>;
constexpr CDeviceDetailsWidget::PageMaker kImHolma = &makeDevicePage<CDeviceDetailsPageIMHolma>;
constexpr CDeviceDetailsWidget::PageMaker kImKelo = &makeDevicePage<CDeviceDetailsPageIMKelo>;
constexpr CDeviceDetailsWidget::PageMaker kImLx = &makeDevicePage<CDeviceDetailsPageIMLx>;
constexpr CDeviceDetailsWidget::PageMaker kImxL = &makeDevicePage<CDeviceDetailsPageIMxL>;

constexpr DevicePageRow kDeviceWindowPages[] = {
    { 18, { kGeneral, kGeneralKelo, kGeneralLx, kGeneralLxNoTemp, kGeneralLxNoTemp, kGeneralVantor, kNotAvail } }, // General
    { 19, { kImHolma, kImKelo, kImLx, kImLx, kImxL, kNotAvail, kNotAvail } }, // Input monitoring
    { 20, { kGain, kGain, kGainLx, kGainLx, kGainLx, kNotAvail, kNotAvail } }, // Input gain
    { 21, { kFallback, kFallback, kFallbackLx, kFallbackLx, kFallbackLx, kNotAvail, kNotAvail } }, // Fallback / Override
    { 22, { kInfo, kInfo, kInfo, kInfo, kInfo, kInfo, kInfo } }, // Info
    { 23, { kDiag, kDiag, kDiag, kDiagNoTemp, kDiagNoTemp, kNotAvail, kNotAvail } }, // Diagnostics
    { 24, { kMcl, kMcl, kMclLx, kMcl, kMcl, kNotAvail, kNotAvail } }, // Mains current limiter
    { 25, { kNotAvail, kNotAvail, kNotAvail, kNotAvail, kGpio, kNotAvail, kNotAvail } }, // GPIOs
    { 26, { kStandby, kStandby, kStandbyLx, kStandbyLx, kStandbyLx, kNotAvail, kNotAvail } }, // AutoStandby
    { 27, { kNarvi, kNarvi, kNarviLx, kNarviLx, kNarviLx, kNotAvail, kNotAvail } }, // NV
};

} // namespace deviceWidgetInternal

CDeviceDetailsWidget::CDeviceDetailsWidget(QWidget *parent, Qt::WindowFlags flags)
    : ADetailsWidget(parent, flags)
{
}

CDeviceDetailsViewDefinition *CDeviceDetailsWidget::info() const
{
    return qobject_cast<CDeviceDetailsViewDefinition *>(viewDefinition());
}

CDeviceDetailsWidget::PageMaker CDeviceDetailsWidget::pageMaker(int pageId, quorvel::CoreLib::DeviceType type)
{
    return findPageMaker(deviceWidgetInternal::kDeviceWindowPages, pageId, type);
}

QWidget *CDeviceDetailsWidget::createPage(const CPageInfo &pageInfo)
{
    CDeviceDetailsViewDefinition *definition = info();
    const PageMaker maker = definition ? pageMaker(pageInfo.pageId(), definition->deviceType()) : nullptr;
    ADeviceDetailsPage *page = maker ? maker(this, definition, pageInfo) : nullptr;
    if (page)
        connectPage(page);
    return page;
}

void CDeviceDetailsWidget::updateInfo()
{
    const CDeviceDetailsViewDefinition *definition = info();
    if (definition == nullptr) {
        setWindowTitle(QString());
        return;
    }
    DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Name | DataModel::CDeviceRecord::M_RemId);
    device.setDeviceId(definition->targetKey().deviceId());
    Controller::AController *controller = Views::RemoteView::CRemoteItemView::installedController();
    const bool found = controller && controller->getRecord(&device);
    const QString name = found ? device.name() : QString();
    const QString remId = found ? device.remId().toString() : QString();
    const QString model = quorvel::CoreLib::deviceEnumToString(definition->deviceType());
    if (CDetailsInfoBar *bar = infoBar()) {
        bar->setName(name);
        bar->setTitleType(CDetailsInfoBar::TT_Device);
        bar->setDeviceType(definition->deviceType());
        bar->setRemId(remId);
        bar->setOutputMode(definition->outputMode(), definition->channelCount());
    }
    setWindowTitle(name.isEmpty() ? QStringLiteral("%1 - %2").arg(model, remId)
                                  : QStringLiteral("%1 | %2 - %3").arg(name, model, remId));
}

} // namespace P7742::GUI::DetailsViews
