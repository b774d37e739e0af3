// The comparison row value's meta-type.
#include "CServiceAmplifierPropertyData.h"

namespace P7742::GUI::Views::Tabs::PropertiesTab {

int CServiceAmplifierPropertyData::registerMetaType()
{
    static const int id = qRegisterMetaType<CServiceAmplifierPropertyData>(
        "P7742::GUI::Views::Tabs::PropertiesTab::CServiceAmplifierPropertyData");
    return id;
}

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
