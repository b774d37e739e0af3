#include "CAppSettings.h"

#include "CSettingsWriter.h"

#include <atomic>

namespace P7742::Controller {

namespace {
std::atomic<CSettingsWriter *> g_writer { nullptr };
}

void CAppSettings::setWriter(CSettingsWriter *writer)
{
    g_writer = writer;
}

CSettingsWriter *CAppSettings::writer()
{
    return g_writer;
}

CAppSettings::CAppSettings() = default;

CAppSettings::~CAppSettings()
{
    if (m_changes.isEmpty())
        return;
    if (CSettingsWriter *writer = g_writer) {
        writer->write(std::move(m_changes));
        return;
    }
    m_changes.applyTo(m_file);
}

QString CAppSettings::fullKey(const QString &key) const
{
    QString path;
    for (const Group &group : m_groups) {
        path += group.name + QLatin1Char('/');
        if (group.index > 0)
            path += QString::number(group.index) + QLatin1Char('/');
    }
    return CSettingsChanges::normalizedKey(path + key);
}

void CAppSettings::beginGroup(const QString &prefix)
{
    m_groups.append({ CSettingsChanges::normalizedKey(prefix), false, 0, -1 });
}

void CAppSettings::endGroup()
{
    if (!m_groups.isEmpty() && !m_groups.constLast().array)
        m_groups.removeLast();
}

int CAppSettings::beginReadArray(const QString &prefix)
{
    m_groups.append({ CSettingsChanges::normalizedKey(prefix), true, 0, -1 });
    return value(QStringLiteral("size")).toInt();
}

void CAppSettings::beginWriteArray(const QString &prefix, int size)
{
    m_groups.append({ CSettingsChanges::normalizedKey(prefix), true, 0, size < 0 ? 0 : -1 });
    if (size < 0)
        remove(QStringLiteral("size"));
    else
        setValue(QStringLiteral("size"), size);
}

void CAppSettings::setArrayIndex(int i)
{
    if (m_groups.isEmpty() || !m_groups.constLast().array)
        return;
    Group &group = m_groups.last();
    group.index = qMax(i, 0) + 1;
    if (group.size != -1 && group.index > group.size)
        group.size = group.index;
}

void CAppSettings::endArray()
{
    if (m_groups.isEmpty() || !m_groups.constLast().array)
        return;
    const Group group = m_groups.takeLast();
    if (group.size != -1)
        setValue(group.name + QStringLiteral("/size"), group.size);
}

CSettingsChanges::Found CAppSettings::find(const QString &key, QVariant *value) const
{
    const QString path = fullKey(key);
    const CSettingsChanges::Found own = m_changes.find(path, value);
    if (own != CSettingsChanges::Found::Unchanged)
        return own;
    if (const CSettingsWriter *writer = g_writer)
        return writer->find(m_file.fileName(), path, value);
    return CSettingsChanges::Found::Unchanged;
}

const QSettings &CAppSettings::file() const
{
    // A change the writer put in the file since this object read it is no longer held by the
    // writer: the file is read again (when it changed) to see it.
    if (g_writer)
        m_file.sync();
    return m_file;
}

QVariant CAppSettings::value(const QString &key, const QVariant &defaultValue) const
{
    QVariant found;
    switch (find(key, &found)) {
    case CSettingsChanges::Found::Value:
        return found;
    case CSettingsChanges::Found::Removed:
        return defaultValue;
    case CSettingsChanges::Found::Unchanged:
        break;
    }
    return file().value(fullKey(key), defaultValue);
}

bool CAppSettings::contains(const QString &key) const
{
    switch (find(key, nullptr)) {
    case CSettingsChanges::Found::Value:
        return true;
    case CSettingsChanges::Found::Removed:
        return false;
    case CSettingsChanges::Found::Unchanged:
        break;
    }
    return file().contains(fullKey(key));
}

void CAppSettings::setValue(const QString &key, const QVariant &value)
{
    m_changes.setValue(fullKey(key), value);
}

void CAppSettings::remove(const QString &key)
{
    m_changes.remove(fullKey(key));
}

} // namespace P7742::Controller
