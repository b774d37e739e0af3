// Descriptor elements and their checks.
#include "deviceService/CParseFwUpdateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace quorvel::CoreLib::DeviceService {

struct CParseFwUpdateFile::Context
{
    QString folder; // canonical folder of the descriptor
    QStringList hardware;
};

namespace {
const QString kMemType = QStringLiteral("MEMTYPE");
const QString kFile = QStringLiteral("FILE");

bool isElement(const QXmlStreamReader &xml, const char *name)
{
    return xml.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Hexadecimal with an optional "0x".
bool parseHex(const QString &text, qint64 &value)
{
    bool ok = false;
    value = text.toLongLong(&ok, 16);
    return ok;
}
} // namespace

CParseFwUpdateFile::CParseFwUpdateFile(QObject *parent)
    : QObject(parent)
{
}

bool CParseFwUpdateFile::parseXmlFile(const QString &path)
{
    m_descriptor = CFwUpdateDescriptor();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorString = tr("Can't open the XML update file.");
        return false;
    }
    const QByteArray content = file.readAll();
    file.close();

    Context context;
    context.folder = QFileInfo(path).canonicalPath();
    QXmlStreamReader xml(content);
    for (;;) {
        if (xml.atEnd()) {
            m_errorString.clear();
            return true;
        }
        xml.readNext();
        if (xml.isStartElement() && !handleElement(xml, context))
            return false;
        if (xml.hasError()) {
            m_errorString = tr("%1 (Line %2)").arg(xml.errorString()).arg(xml.lineNumber());
            return false;
        }
    }
}

bool CParseFwUpdateFile::handleElement(QXmlStreamReader &xml, Context &context)
{
    if (isElement(xml, "HARDWARE")) {
        context.hardware = xml.attributes().value(QLatin1String("TYPE")).toString().split(QLatin1Char(' '));
        return true;
    }
    if (isElement(xml, "LOADS19"))
        return handleLoadS19(xml, context);
    if (isElement(xml, "SERLOAD"))
        return handleSerLoad(xml, context);
    if (isElement(xml, "LOADBIN"))
        return handleLoadBin(xml, context);
    if (isElement(xml, "SCENTRY"))
        return handleScEntry(xml);
    return true;
}

bool CParseFwUpdateFile::required(QXmlStreamReader &xml, const QString &attribute,
                                  const QString &element, QString &value)
{
    value = xml.attributes().value(attribute).toString();
    if (!value.isEmpty())
        return true;
    m_errorString = tr("No attribute or empty atttribute '%1' for '%2' (Line %3)")
                        .arg(attribute, element)
                        .arg(xml.lineNumber());
    return false;
}

// The FILE value as a full path below the descriptor's folder.
bool CParseFwUpdateFile::filePath(QXmlStreamReader &xml, const Context &context,
                                  const QString &element, QString &path)
{
    QString file;
    if (!required(xml, kFile, element, file))
        return false;
    const QString cleaned = QDir::cleanPath(file);
    if (QDir::isAbsolutePath(file) || cleaned == QLatin1String("..")
        || cleaned.startsWith(QLatin1String("../"))) {
        m_errorString = tr("Invalid file path '%1' for '%2' (Line %3)")
                            .arg(file, element)
                            .arg(xml.lineNumber());
        return false;
    }
    path = context.folder + QLatin1Char('/') + file;
    return true;
}

bool CParseFwUpdateFile::handleLoadS19(QXmlStreamReader &xml, Context &context)
{
    const QString element = QStringLiteral("LOADS19");
    QString memType;
    if (!required(xml, kMemType, element, memType))
        return false;
    if (memType.compare(QLatin1String("f"), Qt::CaseInsensitive) != 0
        && memType.compare(QLatin1String("a"), Qt::CaseInsensitive) != 0)
        return true;
    return filePath(xml, context, element, m_descriptor.m_firmwareFile);
}

bool CParseFwUpdateFile::handleSerLoad(QXmlStreamReader &xml, Context &context)
{
    const QString element = QStringLiteral("SERLOAD");
    QString memType;
    if (!required(xml, kMemType, element, memType))
        return false;
    if (memType.compare(QLatin1String("m"), Qt::CaseInsensitive) != 0)
        return true;
    CLoaderDescriptor loader;
    if (!filePath(xml, context, element, loader.m_file))
        return false;
    loader.m_hardwareTypes = context.hardware;
    m_descriptor.m_loaders.append(loader);
    return true;
}

bool CParseFwUpdateFile::handleLoadBin(QXmlStreamReader &xml, Context &context)
{
    const QString element = QStringLiteral("LOADBIN");
    QString memType;
    if (!required(xml, kMemType, element, memType))
        return false;
    if (memType.size() != 1) {
        m_errorString = tr("Not a single character: 'MEMTYPE' = '%1' for 'LOADBIN' (Line %2)")
                            .arg(memType)
                            .arg(xml.lineNumber());
        return false;
    }
    QString addressText;
    if (!required(xml, QStringLiteral("ADR"), element, addressText))
        return false;
    qint64 address = 0;
    if (!parseHex(addressText, address) || address < INT32_MIN || address > INT32_MAX) {
        m_errorString = tr("Could not convert the address '%1' given with attribute 'ADR' for 'LOADBIN' (Line %2)")
                            .arg(addressText)
                            .arg(xml.lineNumber());
        return false;
    }
    CBinFileDescriptor bin;
    if (!filePath(xml, context, element, bin.m_file))
        return false;
    bin.m_memType = memType.at(0).toLatin1();
    bin.m_address = qint32(address);
    m_descriptor.m_binFiles.append(bin);
    return true;
}

bool CParseFwUpdateFile::handleScEntry(QXmlStreamReader &xml)
{
    const QString element = QStringLiteral("SCENTRY");
    CHolmaSecurity entry;
    if (!required(xml, QStringLiteral("VERSION"), element, entry.m_version))
        return false;
    QString code;
    if (!required(xml, QStringLiteral("CODE"), element, code))
        return false;
    const QStringList parts = code.split(QLatin1Char(' '));
    const int expected = int(entry.m_code.size());
    if (parts.size() != expected) {
        m_errorString = tr("SCENTRY does must contain exactly %1 SEC byte, but we have found: %2")
                            .arg(expected)
                            .arg(parts.size());
        return false;
    }
    for (int i = 0; i < expected; ++i) {
        qint64 value = 0;
        // A negative value keeps its low 8 bits.
        if (!parseHex(parts.at(i), value) || value > 255 || value < INT32_MIN) {
            m_errorString = tr("SEC byte '%1' at index %2 is invalid.").arg(parts.at(i)).arg(i);
            return false;
        }
        entry.m_code[size_t(i)] = static_cast<unsigned char>(value & 0xFF);
    }
    m_descriptor.m_securityEntries.append(entry);
    return true;
}

} // namespace quorvel::CoreLib::DeviceService
