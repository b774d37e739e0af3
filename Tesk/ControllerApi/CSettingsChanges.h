#pragma once

// CSettingsChanges: edits of the settings file, noted in the order they are made, each with
// its key's full path from the top of the file, and carried out later on another settings
// object. A writer takes them to disk without the settings object of the caller's thread
// holding them unwritten meanwhile; until then they answer for the keys they change.

#include <QString>
#include <QVariant>
#include <QVector>

class QSettings;

namespace P7742::Controller {

class CSettingsChanges
{
public:
    // What the edits say of a key.
    enum class Found { Unchanged, Value, Removed };

    // key: the full path ("Group/Sub/Key"), slashes as QSettings takes them.
    void setValue(const QString &key, const QVariant &value);
    // A key with everything below it ("" for the whole file).
    void remove(const QString &key);

    bool isEmpty() const { return m_edits.isEmpty(); }
    // What the last edit of the key (or of a group above it) made of it; its value in *value.
    Found find(const QString &key, QVariant *value) const;
    // Makes the edits on the settings (at their top level), in order.
    void applyTo(QSettings &settings) const;

    // The key as QSettings stores it: no leading, trailing or doubled slashes.
    static QString normalizedKey(const QString &key);

private:
    struct Edit
    {
        bool remove;
        QString key;
        QVariant value;
    };
    QVector<Edit> m_edits;
};

} // namespace P7742::Controller
