// The details tab's page factory: the device families of the page tables and the tab's pages,
// made by the details windows' page makers.
#include "Gui/Views/CTabWidgetDetailsPage.h"

#include "Gui/DetailsViews/AChannelDetailsPage.h"
#include "Gui/DetailsViews/ADeviceDetailsPage.h"
#include "Gui/DetailsViews/CChannelDetailsWidget.h"
#include "Gui/DetailsViews/CDetailsPageSelectionNotice.h"
#include "Gui/DetailsViews/CDeviceDetailsWidget.h"

#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "DetailsViews/CPageInfo.h"

namespace P7742::GUI::Views {

using quorvel::CoreLib::DeviceType;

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

// The pages are the details windows' own: the tab takes them from the windows' page tables.
QWidget *CTabWidgetDetailsPage::createPage(const CPageInfo &pageInfo, ADetailsViewDefinition *definition)
{
    if (definition == nullptr)
        return nullptr;
    switch (pageInfo.pageType()) {
    case CPageInfo::PT_Empty:
        return new DetailsViews::CDetailsPageSelectionNotice(this, definition, pageInfo);
    case CPageInfo::PT_Channel: {
        auto *channel = qobject_cast<CChannelDetailsViewDefinition *>(definition);
        if (channel == nullptr)
            return nullptr;
        const DetailsViews::CChannelDetailsWidget::PageMaker maker =
            DetailsViews::CChannelDetailsWidget::pageMaker(pageInfo.pageId(), channel->deviceType(), channel->isTVSetup());
        return maker ? maker(this, channel, pageInfo) : nullptr;
    }
    case CPageInfo::PT_Device: {
        auto *device = qobject_cast<CDeviceDetailsViewDefinition *>(definition);
        if (device == nullptr || device->deviceType() == DeviceType::Unknown)
            return nullptr; // the tab stays blank for a device of the unknown type
        const DetailsViews::CDeviceDetailsWidget::PageMaker maker =
            DetailsViews::CDeviceDetailsWidget::pageMaker(pageInfo.pageId(), device->deviceType());
        return maker ? maker(this, device, pageInfo) : nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace P7742::GUI::Views
