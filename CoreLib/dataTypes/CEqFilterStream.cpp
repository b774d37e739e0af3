#include "CEqFilterStream.h"

#include "AFilterShelf.h"
#include "CEqFilter.h"
#include "CEqStreamVersion.h"
#include "CFilterAsymmetric.h"
#include "CFilterNotch.h"
#include "CFilterPeq.h"
#include "CSingleBandFilter.h"

#include <QDataStream>

namespace quorvel::CoreLib::DataTypes {

namespace {

// How a curve streams each filter type.
struct Layout
{
    int type;
    // Version of the concrete class ahead of the block (parametric and notch).
    const qint16 *classVersion;
    const qint16 *blockVersion;
    CEqFilterValues::Set values;
};

const Layout layouts[] = {
    { Peq, &CFilterPeq::m_streamVersion, &CSingleBandFilter::m_streamVersion,
      CEqFilterStream::m_singleBandValues },
    { Notch, &CFilterNotch::m_streamVersion, &CSingleBandFilter::m_streamVersion,
      CEqFilterStream::m_singleBandValues },
    { LoShelf, nullptr, &AFilterShelf::m_streamVersion, CEqFilterStream::m_shelfValues },
    { HiShelf, nullptr, &AFilterShelf::m_streamVersion, CEqFilterStream::m_shelfValues },
    { Asymmetric, nullptr, &CFilterAsymmetric::m_streamVersion,
      CEqFilterStream::m_asymmetricValues },
};

const Layout *layoutOf(int type)
{
    for (const Layout &layout : layouts) {
        if (layout.type == type) {
            return &layout;
        }
    }
    return nullptr;
}

} // namespace

void CEqFilterStream::writeBase(QDataStream &stream, const CEqFilter &filter)
{
    stream << CEqFilter::m_streamVersion << qint8(filter.type()) << qint8(filter.enabled() ? 1 : 0)
           << qint16(filter.bandNumber()) << qint16(filter.changesFlags() & 0xFFFF);
}

namespace {

// The fields of a base block, applied only once the whole block was read.
struct BaseFields
{
    qint8 enabled = 0;
    qint16 band = 0;
    qint16 flags = 0;

    bool read(QDataStream &stream)
    {
        if (!CEqStreamVersion::readAndAccept(stream)) {
            return false;
        }
        qint8 type = 0;
        stream >> type >> enabled >> band >> flags;
        return stream.status() == QDataStream::Ok;
    }

    void apply(CEqFilter &filter) const
    {
        filter.setEnabled(enabled != 0, true);
        filter.setBandNumber(quint16(band), true);
        filter.setChangesFlags(quint16(flags));
    }
};

} // namespace

bool CEqFilterStream::readBase(QDataStream &stream, CEqFilter &filter)
{
    BaseFields base;
    if (!base.read(stream)) {
        return false;
    }
    base.apply(filter);
    return true;
}

void CEqFilterStream::writeBlock(QDataStream &stream, qint16 version, const CEqFilter &filter,
                                 CEqFilterValues::Set values)
{
    stream << version;
    writeBase(stream, filter);
    CEqFilterValues::write(stream, filter, values);
}

bool CEqFilterStream::readBlock(QDataStream &stream, CEqFilter &filter, CEqFilterValues::Set values)
{
    // A block whose inner base block is unreadable leaves its values alone too:
    // their place in the stream is unknown. A short block changes nothing.
    BaseFields base;
    CEqFilterValues::Numbers numbers {};
    if (!CEqStreamVersion::readAndAccept(stream) || !base.read(stream) ||
        !CEqFilterValues::read(stream, values, numbers)) {
        return false;
    }
    base.apply(filter);
    filter.setEnabled(filter.enabled(), true);
    CEqFilterValues::apply(filter, values, numbers);
    return true;
}

bool CEqFilterStream::canWrite(const CEqFilter &filter)
{
    return layoutOf(filter.type()) != nullptr;
}

bool CEqFilterStream::writeForm(QDataStream &stream, const CEqFilter &filter)
{
    const Layout *layout = layoutOf(filter.type());
    if (!layout) {
        return false;
    }
    if (layout->classVersion) {
        stream << *layout->classVersion;
    }
    writeBlock(stream, *layout->blockVersion, filter, layout->values);
    return true;
}

bool CEqFilterStream::readForm(QDataStream &stream, CEqFilter &filter)
{
    const Layout *layout = layoutOf(filter.type());
    if (!layout || (layout->classVersion && !CEqStreamVersion::readAndAccept(stream))) {
        return false;
    }
    return readBlock(stream, filter, layout->values);
}

QDataStream &CEqFilterStream::put(QDataStream &stream, const CEqFilter &filter)
{
    writeForm(stream, filter);
    return stream;
}

QDataStream &CEqFilterStream::get(QDataStream &stream, CEqFilter &filter)
{
    readForm(stream, filter);
    return stream;
}

bool CEqFilterStream::writeTyped(QDataStream &stream, const CEqFilter &filter)
{
    if (!canWrite(filter)) {
        return false;
    }
    stream << qint32(filter.type());
    return writeForm(stream, filter);
}

CEqFilter *CEqFilterStream::readTyped(QDataStream &stream, int type)
{
    if (!layoutOf(type)) {
        return nullptr;
    }
    CEqFilter *filter = CEqFilter::createFilter(EqFilterType(type));
    readForm(stream, *filter);
    return filter;
}

} // namespace quorvel::CoreLib::DataTypes
