#pragma once

// CAmplifierRowData: the value a row of an amplifier-columns table keeps (the preset slots,
// the property comparison): channel and record of its key, the amplifiers contributing the
// row, its display name and the difference flags (one per amplifier column; the first is the
// row's disagreement state).

#include <QSet>
#include <QString>
#include <QVector>

namespace P7742::GUI::Views::Tabs {

class CAmplifierRowData
{
public:
    int deviceChannel() const { return m_deviceChannel; }
    void setDeviceChannel(int channel) { m_deviceChannel = channel; }
    quint16 record() const { return quint16(m_record); }
    void setRecord(int record) { m_record = record; }
    // The number of amplifiers contributing the row. The contributors are a set, so that a
    // record announced again for an amplifier already counted changes nothing.
    int referenceCounter() const { return m_amplifiers.count(); }
    // Whether the amplifier was not counted before.
    bool addAmplifier(const QString &amplifierId);
    // Whether the amplifier was counted.
    bool removeAmplifier(const QString &amplifierId) { return m_amplifiers.remove(amplifierId); }
    bool hasAmplifier(const QString &amplifierId) const { return m_amplifiers.contains(amplifierId); }
    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString &name) { m_displayName = name; }

    // False for an index outside the flags.
    bool isDifferentValue(int index) const;
    bool hasDifferentValues() const { return m_differentCount > 0; }
    int differentCount() const { return m_differentCount; }
    // Ignored for an index outside the flags.
    void setDifferentValue(int index, bool different);
    void clearDifferentValue();
    void insertColumns(int position, int count);
    void removeColumns(int position, int count);
    int flagCount() const { return m_different.count(); }

private:
    int m_deviceChannel = -1;
    int m_record = -1;
    int m_differentCount = 0;
    QString m_displayName;
    QVector<bool> m_different;
    QSet<QString> m_amplifiers;
};

} // namespace P7742::GUI::Views::Tabs
