#include "Gui/DetailsViews/CChannelDetailsPageGeneralLxNumber.h"

#include "DataModel/deviceProperty.h"
#include "Types/DetailsViews/CChannelDetailsViewDefinition.h"

namespace P7742::GUI::DetailsViews {

CChannelDetailsPageGeneralLxNumber::CChannelDetailsPageGeneralLxNumber(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo)
    : AChannelDetailsPageGeneralLx(parent, definition, pageInfo)
    , AChannelDetailsPageGeneralLxNumber(this)
{
}

void CChannelDetailsPageGeneralLxNumber::onDevicePropertyChanged(QString id, qulonglong changes)
{
    AChannelDetailsPageGeneralLx::onDevicePropertyChanged(id, changes);
    if (isOwnDeviceChange(id, changes, DataModel::CDevicePropertyRecord::M_Value))
        devicePropertyChangedHelper(id, qobject_cast<CChannelDetailsViewDefinition *>(info()));
}

} // namespace P7742::GUI::DetailsViews
