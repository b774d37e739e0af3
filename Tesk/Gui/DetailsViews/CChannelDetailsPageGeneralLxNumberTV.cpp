#include "Gui/DetailsViews/CChannelDetailsPageGeneralLxNumberTV.h"

#include "DataModel/deviceProperty.h"
#include "Types/DetailsViews/CChannelDetailsViewDefinition.h"

namespace P7742::GUI::DetailsViews {

CChannelDetailsPageGeneralLxNumberTV::CChannelDetailsPageGeneralLxNumberTV(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo)
    : AChannelDetailsPageGeneralLxTV(parent, definition, pageInfo)
    , AChannelDetailsPageGeneralLxNumber(this)
{
}

void CChannelDetailsPageGeneralLxNumberTV::onDevicePropertyChanged(QString id, qulonglong changes)
{
    AChannelDetailsPageGeneralLxTV::onDevicePropertyChanged(id, changes);
    if (isOwnDeviceChange(id, changes, DataModel::CDevicePropertyRecord::M_Value))
        devicePropertyChangedHelper(id, qobject_cast<CChannelDetailsViewDefinition *>(info()));
}

} // namespace P7742::GUI::DetailsViews
