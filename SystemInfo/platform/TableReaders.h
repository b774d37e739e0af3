#pragma once

// Readers backed by tables: the Linux readers fill them from the system, tests fill them by
// hand.

#include "SystemReads.h"

#include <QHash>
#include <QMap>

namespace quorvel::SystemInfo::Platform {

// Kernel values: a name maps to a QString (text), a quint32 (4 bytes) or a quint64 (8 bytes).
class TableKernelValues : public KernelValues
{
public:
    bool text(const char *name, QString &value) const override;
    bool value32(const char *name, quint32 &value) const override;
    bool value64(const char *name, quint64 &value) const override;
    void set(const char *name, const QVariant &value) { m_values.insert(QByteArray(name), value); }

private:
    QHash<QByteArray, QVariant> m_values;
};

class TableSelectors : public Selectors
{
public:
    bool answer(quint32 selector, qint32 &value) const override;
    void set(const char (&c)[5], qint32 value) { m_answers.insert(code(c), value); }

private:
    QHash<quint32, qint32> m_answers;
};

// One registry entry.
struct RegistryEntry
{
    QString className;
    QString name;
    int parent = -1;
    QStringList conforms; // further classes the entry conforms to
    QVariantMap properties;
    bool propertiesReadable = true;
};

class TableRegistry : public DeviceRegistry
{
public:
    bool reachable() const override { return m_reachable; }
    bool servicesOfClass(const QString &className, std::vector<int> &ids,
                         int &errorCode) const override;
    int root() const override { return m_root; }
    int parent(int id) const override;
    QString className(int id) const override;
    QString name(int id) const override;
    bool conformsTo(int id, const QString &className) const override;
    bool properties(int id, QVariantMap &props) const override;
    RegistryValue searchRecursive(int id, const QString &key) const override;

    // Adds an entry and returns its id.
    int add(RegistryEntry entry);
    RegistryEntry &entry(int id) { return m_entries[size_t(id)]; }
    void setRoot(int id) { m_root = id; }
    void setReachable(bool reachable) { m_reachable = reachable; }
    // Makes the lookup of a class fail with a code.
    void failClass(const QString &className, int errorCode) { m_failing.insert(className, errorCode); }

private:
    bool valid(int id) const { return id >= 0 && size_t(id) < m_entries.size(); }
    std::vector<RegistryEntry> m_entries;
    QMap<QString, int> m_failing;
    int m_root = -1;
    bool m_reachable = true;
};

class TableFileSystems : public FileSystems
{
public:
    bool volumes(QStringList &paths) const override;
    bool figures(const QString &path, FileSystemFigures &info) const override;
    int caseSensitivity(const QString &path) const override;
    bool fileExists(const QString &path) const override { return m_files.contains(path); }

    struct Volume
    {
        QString path;
        bool readable = true;
        FileSystemFigures figures;
        int caseSensitivity = 1;
    };
    void addVolume(const Volume &v) { m_volumes.append(v); }
    void setVolumesReadable(bool readable) { m_volumesReadable = readable; }
    void addFile(const QString &path) { m_files.append(path); }

private:
    QList<Volume> m_volumes;
    QStringList m_files;
    bool m_volumesReadable = true;
};

// Driver values from a key table with the reader's copy rules; no table: -1 for every key.
class TableDriverInfo : public DriverInfo
{
public:
    int value(const char *key, char *buffer, int bufferSize) const override;
    void setInstalled(bool installed) { m_installed = installed; }
    void set(const char *key, const QByteArray &value) { m_values.insert(QByteArray(key), value); }
    // Keys looked up so far, in order.
    mutable QList<QByteArray> lookups;

private:
    bool m_installed = false;
    QHash<QByteArray, QByteArray> m_values;
};

// Copies value into buffer with the property-list reader's rules: 0 copied, -3 cut and
// terminated (never inside a UTF-8 sequence).
int copyDriverValue(const QByteArray &value, char *buffer, int bufferSize);

} // namespace quorvel::SystemInfo::Platform
