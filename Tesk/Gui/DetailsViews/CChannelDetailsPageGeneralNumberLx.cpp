#include "Gui/DetailsViews/CChannelDetailsPageGeneralNumberLx.h"

#include "DataModel/deviceProperty.h"
#include "Types/DetailsViews/CChannelDetailsViewDefinition.h"

namespace P7742::GUI::DetailsViews {

CChannelDetailsPageGeneralNumberLx::CChannelDetailsPageGeneralNumberLx(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo)
    : AChannelDetailsPageGeneralLx(parent, definition, pageInfo)
    , AChannelDetailsPageGeneralNumberLx(this)
{
}

void CChannelDetailsPageGeneralNumberLx::onDevicePropertyChanged(QString id, qulonglong changes)
{
    AChannelDetailsPageGeneralLx::onDevicePropertyChanged(id, changes);
    if (isOwnDeviceChange(id, changes, DataModel::CDevicePropertyRecord::M_Value))
        devicePropertyChangedHelper(id, qobject_cast<CChannelDetailsViewDefinition *>(info()));
}

} // namespace P7742::GUI::DetailsViews
