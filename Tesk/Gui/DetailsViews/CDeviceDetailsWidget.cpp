// The device window: its page factory table and its texts.
#include "Gui/DetailsViews/CDeviceDetailsWidget.h"

#include "Gui/DetailsViews/ADeviceDetailsPage.h"
#include "Gui/DetailsViews/CDetailsInfoBar.h"
#include "Gui/DetailsViews/CDeviceDetailsPageDiagnostics.h"
#include "Gui/DetailsViews/CDeviceDetailsPageDiagnosticsNoTemp.h"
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

// A page id and its maker per device family (Holma, Mirra/Kelo, Tovan, Pessa, Ulvo/Wendo,
// Vantor, others). On the type index (type - Holma) the Lx page classes go to Tovan, Pessa,
// Ulvo and Wendo (mask 0xE8), the feature-notice classes to Holma, Mirra and Kelo (0x07),
// the mains current limiter's notice class to 0xE7 with its Lx class for Tovan alone; the
// GPIO page exists on Ulvo and Wendo only; the Info page on every type. A cell whose page class is not
// built yet is the not-available page; the Lx family code and the types outside the
// amplifier models keep it.
using DevicePageRow = TPageMakerRow<CDeviceDetailsWidget::PageMaker>;

template<class Page>
ADeviceDetailsPage *makeDevicePage(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo)
{
    return new Page(parent, definition, pageInfo);
}

constexpr CDeviceDetailsWidget::PageMaker kNotAvail = &makeDeviceNotAvailable;
constexpr CDeviceDetailsWidget::PageMaker kDiag = &makeDevicePage<CDeviceDetailsPageDiagnostics>;
constexpr CDeviceDetailsWidget::PageMaker kDiagNoTemp = &makeDevicePage<CDeviceDetailsPageDiagnosticsNoTemp>;

constexpr DevicePageRow kDeviceWindowPages[] = {
    { 18, { kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail } }, // General
    { 19, { kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail } }, // Input monitoring
    { 20, { kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail } }, // Input gain
    { 21, { kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail } }, // Fallback / Override
    { 22, { kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail } }, // Info
    { 23, { kDiag, kDiag, kDiag, kDiagNoTemp, kDiagNoTemp, kNotAvail, kNotAvail } }, // Diagnostics
    { 24, { kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail } }, // Mains current limiter
    { 25, { kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail } }, // GPIOs
    { 26, { kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail } }, // AutoStandby
    { 27, { kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail, kNotAvail } }, // NV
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
