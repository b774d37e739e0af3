// Function-key texts of the application's items.
#include "FunctionKeys.h"

#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"

namespace P7742::GUI::GraphicsItems {

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
using quorvel::CoreLib::DataTypes::CKey;

CKey targetPropertyKey(const QString &keyText, quorvel::Gui::TargetType target)
{
    if (keyText.isEmpty())
        return CKey();
    switch (target) {
    case quorvel::Gui::TT_Group:
        return CGroupPropertyKey(keyText);
    case quorvel::Gui::TT_DirectAccess:
        return CDevicePropertyKey(keyText);
    default:
        return CKey();
    }
}

QString siblingKeyText(const QString &keyText, quorvel::Gui::TargetType target,
                       const QString &property)
{
    CKey key = targetPropertyKey(keyText, target);
    if (!key.isValid())
        return QString();
    key.setPropertyName(property);
    return key.toString();
}

} // namespace P7742::GUI::GraphicsItems
