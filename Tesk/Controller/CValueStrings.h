#pragma once

// CValueStrings: the value-text lists of list-valued properties. Each distinct list is
// kept once under a small index (from 1); an index, once given out, keeps its meaning while
// the application runs. 0: the property has no texts; -1: its range is not known.

#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

namespace quorvel::RemLib::RemoteDriver {
class CDeviceProperty;
}
namespace P7742::DataModel {
class CDevicePropertyRecord;
}

namespace P7742::Controller {

class AController;
class ADevice;

class CValueStrings
{
public:
    using Strings = QMap<double, QString>;

    CValueStrings() = default;
    ~CValueStrings();
    CValueStrings(const CValueStrings &) = delete;
    CValueStrings &operator=(const CValueStrings &) = delete;

    int index(quint16 deviceId, const QString &name, quint16 speakerId, double minimum, double maximum, double step,
              AController *controller);
    int index(quint16 deviceId, const QString &name, quint16 speakerId, const QVariant &minimum,
              const QVariant &maximum, const QVariant &step, AController *controller);
    int index(quint16 deviceId, const DataModel::CDevicePropertyRecord &record, quint16 speakerId,
              AController *controller);
    int index(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property, AController *controller);
    // The same for the record's device object as already found: the device is not looked up.
    int index(const ADevice &device, const DataModel::CDevicePropertyRecord &record, quint16 speakerId);
    // The text for exactly that value; null when the list or the value is missing.
    QString stringValue(int index, double value) const;
    // The index of a stored list equal to the map; -1 for null or none.
    int lookupEntry(const Strings *strings) const;
    void clear();
    int nextIndex() const { return m_nextIndex; }

private:
    // What a device's list is read from: the driver cache and its generation, the driver GUID,
    // the property's name, the speaker and the range. The same source gives the same index
    // while the cache's generation stays.
    struct Source
    {
        const void *cache = nullptr;
        quint64 generation = 0;
        quint32 guid = 0;
        QString name;
        quint16 speakerId = 0;
        double minimum = 0;
        double maximum = 0;
        double step = 0;
        bool operator==(const Source &other) const;
    };
    friend uint qHash(const Source &source, uint seed);

    // The index of the device object's list: the one of its source, else read and stored.
    int indexOn(const ADevice &device, const QString &name, quint16 speakerId, double minimum, double maximum,
                double step);
    // The index of the device's list, read from its driver: stored when new.
    int listIndex(const ADevice &device, const QString &name, quint16 speakerId, double minimum, double maximum,
                  double step);

    // A hash of a list's contents: equal lists hash equal.
    static uint contentHash(const Strings &strings);

    int m_nextIndex = 1;
    QHash<int, std::shared_ptr<const Strings>> m_lists;
    // The indexes of the stored lists by their content hash: a lookup compares only the
    // lists of its hash, not every list stored.
    QMultiHash<uint, int> m_byContent;
    // The index given for each source read so far (0 for none), so a source read again
    // builds and compares no list; dropped by clear().
    QHash<Source, int> m_bySource;
};

} // namespace P7742::Controller
