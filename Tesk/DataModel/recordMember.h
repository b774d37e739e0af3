#pragma once

// Member tables of records: one row per member reached by its valid-member bit.
//
// Extension point for new record classes: declare the members as plain fields, list them
// once in a table of RecordMember rows built with recordMember<&Class::m_field>(bit, name)
// and return it from memberTable(). ARecord then reads and writes them by bit
// (memberValue, setMemberValue), copies and compares them, moves them between a record
// and an entry's stored values (copyMembersFrom, takeMembersFrom) and writes and reads
// their XML children. A member type needs a MemberCodec; add a specialisation below for
// a new type (variant and text form).

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CKey.h"
#include "dataTypes/CRemId.h"

#include <QByteArray>
#include <QDateTime>
#include <QFlags>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <type_traits>

namespace P7742::DataModel {

class ARecord;

// A version number of two or three parts, as the project information stores it.
template<int Parts> struct VersionNumber
{
    int part[Parts] = {};

    bool operator==(const VersionNumber &other) const
    {
        for (int i = 0; i < Parts; ++i)
            if (part[i] != other.part[i])
                return false;
        return true;
    }
    bool operator!=(const VersionNumber &other) const { return !(*this == other); }

    // "%1.%2.%3" (or "%1.%2") in plain decimal.
    QString toString() const
    {
        QStringList texts;
        for (int i = 0; i < Parts; ++i)
            texts << QString::number(part[i]);
        return texts.join(QLatin1Char('.'));
    }
    // Exactly Parts decimal parts split at "."; a refused text leaves the number alone.
    bool parse(const QString &text)
    {
        if (text.isEmpty())
            return false;
        const QStringList texts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
        if (texts.size() != Parts)
            return false;
        VersionNumber parsed;
        for (int i = 0; i < Parts; ++i) {
            bool ok = false;
            parsed.part[i] = texts.at(i).toInt(&ok, 10);
            if (!ok)
                return false;
        }
        *this = parsed;
        return true;
    }
};
using AppVersionNumber = VersionNumber<3>;
using DbVersionNumber = VersionNumber<2>;

// Variant and text form of one member type.
template<typename T, typename Enable = void> struct MemberCodec;

template<> struct MemberCodec<QString>
{
    static QVariant toVariant(const QString &v) { return v; }
    static QString fromVariant(const QVariant &v) { return v.toString(); }
    static QString toText(const QString &v) { return v; }
    static QString fromText(const QString &t) { return t; }
};

template<> struct MemberCodec<QByteArray>
{
    static QVariant toVariant(const QByteArray &v) { return v; }
    static QByteArray fromVariant(const QVariant &v) { return v.toByteArray(); }
    static QString toText(const QByteArray &v) { return QString::fromLatin1(v); }
    static QByteArray fromText(const QString &t) { return t.toLatin1(); }
};

template<> struct MemberCodec<bool>
{
    static QVariant toVariant(bool v) { return v; }
    static bool fromVariant(const QVariant &v) { return v.toBool(); }
    static QString toText(bool v) { return QString::number(int(v)); }
    static bool fromText(const QString &t) { return t.toInt() != 0; }
};

template<> struct MemberCodec<quint64>
{
    static QVariant toVariant(quint64 v) { return QVariant::fromValue(v); }
    static quint64 fromVariant(const QVariant &v) { return v.toULongLong(); }
    static QString toText(quint64 v) { return QString::number(v); }
    static quint64 fromText(const QString &t) { return t.toULongLong(); }
};

template<> struct MemberCodec<int>
{
    static QVariant toVariant(int v) { return v; }
    static int fromVariant(const QVariant &v) { return v.toInt(); }
    static QString toText(int v) { return QString::number(v); }
    static int fromText(const QString &t) { return t.toInt(); }
};

// Enumerations travel as their signed number.
template<typename E> struct MemberCodec<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static QVariant toVariant(E v) { return int(v); }
    static E fromVariant(const QVariant &v) { return E(v.toInt()); }
    static QString toText(E v) { return QString::number(int(v)); }
    static E fromText(const QString &t) { return E(t.toInt()); }
};

template<> struct MemberCodec<quint32>
{
    static QVariant toVariant(quint32 v) { return v; }
    static quint32 fromVariant(const QVariant &v) { return v.toUInt(); }
    static QString toText(quint32 v) { return QString::number(v); }
    static quint32 fromText(const QString &t) { return t.toUInt(); }
};

