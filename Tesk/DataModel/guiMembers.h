#pragma once

// Member codecs of the GUI value types that records of views, items, loudspeakers and
// pictures hold.

#include "DataModel/recordMember.h"

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QVector3D>

namespace P7742::DataModel {

template<> struct MemberCodec<QPixmap> : VariantMemberCodec<QPixmap>
{
    // Pixmaps are equal when their images are.
    static bool same(const QPixmap &a, const QPixmap &b)
    {
        if (a.cacheKey() == b.cacheKey())
            return true;
        return a.isNull() == b.isNull() && a.toImage() == b.toImage();
    }
};

template<> struct MemberCodec<QFont> : VariantMemberCodec<QFont>
{
    static QString toText(const QFont &v) { return v.toString(); }
    static QFont fromText(const QString &t)
    {
        QFont font;
        font.fromString(t);
        return font;
    }
};

template<> struct MemberCodec<QRectF> : VariantMemberCodec<QRectF> { };
template<> struct MemberCodec<QSize> : VariantMemberCodec<QSize> { };
template<> struct MemberCodec<QVector3D> : VariantMemberCodec<QVector3D> { };

// The stored image form of pictures and view icons: the pixmap through a data stream of
// the default version; an empty or unreadable blob gives a null pixmap.
QByteArray pixmapToBlob(const QPixmap &pixmap);
QPixmap pixmapFromBlob(const QByteArray &blob);

} // namespace P7742::DataModel
