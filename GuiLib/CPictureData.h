#pragma once

#include "penvik_global.h"

#include <QPixmap>
#include <QString>

namespace quorvel::Gui::Graphics::Items {

// One picture of a picture item: its id in the project's picture table, name, comment,
// pixmap and aspect ratio (width / height).
class PENVIK_EXPORT CPictureData
{
public:
    CPictureData();

    double aspectRatio() const { return m_aspectRatio; }
    void setAspectRatio(double ratio) { m_aspectRatio = ratio; }
    QString comment() const { return m_comment; }
    void setComment(const QString &comment) { m_comment = comment; }
    quint64 id() const { return m_id; }
    void setId(unsigned long long id) { m_id = id; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QPixmap &pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap) { m_pixmap = pixmap; }

private:
    double m_aspectRatio = 0;
    QString m_comment;
    quint64 m_id = 0;
    QString m_name;
    QPixmap m_pixmap;
};

} // namespace quorvel::Gui::Graphics::Items
