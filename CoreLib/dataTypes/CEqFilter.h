#pragma once

#include "strund_global.h"

#include "dataTypes/EqFilterType.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>

class QDataStream;

namespace quorvel::CoreLib::DataTypes {

// One EQ filter placed on a numbered band. The base class holds no values: its
// getters answer neutral values and its value setters do nothing.
class STRUND_EXPORT CEqFilter : public QObject
{
    Q_OBJECT

public:
    // Change flags: which values were set since the flags were last cleared.
    enum ChangeFlag : quint32 {
        EnabledChanged = 0x0001,
        BandNumberChanged = 0x0002,
        FrequencyChanged = 0x0008,
        GainChanged = 0x0010,
        TypeChanged = 0x0020,
        QualityChanged = 0x0040,
        OrderChanged = 0x0100,
        SecondFrequencyChanged = 0x0200,
        SecondGainChanged = 0x0400,
        SecondQualityChanged = 0x0800,
        SecondOrderChanged = 0x1000,
        AllValuesChanged = 0x1F5B,
        AllChangesFlags = 0xFFFFFFFF
    };

    static const qint16 m_streamVersion;

    CEqFilter();
    CEqFilter(const CEqFilter &other);
    ~CEqFilter() override;

    static void registerClass();

    // New default filter of the type's class; null for a type without a class.
    static CEqFilter *createFilter(EqFilterType type);
    // New filter of the source's class carrying its values and flags; null for a
    // null source or a class unknown to the meta-type system.
    static CEqFilter *createFilter(const CEqFilter *source);

    virtual quint16 bandConsumption() const;
    virtual void clear();
    virtual void clearChangesFlags();
    virtual double frequency() const;
    virtual double gain() const;
    // Copies band number, enabled state and change flags; no values.
    virtual CEqFilter &operator=(const CEqFilter &other);
    virtual quint8 order() const;
    virtual double quality() const;
    virtual double secondFrequency() const;
    virtual double secondGain() const;
    virtual quint8 secondOrder() const;
    virtual double secondQuality() const;
    virtual void setBandNumber(quint16 band, bool markChanged);
    virtual void setEnabled(bool enabled, bool markChanged);
    virtual void setFilter(const CEqFilter *source, bool takeChangesFlags);
    virtual void setFrequency(double frequency, bool markChanged);
    virtual void setGain(double gain, bool markChanged);
    virtual void setOrder(quint8 order, bool markChanged);
    virtual void setQuality(double quality, bool markChanged);
    virtual void setSecondFrequency(double frequency, bool markChanged);
    virtual void setSecondGain(double gain, bool markChanged);
    virtual void setSecondOrder(quint8 order, bool markChanged);
    virtual void setSecondQuality(double quality, bool markChanged);
    virtual int type() const;

    quint16 bandNumber() const { return m_bandNumber; }
    bool enabled() const { return m_enabled; }
    quint32 changesFlags() const { return m_changesFlags; }
    // ORs flags into the change flags.
    void markChanges(quint32 flags) { m_changesFlags |= flags; }
    void setChangesFlags(quint32 flags) { m_changesFlags = flags; }

    // Equal when band number, enabled state, type and the values that the type
    // uses are equal; a filter of the base class equals nothing.
    bool operator==(const CEqFilter &other) const;
    bool operator!=(const CEqFilter &other) const { return !(*this == other); }

protected:
    // Registers T once under its qualified class name with its short name as alias.
    template<typename T> static void registerType()
    {
        static const int id = registerAlias(T::staticMetaObject.className(),
                                            qRegisterMetaType<T>(T::staticMetaObject.className()));
        Q_UNUSED(id)
    }

    void storeMark(quint32 flag, bool markChanged);

private:
    static void registerClasses();
    static int registerAlias(const char *className, int id);

    quint16 m_bandNumber = 0;
    quint32 m_changesFlags = 0;
    bool m_enabled = false;
};

STRUND_EXPORT QDataStream &operator<<(QDataStream &stream, const CEqFilter &filter);
STRUND_EXPORT QDataStream &operator>>(QDataStream &stream, CEqFilter &filter);

} // namespace quorvel::CoreLib::DataTypes
