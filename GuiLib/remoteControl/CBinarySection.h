#pragma once

#include "penvik_global.h"

#include <QDataStream>
#include <QString>

namespace quorvel::Gui {

// One section of a binary form: the type-id string, the version as int32, then the fields,
// written and read by the same calls. Reading stops (ok() false) at another type id, at a
// version outside 1..current, and as soon as the stream fails; fields read after that leave
// their targets unchanged.
class PENVIK_EXPORT CBinarySection
{
public:
    CBinarySection(QDataStream &stream, bool read, const QString &typeId, qint32 version);

    bool ok() const { return m_ok && m_stream.status() == QDataStream::Ok; }
    bool reading() const { return m_read; }
    qint32 version() const { return m_version; }
    QDataStream &stream() { return m_stream; }

    // Streams value as it is (QString, QRect, QPoint, qint32, ...).
    template<typename T> CBinarySection &field(T &value) { return fieldAs<T>(value); }

    // Streams value as the type Stored (for example a quint64 id as qint64).
    template<typename Stored, typename T> CBinarySection &fieldAs(T &value)
    {
        if (!m_read) {
            m_stream << Stored(value);
        } else if (ok()) {
            Stored stored{};
            m_stream >> stored;
            if (m_stream.status() == QDataStream::Ok)
                value = T(stored);
        }
        return *this;
    }

private:
    QDataStream &m_stream;
    bool m_read;
    bool m_ok = true;
    qint32 m_version;
};

} // namespace quorvel::Gui
