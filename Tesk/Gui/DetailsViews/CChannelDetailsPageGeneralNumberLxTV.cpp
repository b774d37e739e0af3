#include "Gui/DetailsViews/CChannelDetailsPageGeneralNumberLxTV.h"

#include "DataModel/deviceProperty.h"
#include "Types/DetailsViews/CChannelDetailsViewDefinition.h"

namespace P7742::GUI::DetailsViews {

CChannelDetailsPageGeneralNumberLxTV::CChannelDetailsPageGeneralNumberLxTV(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo)
    : AChannelDetailsPageGeneralLxTV(parent, definition, pageInfo)
    , AChannelDetailsPageGeneralNumberLx(this)
{
}

void CChannelDetailsPageGeneralNumberLxTV::onDevicePropertyChanged(QString id, qulonglong changes)
{
    AChannelDetailsPageGeneralLxTV::onDevicePropertyChanged(id, changes);
    if (isOwnDeviceChange(id, changes, DataModel::CDevicePropertyRecord::M_Value))
        devicePropertyChangedHelper(id, qobject_cast<CChannelDetailsViewDefinition *>(info()));
}

} // namespace P7742::GUI::DetailsViews
