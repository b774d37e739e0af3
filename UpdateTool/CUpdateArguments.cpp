#include "CUpdateArguments.h"

#include <QDir>

namespace quorvel::TovanUpdate {

using CoreLib::DataTypes::CRemId;

CUpdateArguments CUpdateArguments::parse(const QStringList &arguments)
{
    CUpdateArguments result;
    if (arguments.size() > 1) {
        for (const QString &part : arguments.at(1).split(QLatin1Char('_'))) {
            const CRemId id(part);
            if (id.isValidId()) {
                result.remIds.append(id);
            }
        }
    }
    if (arguments.size() > 2) {
        QDir dir(arguments.at(2));
        if (dir.exists()) {
            QDir package(dir);
            if (package.cd(QStringLiteral("Tovan_ReInit"))) {
                result.fwPackageDir = package.path();
            }
            QDir images(dir);
            if (images.cd(QStringLiteral("TFTP_Images"))) {
                result.tftpServerWorkingDir = images.path();
            }
        } else {
            qWarning("Firmware directory passed as argumet does not exit: %s",
                     dir.absolutePath().toLocal8Bit().constData());
        }
    }
    if (arguments.size() > 3) {
        const QString &entry = arguments.at(3);
        const QString prefix = QStringLiteral("-colorMode:");
        if (entry.startsWith(prefix, Qt::CaseInsensitive)) {
            const QString value = entry.mid(entry.indexOf(QLatin1Char(':')) + 1);
            if (value.compare(QLatin1String("day"), Qt::CaseInsensitive) == 0) {
                result.colorMode = Gui::CQuorvelStyle::CM_Day;
            }
        }
    }
    return result;
}

} // namespace quorvel::TovanUpdate
