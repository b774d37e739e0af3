// Names from outside made safe for settings groups and file names.
#include "OstraNames.h"

namespace quorvel::Carnit {

QString ostraSafeName(QString name)
{
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    return name;
}

} // namespace quorvel::Carnit
