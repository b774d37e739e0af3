#include "Controller/CApplication.h"

#include <QDir>
#include <QStandardPaths>

namespace P7742 {

QString CApplication::dataLocationPath()
{
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

} // namespace P7742
