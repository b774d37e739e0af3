// Reads one string from an XML property list. Self-contained (Qt Core only): other
// programs compile this file on its own.
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QXmlStreamReader>

#include <cstring>

#if defined(STRUND_LIBRARY)
#define PROPERTY_LIST_EXPORT Q_DECL_EXPORT
#else
#define PROPERTY_LIST_EXPORT
#endif

namespace {

constexpr int kMaxDepth = 64;

// Reads the value whose start element the reader stands on, up to its end element.
// Strings become QString, dictionaries QVariantMap, everything else an invalid QVariant.
bool readValue(QXmlStreamReader &xml, QVariant &value, int depth)
{
    if (depth > kMaxDepth)
        return false;
    const QStringRef tag = xml.name();
    if (tag == QLatin1String("string")) {
        value = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        return !xml.hasError();
    }
    if (tag == QLatin1String("dict")) {
        QVariantMap map;
        QString key;
        bool haveKey = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("key")) {
                key = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                haveKey = true;
                continue;
            }
            if (!haveKey)
                return false;
            QVariant item;
            if (!readValue(xml, item, depth + 1))
                return false;
            map.insert(key, item);
            haveKey = false;
        }
        value = map;
        return !xml.hasError();
    }
    if (tag == QLatin1String("array")) {
        while (xml.readNextStartElement()) {
            QVariant ignored;
            if (!readValue(xml, ignored, depth + 1))
                return false;
        }
        value = QVariant();
        return !xml.hasError();
    }
    // Numbers, dates, data and booleans: not strings.
    xml.skipCurrentElement();
    value = QVariant();
    return !xml.hasError();
}

bool readPropertyList(const QByteArray &data, QVariantMap &root)
{
    QXmlStreamReader xml(data);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist"))
        return false;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("dict"))
        return false;
    QVariant value;
    if (!readValue(xml, value, 0))
        return false;
    // The rest of the document must be well-formed too.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return false;
    root = value.toMap();
    return true;
}

} // namespace

PROPERTY_LIST_EXPORT int getValueForKeyInPropertyList(const char *path, const char *keyPath,
                                                      char *buffer, int bufferSize)
{
    if (!path || !keyPath)
        return -2;
    QFile file(QFile::decodeName(path));
    if (!file.exists())
        return -1;
    if (!file.open(QIODevice::ReadOnly))
        return -2;
    const QByteArray data = file.readAll();
    if (data.startsWith("bplist"))
        return -2;
    QVariantMap root;
    if (!readPropertyList(data, root))
        return -2;

    QVariant value = root;
    for (const QString &key : QString::fromUtf8(keyPath).split(QLatin1Char('.'))) {
        if (value.type() != QVariant::Map)
            return -2;
        const QVariantMap map = value.toMap();
        const auto it = map.constFind(key);
        if (it == map.constEnd())
            return -2;
        value = *it;
    }
    if (value.type() != QVariant::String)
        return -2;

    if (!buffer || bufferSize < 1)
        return -3;
    const QByteArray text = value.toString().toUtf8();
    if (text.size() < bufferSize) {
        std::memcpy(buffer, text.constData(), size_t(text.size()) + 1);
        return 0;
    }
    // Cut in bytes, backing off to the start of a UTF-8 sequence.
    int cut = bufferSize - 1;
    while (cut > 0 && (uchar(text.at(cut)) & 0xC0) == 0x80)
        --cut;
    std::memcpy(buffer, text.constData(), size_t(cut));
    buffer[cut] = '\0';
    return -3;
}
