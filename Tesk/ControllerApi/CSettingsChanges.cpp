#include "CSettingsChanges.h"

#include <QSettings>

namespace P7742::Controller {

QString CSettingsChanges::normalizedKey(const QString &key)
{
    QString out;
    out.reserve(key.size());
    for (const QChar c : key) {
        if (c == QLatin1Char('/') && (out.isEmpty() || out.endsWith(QLatin1Char('/'))))
            continue;
        out.append(c);
    }
    if (out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

void CSettingsChanges::setValue(const QString &key, const QVariant &value)
{
    m_edits.append({ false, normalizedKey(key), value });
}

void CSettingsChanges::remove(const QString &key)
{
    m_edits.append({ true, normalizedKey(key), {} });
}

CSettingsChanges::Found CSettingsChanges::find(const QString &key, QVariant *value) const
{
    const QString wanted = normalizedKey(key);
    for (auto it = m_edits.crbegin(); it != m_edits.crend(); ++it) {
        if (!it->remove) {
            if (it->key == wanted) {
                if (value)
                    *value = it->value;
                return Found::Value;
            }
            continue;
        }
        if (it->key.isEmpty() || it->key == wanted
            || (wanted.startsWith(it->key) && wanted.at(it->key.size()) == QLatin1Char('/')))
            return Found::Removed;
    }
    return Found::Unchanged;
}

void CSettingsChanges::applyTo(QSettings &settings) const
{
    for (const Edit &edit : m_edits) {
        if (edit.remove)
            settings.remove(edit.key);
        else
            settings.setValue(edit.key, edit.value);
    }
}

} // namespace P7742::Controller