template<typename E> struct MemberCodec<QFlags<E>>
{
    static QVariant toVariant(QFlags<E> v) { return int(v); }
    static QFlags<E> fromVariant(const QVariant &v) { return QFlags<E>(QFlag(v.toInt())); }
    static QString toText(QFlags<E> v) { return QString::number(int(v)); }
    static QFlags<E> fromText(const QString &t) { return QFlags<E>(QFlag(t.toInt())); }
};

// Date-times are UTC; their text is ISO 8601 to the second with "Z".
template<> struct MemberCodec<QDateTime>
{
    static QVariant toVariant(const QDateTime &v) { return v; }
    static QDateTime fromVariant(const QVariant &v)
    {
        if (v.type() == QVariant::String)
            return fromText(v.toString());
        return v.toDateTime().toUTC();
    }
    static QString toText(const QDateTime &v) { return v.toUTC().toString(Qt::ISODate); }
    static QDateTime fromText(const QString &t) { return QDateTime::fromString(t, Qt::ISODate).toUTC(); }
};

template<> struct MemberCodec<quorvel::CoreLib::DataTypes::CDeviceChannelKey>
{
    using Key = quorvel::CoreLib::DataTypes::CDeviceChannelKey;
    static QVariant toVariant(const Key &v) { return QVariant::fromValue(quorvel::CoreLib::DataTypes::CKey(v)); }
    static Key fromVariant(const QVariant &v)
    {
        if (v.canConvert<quorvel::CoreLib::DataTypes::CKey>() && v.type() != QVariant::String)
            return Key(v.value<quorvel::CoreLib::DataTypes::CKey>());
        return fromText(v.toString());
    }
    static QString toText(const Key &v) { return v.toDeviceChannelString(); }
    static Key fromText(const QString &t) { return Key(t); }
};

template<> struct MemberCodec<quorvel::CoreLib::DataTypes::CDevicePropertyKey>
{
    using Key = quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    static QVariant toVariant(const Key &v) { return v.toString(); }
    static Key fromVariant(const QVariant &v) { return fromText(v.toString()); }
    static QString toText(const Key &v) { return v.toString(); }
    static Key fromText(const QString &t) { return Key(t); }
};

// Remote ids travel as their text "subnet.device"; a malformed text is the invalid id.
template<> struct MemberCodec<quorvel::CoreLib::DataTypes::CRemId>
{
    using RemId = quorvel::CoreLib::DataTypes::CRemId;
    static QVariant toVariant(const RemId &v) { return v.toString(); }
    static RemId fromVariant(const QVariant &v) { return fromText(v.toString()); }
    static QString toText(const RemId &v) { return v.toString(); }
    static RemId fromText(const QString &t) { return RemId(t); }
};

// GUIDs travel as their 32-bit value.
template<> struct MemberCodec<quorvel::CoreLib::DataTypes::CDeviceGuid>
{
    using Guid = quorvel::CoreLib::DataTypes::CDeviceGuid;
    static QVariant toVariant(const Guid &v) { return v.value(); }
    static Guid fromVariant(const QVariant &v) { return Guid(v.toUInt()); }
    static QString toText(const Guid &v) { return QString::number(v.value()); }
    static Guid fromText(const QString &t) { return Guid(t.toUInt()); }
};

// Variant members travel as they are; their text is the variant's text conversion.
template<> struct MemberCodec<QVariant>
{
    static QVariant toVariant(const QVariant &v) { return v; }
    static QVariant fromVariant(const QVariant &v) { return v; }
    static QString toText(const QVariant &v) { return v.toString(); }
    static QVariant fromText(const QString &t) { return t; }
};

// Versions travel as their text; a text that is no version leaves the member alone.
template<int Parts> struct MemberCodec<VersionNumber<Parts>>
{
    using V = VersionNumber<Parts>;
    static QVariant toVariant(const V &v) { return v.toString(); }
    static QString toText(const V &v) { return v.toString(); }
    static bool parseInto(V &v, const QString &t) { return v.parse(t); }
};

// Members of any type the variant system knows travel as that variant; their text is the
// variant's text conversion. A specialisation inherits this for such a type.
template<typename T> struct VariantMemberCodec
{
    static QVariant toVariant(const T &v) { return QVariant::fromValue(v); }
    static T fromVariant(const QVariant &v) { return v.value<T>(); }
    static QString toText(const T &v) { return QVariant::fromValue(v).toString(); }
    static T fromText(const QString &t) { return QVariant(t).value<T>(); }
};

