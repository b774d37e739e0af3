#pragma once

// What the report sections read of the platform: kernel values by name, 32-bit selector
// answers, a device registry and the file systems. The sections never touch the platform
// themselves; one provider hands them these four readers, and tests replace it.

#include "qvSystemInfoMac.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace quorvel::SystemInfo::Platform {

// Kernel values by name. A text read fails when the value does not fit the 512-byte buffer
// (511 bytes and its terminating zero).
class KernelValues
{
public:
    static constexpr int kTextBufferSize = 512;
    virtual ~KernelValues() = default;
    virtual bool text(const char *name, QString &value) const = 0;
    virtual bool value32(const char *name, quint32 &value) const = 0;
    virtual bool value64(const char *name, quint64 &value) const = 0;
};

// Four-character selector codes answered with one signed 32-bit value.
class Selectors
{
public:
    virtual ~Selectors() = default;
    virtual bool answer(quint32 selector, qint32 &value) const = 0;
    static constexpr quint32 code(const char (&c)[5])
    {
        return (quint32(quint8(c[0])) << 24) | (quint32(quint8(c[1])) << 16)
            | (quint32(quint8(c[2])) << 8) | quint32(quint8(c[3]));
    }
};

// A string property that has no direct C-string view: its full text is still there.
struct NoDirectView
{
    QString text;
};

// A registry property value: QString, NoDirectView, QByteArray (data), bool, QVariantMap
// (dictionary), or a number whose QVariant type tells its width: short (16-bit), int (32-bit
// signed), qlonglong (64-bit signed).
using RegistryValue = QVariant;

// The device registry: entries with a class, properties and a parent. Entry ids are >= 0.
class DeviceRegistry
{
public:
    virtual ~DeviceRegistry() = default;
    // False when the registry cannot be reached at all (the "master port").
    virtual bool reachable() const = 0;
    // Entries of a class in registry order; false with a code when the lookup failed.
    virtual bool servicesOfClass(const QString &className, std::vector<int> &ids,
                                 int &errorCode) const = 0;
    // The root entry, -1 when there is none.
    virtual int root() const = 0;
    virtual int parent(int id) const = 0;
    virtual QString className(int id) const = 0;
    virtual QString name(int id) const = 0;
    virtual bool conformsTo(int id, const QString &className) const = 0;
    // All properties; false when they cannot be read.
    virtual bool properties(int id, QVariantMap &props) const = 0;

    // One property of the entry (invalid when absent).
    RegistryValue property(int id, const QString &key) const;
    // The property on the entry or the first child below it (depth first) that has it.
    virtual RegistryValue searchRecursive(int id, const QString &key) const = 0;
};

using FileSystemFigures = MacSysInfo::FileSystemInfo;

class FileSystems
{
public:
    virtual ~FileSystems() = default;
    // The mount points the volume section lists; false when they cannot be read.
    virtual bool volumes(QStringList &paths) const = 0;
    virtual bool figures(const QString &path, FileSystemFigures &info) const = 0;
    // 1 case sensitive, 2 case preserving, 0 not case sensitive, -1 undetermined.
    virtual int caseSensitivity(const QString &path) const = 0;
    // Whether a file exists at an absolute path of the system.
    virtual bool fileExists(const QString &path) const = 0;
};

// Looks up a string of the USB-serial driver by key ("CFBundleVersion", "CFBundleName") into
// a buffer, with the property-list reader's results: 0 copied, -1 no driver, -2 no such key,
// -3 cut to bufferSize - 1 bytes and terminated.
class DriverInfo
{
public:
    virtual ~DriverInfo() = default;
    virtual int value(const char *key, char *buffer, int bufferSize) const = 0;
};

// The four readers the sections use.
struct Readers
{
    std::unique_ptr<KernelValues> kernel;
    std::unique_ptr<Selectors> selectors;
    std::unique_ptr<DeviceRegistry> registry;
    std::unique_ptr<FileSystems> fileSystems;
    std::unique_ptr<DriverInfo> serialDriver;
};

// The readers in use: the Linux ones over the root folder "/" (made anew once they are a
// second old) unless a test installed its own. Any thread.
std::shared_ptr<const Readers> readers();
// Replaces the readers (tests); null restores the Linux readers over "/".
void installReaders(std::unique_ptr<Readers> readers);
// The Linux readers over a root folder (a fixture tree in tests).
std::unique_ptr<Readers> linuxReaders(const QString &rootFolder);

} // namespace quorvel::SystemInfo::Platform

Q_DECLARE_METATYPE(quorvel::SystemInfo::Platform::NoDirectView)
