#pragma once

// CSettingsChanges: edits of the settings file, noted in the order they are made with the
// names of QSettings' own calls, and carried out later on another settings object. A writer
// takes them to disk without the settings object of the caller's thread holding them
// unwritten meanwhile.

#include <QString>
#include <QVariant>
#include <QVector>

class QSettings;

namespace P7742::Controller {

class CSettingsChanges
{
public:
    void beginGroup(const QString &prefix);
    void endGroup();
    void beginWriteArray(const QString &prefix);
    // Zero-based, as QSettings::setArrayIndex.
    void setArrayIndex(int i);
    void endArray();
    void setValue(const QString &key, const QVariant &value);
    // A key, or a group with everything in it ("" for all of the current group).
    void remove(const QString &key);

    bool isEmpty() const { return m_edits.isEmpty(); }
    // Makes the edits on the settings, in order; every group and array begun is ended.
    void applyTo(QSettings &settings) const;

private:
    enum class Kind { BeginGroup, EndGroup, BeginWriteArray, SetArrayIndex, EndArray, SetValue, Remove };
    struct Edit
    {
        Kind kind;
        QString key;
        QVariant value;
    };
    QVector<Edit> m_edits;
};

} // namespace P7742::Controller