template<> struct MemberCodec<double> : VariantMemberCodec<double> { };
template<> struct MemberCodec<quint16> : VariantMemberCodec<quint16> { };

// Keys travel as a CKey variant (a text is parsed in the key's own form); their text is the
// key's text form.
template<typename K>
struct MemberCodec<K, std::enable_if_t<std::is_base_of_v<quorvel::CoreLib::DataTypes::CKey, K>
                                       && !std::is_same_v<K, quorvel::CoreLib::DataTypes::CDeviceChannelKey>
                                       && !std::is_same_v<K, quorvel::CoreLib::DataTypes::CDevicePropertyKey>>>
{
    using CKey = quorvel::CoreLib::DataTypes::CKey;
    static QVariant toVariant(const K &v) { return QVariant::fromValue(CKey(v)); }
    static K fromVariant(const QVariant &v)
    {
        K key;
        if (v.userType() == qMetaTypeId<CKey>())
            static_cast<CKey &>(key) = v.value<CKey>();
        else
            static_cast<CKey &>(key).fromString(v.toString());
        return key;
    }
    static QString toText(const K &v) { return v.toString(); }
    static K fromText(const QString &t) { return fromVariant(t); }
};

// Lists of keys travel as a list of CKey variants; their text joins the key texts with ";".
template<typename K>
struct MemberCodec<QList<K>, std::enable_if_t<std::is_base_of_v<quorvel::CoreLib::DataTypes::CKey, K>>>
{
    static QVariant toVariant(const QList<K> &keys)
    {
        QVariantList list;
        for (const K &k : keys)
            list << MemberCodec<K>::toVariant(k);
        return list;
    }
    static QList<K> fromVariant(const QVariant &v)
    {
        QList<K> keys;
        for (const QVariant &k : v.toList())
            keys << MemberCodec<K>::fromVariant(k);
        return keys;
    }
    static QString toText(const QList<K> &keys)
    {
        QStringList texts;
        for (const K &k : keys)
            texts << MemberCodec<K>::toText(k);
        return texts.join(QLatin1Char(';'));
    }
    static QList<K> fromText(const QString &t)
    {
        QList<K> keys;
        for (const QString &k : t.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            keys << MemberCodec<K>::fromText(k);
        return keys;
    }
};

// One member of a record class.
struct RecordMember
{
    enum Flag {
        Plain = 0,
        Secret = 0x1, // never read through memberValue and never written as XML
    };

    quint64 bit;
    const char *name; // XML element or stored name; null when the member has none
    int flags;
    QVariant (*get)(const ARecord &);
    bool (*put)(ARecord &, const QVariant &); // stores without marking; false on a refused value
    bool (*same)(const ARecord &, const ARecord &);
    void (*copy)(ARecord &, const ARecord &);
    QString (*toText)(const ARecord &);
    bool (*fromText)(ARecord &, const QString &);
};

// The rows of one record class.
struct RecordMemberTable
{
    const RecordMember *rows = nullptr;
    int count = 0;

