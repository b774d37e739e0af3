// Table-backed readers shared by the Linux readers and the tests.
#include "TableReaders.h"

#include <cstring>

namespace quorvel::SystemInfo::Platform {

RegistryValue DeviceRegistry::property(int id, const QString &key) const
{
    QVariantMap props;
    if (!properties(id, props))
        return RegistryValue();
    return props.value(key);
}

bool TableKernelValues::text(const char *name, QString &value) const
{
    const QVariant v = m_values.value(QByteArray(name));
    if (v.userType() != QMetaType::QString)
        return false;
    const QString s = v.toString();
    if (s.toUtf8().size() >= kTextBufferSize)
        return false; // does not fit the read buffer
    value = s;
    return true;
}

bool TableKernelValues::value32(const char *name, quint32 &value) const
{
    const QVariant v = m_values.value(QByteArray(name));
    if (v.userType() != QMetaType::UInt)
        return false;
    value = v.toUInt();
    return true;
}

bool TableKernelValues::value64(const char *name, quint64 &value) const
{
    const QVariant v = m_values.value(QByteArray(name));
    if (v.userType() != QMetaType::ULongLong)
        return false;
    value = v.toULongLong();
    return true;
}

bool TableSelectors::answer(quint32 selector, qint32 &value) const
{
    const auto it = m_answers.constFind(selector);
    if (it == m_answers.constEnd())
        return false;
    value = it.value();
    return true;
}

bool TableRegistry::servicesOfClass(const QString &className, std::vector<int> &ids,
                                    int &errorCode) const
{
    ids.clear();
    const auto failing = m_failing.constFind(className);
    if (!m_reachable || failing != m_failing.constEnd()) {
        errorCode = failing != m_failing.constEnd() ? failing.value() : 5;
        return false;
    }
    errorCode = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].className == className || m_entries[i].conforms.contains(className))
            ids.push_back(int(i));
    }
    return true;
}

int TableRegistry::parent(int id) const
{
    return valid(id) ? m_entries[size_t(id)].parent : -1;
}

QString TableRegistry::className(int id) const
{
    return valid(id) ? m_entries[size_t(id)].className : QString();
}

QString TableRegistry::name(int id) const
{
    if (!valid(id))
        return QString();
    const RegistryEntry &e = m_entries[size_t(id)];
    return e.name.isNull() ? QStringLiteral("") : e.name;
}

bool TableRegistry::conformsTo(int id, const QString &className) const
{
    return valid(id)
        && (m_entries[size_t(id)].className == className
            || m_entries[size_t(id)].conforms.contains(className));
}

bool TableRegistry::properties(int id, QVariantMap &props) const
{
    if (!valid(id) || !m_entries[size_t(id)].propertiesReadable)
        return false;
    props = m_entries[size_t(id)].properties;
    return true;
}

RegistryValue TableRegistry::searchRecursive(int id, const QString &key) const
{
    if (!valid(id))
        return RegistryValue();
    const RegistryEntry &e = m_entries[size_t(id)];
    if (e.propertiesReadable && e.properties.contains(key))
        return e.properties.value(key);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].parent == id) {
            const RegistryValue v = searchRecursive(int(i), key);
            if (v.isValid())
                return v;
        }
    }
    return RegistryValue();
}

int TableRegistry::add(RegistryEntry entry)
{
    m_entries.push_back(std::move(entry));
    return int(m_entries.size() - 1);
}

bool TableFileSystems::volumes(QStringList &paths) const
{
    if (!m_volumesReadable)
        return false;
    paths.clear();
    for (const Volume &v : m_volumes)
        paths << v.path;
    return true;
}

bool TableFileSystems::figures(const QString &path, FileSystemFigures &info) const
{
    for (const Volume &v : m_volumes) {
        if (v.path == path) {
            if (!v.readable)
                return false;
            info = v.figures;
            return true;
        }
    }
    return false;
}

int TableFileSystems::caseSensitivity(const QString &path) const
{
    for (const Volume &v : m_volumes) {
        if (v.path == path)
            return v.caseSensitivity;
    }
    return -1;
}

int copyDriverValue(const QByteArray &value, char *buffer, int bufferSize)
{
    if (!buffer || bufferSize < 1)
        return -3;
    if (value.size() < bufferSize) {
        std::memcpy(buffer, value.constData(), size_t(value.size()));
        buffer[value.size()] = '\0';
        return 0;
    }
    int cut = bufferSize - 1;
    // Never end inside a UTF-8 sequence: back up over continuation bytes.
    while (cut > 0 && (quint8(value[cut]) & 0xC0) == 0x80)
        --cut;
    std::memcpy(buffer, value.constData(), size_t(cut));
    buffer[cut] = '\0';
    buffer[bufferSize - 1] = '\0';
    return -3;
}

int TableDriverInfo::value(const char *key, char *buffer, int bufferSize) const
{
    lookups.append(QByteArray(key));
    if (!m_installed)
        return -1;
    const auto it = m_values.constFind(QByteArray(key));
    if (it == m_values.constEnd())
        return -2;
    return copyDriverValue(it.value(), buffer, bufferSize);
}

} // namespace quorvel::SystemInfo::Platform
