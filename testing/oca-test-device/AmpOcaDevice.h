#pragma once

#include "AmpOcaTable.h"
#include "AmpRoutines.h"

#include "OcaRoot.h"

#include <QMap>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

// The objects of one simulated amplifier in the root block, built from the model's table by
// the population's makers (role and label are the driver object's name, the value its default
// within Min and Max); a text sensor reads its text from texts by driver object name, empty
// when it has none. Takes them out of the root block again.
class AmpOcaDevice
{
public:
    explicit AmpOcaDevice(const quorvel::Testing::AmpModel &model,
                          const QMap<QString, QString> &texts = {});
    ~AmpOcaDevice();
    AmpOcaDevice(const AmpOcaDevice &) = delete;
    AmpOcaDevice &operator=(const AmpOcaDevice &) = delete;

    // Builds and adds every object; the names of those refused land in failed.
    bool build(QStringList &failed);
    const QList<AmpOcaTable::Entry> &entries() const { return m_entries; }

    // The entry of an object by name (or ONo, "0x..."), channel and record; null when none.
    // An EQ band value's name gives the band's entry and, in part, its driver object number.
    const AmpOcaTable::Entry *find(const QString &nameOrNumber, int channel, int record,
                                   quint16 *part = nullptr) const;
    // Its value (or the band part's) as text ("-" for objects without one).
    QString value(const AmpOcaTable::Entry &entry, quint16 part = 0) const;
    // Empty on success, else why not.
    QString setValue(const AmpOcaTable::Entry &entry, const QString &text, quint16 part = 0);
    // Every value that can be read, by ONo; and written back.
    QMap<quint32, QString> snapshot() const;
    void restore(const QMap<quint32, QString> &values);
    // The maker's clear word: ClearAll and ClearSettings restore every writable object's
    // default, ClearChannelAll those of a channel, ClearEQ the EQ bands of a channel (and of
    // one record when the second argument is not 0), ClearPresets drops the presets; the
    // other flags name data the simulation does not keep.
    OcaStatus clear(unsigned int clearWord);
    // One step of every live value (read-only status objects).
    void stepLive(std::mt19937 &random);
    // One step of the amplifier's own routines: power OK follows power on, a calibration or
    // load check steps its state and reports impedances (see AmpRoutines).
    void stepRoutines();

private:
    const quorvel::Testing::AmpModel &m_model;
    const QMap<QString, QString> m_texts;
    QList<AmpOcaTable::Entry> m_entries;
    std::vector<std::unique_ptr<OcaRoot>> m_objects;
    std::map<quint32, OcaRoot *> m_byNumber;
    struct Live
    {
        const AmpOcaTable::Entry *entry;
        class AmpLiveValue *value;
    };
    std::vector<Live> m_live;
    class AmpPresets *m_presets = nullptr;
    std::unique_ptr<quorvel::Testing::AmpRoutines> m_routines;
    // Writes the defaults of the writable objects (and EQ band values) that match.
    void restoreDefaults(const std::function<bool(const quorvel::Testing::AmpObject &, int channel,
                                                  int record)> &matches);
};
