#include "Gui/CClipboardData.h"

#include <QClipboard>
#include <QDomDocument>
#include <QGuiApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <iterator>

namespace P7742::GUI {

CClipboardData::ClipboardAction CClipboardData::m_cbAction = CClipboardData::CA_None;

CClipboardData::CClipboardData(Controller::CController *controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
{
}

CClipboardData::CClipboardData(const CClipboardData &other)
    : QObject()
    , m_controller(other.m_controller)
    , m_kind(other.m_kind)
    , m_version(other.m_version)
{
    const QString format = mimeFormat(MimeFormat(m_kind));
    if (!format.isEmpty())
        m_data.setData(format, other.m_data.data(format));
}

CClipboardData::~CClipboardData() = default;

void CClipboardData::clearData()
{
    m_kind = 0;
    m_data.clear();
    m_version = 0;
}

void CClipboardData::toClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (m_kind == 0 || clipboard == nullptr)
        return;
    auto *data = new QMimeData;
    data->setData(mimeFormat(MimeFormat(m_kind)), xmlData());
    data->setText(textString());
    clipboard->clear(QClipboard::Clipboard);
    clipboard->setMimeData(data, QClipboard::Clipboard); // the clipboard owns it
}

bool CClipboardData::fromClipboard()
{
    clearData();
    m_data.clear();
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (data == nullptr || data->formats().isEmpty())
        return true;
    for (MimeFormat kind : { MF_AmpObjectValues, MF_AmpPropertyValues, MF_GroupNodes, MF_DeviceChannel }) {
        const QString format = mimeFormat(kind);
        if (!data->hasFormat(format))
            continue;
        const QByteArray bytes = data->data(format);
        m_kind = unsigned(kind);
        m_data.setData(format, bytes);
        if (setXmlData(bytes))
            return true;
        clearData();
        return false;
    }
    return false;
}

void CClipboardData::clearClipboard()
{
    clearData();
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->clear(QClipboard::Clipboard);
}

bool CClipboardData::isAcceptableDocument(const QByteArray &data)
{
    return isAcceptableDocument(data, false);
}

bool CClipboardData::isAcceptableDocument(const QByteArray &data, bool bareDocumentType)
{
    if (data.size() > kMaxDocumentBytes)
        return false;
    QXmlStreamReader reader(data);
    int depth = 0;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // A bare "<!DOCTYPE name>" declares nothing; anything more is refused.
            if (!bareDocumentType || !reader.entityDeclarations().isEmpty() || !reader.notationDeclarations().isEmpty()
                || reader.text().contains(QLatin1Char('[')))
                return false;
            break;
        case QXmlStreamReader::StartElement:
            if (++depth > kMaxNesting || ++elements > kMaxElements)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}

QDomElement CClipboardData::createRoot(QDomDocument &document, const QString &name) const
{
    QDomElement root = document.createElement(name);
    root.setAttribute(QStringLiteral("version"), QString::number(m_version));
    root.setAttribute(QStringLiteral("action"), QString::number(int(m_cbAction)));
    document.appendChild(root);
    return root;
}

namespace {

constexpr const char *kAttributeOrder[] = { "version", "action", "id", "m_remId", "m_minValue", "m_maxValue", "m_step" };

int attributeRank(const QString &name)
{
    for (int i = 0; i < int(std::size(kAttributeOrder)); ++i) {
        if (name == QLatin1String(kAttributeOrder[i]))
            return i;
    }
    return int(std::size(kAttributeOrder));
}

void writeElement(QXmlStreamWriter &writer, const QDomElement &element)
{
    writer.writeStartElement(element.tagName());
    const QDomNamedNodeMap map = element.attributes();
    QList<QDomAttr> attributes;
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).toAttr();
    std::sort(attributes.begin(), attributes.end(), [](const QDomAttr &a, const QDomAttr &b) {
        const int ra = attributeRank(a.name()), rb = attributeRank(b.name());
        return ra != rb ? ra < rb : a.name() < b.name();
    });
    for (const QDomAttr &attribute : attributes)
        writer.writeAttribute(attribute.name(), attribute.value());
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            writeElement(writer, child.toElement());
        else if (child.isText())
            writer.writeCharacters(child.nodeValue());
    }
    writer.writeEndElement();
}

} // namespace

QString CClipboardData::documentText(const QDomDocument &document)
{
    const QDomElement root = document.documentElement();
    if (root.isNull())
        return QString();
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    writeElement(writer, root);
    // The writer starts a document that has no declaration with a line feed.
    if (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    return text + QLatin1Char('\n');
}

QString CClipboardData::xmlString()
{
    return documentText(document());
}

QByteArray CClipboardData::xmlData()
{
    return xmlString().toUtf8();
}

bool CClipboardData::readDocument(const QByteArray &data, QDomDocument &document)
{
    if (!isAcceptableDocument(data)) {
        clearData();
        return false;
    }
    return document.setContent(data, false);
}

QDomElement CClipboardData::versionOneRoot(const QDomDocument &document, const QString &name)
{
    const QDomElement root = document.firstChildElement(name);
    return root.isNull() || documentVersion(root) > 1 ? QDomElement() : root;
}

int CClipboardData::documentVersion(const QDomElement &root)
{
    return root.attribute(QStringLiteral("version"), QStringLiteral("0")).toInt();
}

} // namespace P7742::GUI
