#pragma once

// CAppSettings: the application's settings file as its code reads and writes it, in the calls
// of QSettings. The writes go to the installed settings writer when the object goes, so that
// no write waits for the disk on the caller's thread; the reads see this object's own writes,
// then what the writer holds not yet written, then the file. Without an installed writer (a
// program without the controller) the writes go to the file directly, as QSettings does.

#include "CSettingsChanges.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVector>

namespace P7742::Controller {

class CSettingsWriter;

class CAppSettings
{
public:
    CAppSettings();
    // Hands the writes over (or writes them without a writer).
    ~CAppSettings();
    CAppSettings(const CAppSettings &) = delete;
    CAppSettings &operator=(const CAppSettings &) = delete;

    void beginGroup(const QString &prefix);
    void endGroup();
    // The array's size as stored.
    int beginReadArray(const QString &prefix);
    // size -1: the highest index set plus one, stored at endArray().
    void beginWriteArray(const QString &prefix, int size = -1);
    // Zero-based, as QSettings::setArrayIndex.
    void setArrayIndex(int i);
    void endArray();

    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    bool contains(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    // A key, or a group with everything in it ("" for all of the current group).
    void remove(const QString &key);

    // The writer the writes go to; null: none. Not owned: whoever installs it removes it
    // (null) before it goes.
    static void setWriter(CSettingsWriter *writer);
    static CSettingsWriter *writer();

private:
    struct Group
    {
        QString name;
        bool array = false;
        int index = 0; // one-based as stored; 0 before setArrayIndex()
        int size = -1; // of an array written without a size: the highest index set
    };
    // The key's full path under the groups begun.
    QString fullKey(const QString &key) const;
    CSettingsChanges::Found find(const QString &key, QVariant *value) const;
    // The file as it is now, for a key the writer holds nothing of.
    const QSettings &file() const;

    QVector<Group> m_groups;
    CSettingsChanges m_changes;
    // Reads only: it is never written, so its syncs read the file and never write it.
    mutable QSettings m_file;
};

} // namespace P7742::Controller