    const RecordMember *begin() const { return rows; }
    const RecordMember *end() const { return rows + count; }
    // The row of exactly this bit; null for none.
    const RecordMember *find(quint64 bit) const
    {
        for (const RecordMember &row : *this)
            if (row.bit == bit)
                return &row;
        return nullptr;
    }
    int countOf(quint64 bit) const
    {
        int n = 0;
        for (const RecordMember &row : *this)
            n += row.bit == bit;
        return n;
    }
    const RecordMember *find(const QString &name) const
    {
        for (const RecordMember &row : *this)
            if (row.name && name == QLatin1String(row.name))
                return &row;
        return nullptr;
    }
};

namespace detail {
template<typename> struct MemberPointer;
template<typename R, typename T> struct MemberPointer<T R::*>
{
    using Record = R;
    using Type = T;
};

// Codecs of types without operator== give same(a, b).
template<typename T, typename = void> struct HasSame : std::false_type { };
template<typename T>
struct HasSame<T, std::void_t<decltype(MemberCodec<T>::same(std::declval<const T &>(), std::declval<const T &>()))>>
    : std::true_type { };
template<typename T> bool sameValue(const T &a, const T &b)
{
    if constexpr (HasSame<T>::value)
        return MemberCodec<T>::same(a, b);
    else
        return a == b;
}

// Stores value into field. A field of the generic key type takes the value's kind with it:
// CKey's own assignment converts to the kind the field already holds, which would turn a
// stored item's group key into an empty device key.
template<typename T> void storeValue(T &field, const T &value)
{
    if constexpr (std::is_same_v<T, quorvel::CoreLib::DataTypes::CKey>)
        field.clear(true);
    field = value;
}

template<typename T, typename = void> struct HasParseInto : std::false_type { };
template<typename T>
struct HasParseInto<T, std::void_t<decltype(MemberCodec<T>::parseInto(std::declval<T &>(), QString()))>>
    : std::true_type { };
} // namespace detail

// The row of the field Ptr under its bit and name.
template<auto Ptr>
RecordMember recordMember(quint64 bit, const char *name = nullptr, int flags = RecordMember::Plain)
{
    using R = typename detail::MemberPointer<decltype(Ptr)>::Record;
    using T = typename detail::MemberPointer<decltype(Ptr)>::Type;
    using C = MemberCodec<T>;
    RecordMember row{bit, name, flags, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    row.get = [](const ARecord &r) { return C::toVariant(static_cast<const R &>(r).*Ptr); };
    row.same = [](const ARecord &a, const ARecord &b) {
        return detail::sameValue(static_cast<const R &>(a).*Ptr, static_cast<const R &>(b).*Ptr);
    };
    row.copy = [](ARecord &to, const ARecord &from) { detail::storeValue(static_cast<R &>(to).*Ptr, static_cast<const R &>(from).*Ptr); };
    row.toText = [](const ARecord &r) { return C::toText(static_cast<const R &>(r).*Ptr); };
    if constexpr (detail::HasParseInto<T>::value) {
        row.put = [](ARecord &r, const QVariant &v) { return C::parseInto(static_cast<R &>(r).*Ptr, v.toString()); };
        row.fromText = [](ARecord &r, const QString &t) { return C::parseInto(static_cast<R &>(r).*Ptr, t); };
    } else {
        row.put = [](ARecord &r, const QVariant &v) {
            detail::storeValue(static_cast<R &>(r).*Ptr, C::fromVariant(v));
            return true;
        };
        row.fromText = [](ARecord &r, const QString &t) {
            detail::storeValue(static_cast<R &>(r).*Ptr, C::fromText(t));
            return true;
        };
    }
    return row;
}

// The row of field Field inside the record's member block Block.
template<auto Block, auto Field>
RecordMember recordMemberIn(quint64 bit, const char *name = nullptr, int flags = RecordMember::Plain)
{
    using R = typename detail::MemberPointer<decltype(Block)>::Record;
    using T = typename detail::MemberPointer<decltype(Field)>::Type;
    using C = MemberCodec<T>;
    RecordMember row{bit, name, flags, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    row.get = [](const ARecord &r) { return C::toVariant((static_cast<const R &>(r).*Block).*Field); };
    row.same = [](const ARecord &a, const ARecord &b) {
        return detail::sameValue((static_cast<const R &>(a).*Block).*Field, (static_cast<const R &>(b).*Block).*Field);
    };
    row.copy = [](ARecord &to, const ARecord &from) {
        detail::storeValue((static_cast<R &>(to).*Block).*Field, (static_cast<const R &>(from).*Block).*Field);
    };
    row.toText = [](const ARecord &r) { return C::toText((static_cast<const R &>(r).*Block).*Field); };
    if constexpr (detail::HasParseInto<T>::value) {
        row.put = [](ARecord &r, const QVariant &v) {
            return C::parseInto((static_cast<R &>(r).*Block).*Field, v.toString());
        };
        row.fromText = [](ARecord &r, const QString &t) { return C::parseInto((static_cast<R &>(r).*Block).*Field, t); };
    } else {
        row.put = [](ARecord &r, const QVariant &v) {
            detail::storeValue((static_cast<R &>(r).*Block).*Field, C::fromVariant(v));
            return true;
        };
        row.fromText = [](ARecord &r, const QString &t) {
            detail::storeValue((static_cast<R &>(r).*Block).*Field, C::fromText(t));
            return true;
        };
    }
    return row;
}

} // namespace P7742::DataModel
