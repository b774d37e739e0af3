#include "Controller/CAppCommandManager.h"

#include <iterator>

namespace P7742::Controller {

namespace {
// Index = command value.
constexpr const char *kNames[] = {
    "InvalidAppCommand", "ShowChannelDetails", "ShowDeviceDetails", "ShowLargeEq",
    "HideLargeEq",       "ActivateViewId",     "ActivateViewIndex", "ShowEQOpenDialog",
    "ShowEQSaveDialog",  "CopyEQ",             "PasteEQ",
};
} // namespace

AppCommand CAppCommandManager::appCommand(const QString &name)
{
    for (int i = 1; i < int(std::size(kNames)); ++i) {
        if (name == QLatin1String(kNames[i]))
            return AppCommand(i);
    }
    return InvalidAppCommand;
}

QString CAppCommandManager::appCommand(AppCommand command)
{
    if (command < 0 || command >= int(std::size(kNames)))
        return QString();
    return QLatin1String(kNames[command]);
}

} // namespace P7742::Controller
