#include "CBinarySection.h"

namespace quorvel::Gui {

CBinarySection::CBinarySection(QDataStream &stream, bool read, const QString &typeId,
                               qint32 version)
    : m_stream(stream)
    , m_read(read)
    , m_version(version)
{
    if (!read) {
        stream << typeId << version;
        return;
    }
    QString name;
    stream >> name;
    if (stream.status() != QDataStream::Ok || name != typeId) {
        m_ok = false;
        return;
    }
    qint32 stored = 0;
    stream >> stored;
    m_ok = stream.status() == QDataStream::Ok && stored >= 1 && stored <= version;
    m_version = stored;
}

} // namespace quorvel::Gui
