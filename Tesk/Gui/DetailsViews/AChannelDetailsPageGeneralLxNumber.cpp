#include "Gui/DetailsViews/AChannelDetailsPageGeneralLxNumber.h"

#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CDeviceModels.h"
#include "DataModel/deviceProperty.h"
#include "Gui/DetailsViews/AChannelDetailsPage.h"
#include "Types/DetailsViews/CChannelDetailsViewDefinition.h"
#include "dataTypes/CDevicePropertyKey.h"

namespace P7742::GUI::DetailsViews {

AChannelDetailsPageGeneralLxNumber::AChannelDetailsPageGeneralLxNumber(AChannelDetailsPage *page)
    : m_page(page)
{
}

void AChannelDetailsPageGeneralLxNumber::devicePropertyChangedHelper(const QString &id,
                                                                     CChannelDetailsViewDefinition *definition)
{
    if (!m_page || !definition
        || quorvel::CoreLib::DataTypes::CDevicePropertyKey(id).propertyName() != QLatin1String("Settings_InputModes"))
        return;
    Controller::AController *controller = Views::RemoteView::CRemoteItemView::installedController();
    DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value);
    record.setUniqueId(QVariant(id));
    if (!controller || !controller->getRecord(&record) || !record.isValid(DataModel::CDevicePropertyRecord::M_Value))
        return;
    const int mode = record.value().toInt();
    Controller::ADevice *device = controller->deviceManager()
                                      ? controller->deviceManager()->deviceAt(definition->targetKey().deviceId())
                                      : nullptr;
    if (!device)
        return;
    for (int input = 1; input <= device->inputCount(); ++input) {
        AChannelDetailsPage::CControlData *item = m_page->findItem(m_page->uniqueId(AChannelDetailsPage::FI_InputSource + input));
        if (!item)
            continue;
        record.setPropertyName(QStringLiteral("Config_InputEnable%1").arg(input));
        const int answer = device->fixDeviceInputEnable(record, mode);
        if (item->controlType() == quorvel::Gui::RCT_Switch)
            item->setItemEnabled(answer != Controller::FR_Forced);
    }
}

} // namespace P7742::GUI::DetailsViews
