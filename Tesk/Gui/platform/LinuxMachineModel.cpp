#include "Gui/platform/LinuxMachineModel.h"

#include <QDir>
#include <QFile>

namespace P7742::GUI::LinuxMachineModel {

namespace {

// The model buffer's size; the text keeps one byte less.
constexpr qint64 kModelBytes = 512;

QString readModelFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.read(kModelBytes - 1);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes).trimmed();
}

} // namespace

QString read(const QString &sysRoot)
{
    const QDir root(sysRoot);
    for (const char *path : { "sys/class/dmi/id/product_name", "sys/firmware/devicetree/base/model" }) {
        const QString model = readModelFile(root.filePath(QLatin1String(path)));
        if (!model.isEmpty())
            return model;
    }
    return QString();
}

} // namespace P7742::GUI::LinuxMachineModel
