#include "CEqFilterValues.h"

#include "CEqFilter.h"

#include <QDataStream>

#include <cmath>

namespace quorvel::CoreLib::DataTypes {

namespace {

struct Access
{
    CEqFilterValues::Value value;
    double (CEqFilter::*get)() const;
    void (CEqFilter::*set)(double, bool);
    quint8 (CEqFilter::*getOrder)() const;
    void (CEqFilter::*setOrder)(quint8, bool);
};

const Access accessTable[] = {
    { CEqFilterValues::Frequency, &CEqFilter::frequency, &CEqFilter::setFrequency, nullptr,
      nullptr },
    { CEqFilterValues::Gain, &CEqFilter::gain, &CEqFilter::setGain, nullptr, nullptr },
    { CEqFilterValues::Quality, &CEqFilter::quality, &CEqFilter::setQuality, nullptr, nullptr },
    { CEqFilterValues::Order, nullptr, nullptr, &CEqFilter::order, &CEqFilter::setOrder },
    { CEqFilterValues::SecondFrequency, &CEqFilter::secondFrequency, &CEqFilter::setSecondFrequency,
      nullptr, nullptr },
    { CEqFilterValues::SecondGain, &CEqFilter::secondGain, &CEqFilter::setSecondGain, nullptr,
      nullptr },
    { CEqFilterValues::SecondQuality, &CEqFilter::secondQuality, &CEqFilter::setSecondQuality,
      nullptr, nullptr },
    { CEqFilterValues::SecondOrder, nullptr, nullptr, &CEqFilter::secondOrder,
      &CEqFilter::setSecondOrder },
};

const Access &accessOf(CEqFilterValues::Value value)
{
    for (const Access &access : accessTable) {
        if (access.value == value) {
            return access;
        }
    }
    return accessTable[0];
}

} // namespace

double CEqFilterValues::value(const CEqFilter &filter, Value value)
{
    const Access &access = accessOf(value);
    return access.get ? (filter.*access.get)() : double((filter.*access.getOrder)());
}

void CEqFilterValues::setValue(CEqFilter &filter, Value value, double number, bool markChanged)
{
    const Access &access = accessOf(value);
    if (access.set) {
        (filter.*access.set)(number, markChanged);
    } else {
        (filter.*access.setOrder)(toOrder(number), markChanged);
    }
}

quint8 CEqFilterValues::toOrder(double number)
{
    const double whole = std::trunc(number);
    // Out-of-range text values must not reach an undefined conversion.
    if (!std::isfinite(whole) || std::fabs(whole) > 1e15) {
        return 0;
    }
    return quint8(qint64(whole) & 0xFF);
}

bool CEqFilterValues::equal(const CEqFilter &left, const CEqFilter &right, Set values)
{
    for (const Access &access : accessTable) {
        if ((values & access.value) && value(left, access.value) != value(right, access.value)) {
            return false;
        }
    }
    return true;
}

void CEqFilterValues::copy(CEqFilter &target, const CEqFilter &source, Set values)
{
    for (const Access &access : accessTable) {
        if (values & access.value) {
            setValue(target, access.value, value(source, access.value), true);
        }
    }
}

void CEqFilterValues::write(QDataStream &stream, const CEqFilter &filter, Set values)
{
    for (const Access &access : accessTable) {
        if (!(values & access.value)) {
            continue;
        }
        if (access.get) {
            stream << (filter.*access.get)();
        } else {
            stream << qint8((filter.*access.getOrder)());
        }
    }
}

bool CEqFilterValues::read(QDataStream &stream, Set values, Numbers &numbers)
{
    int index = 0;
    for (const Access &access : accessTable) {
        if (!(values & access.value)) {
            continue;
        }
        if (access.get) {
            stream >> numbers[index++];
        } else {
            qint8 order = 0;
            stream >> order;
            numbers[index++] = double(quint8(order));
        }
    }
    return stream.status() == QDataStream::Ok;
}

void CEqFilterValues::apply(CEqFilter &filter, Set values, const Numbers &numbers)
{
    int index = 0;
    for (const Access &access : accessTable) {
        if (values & access.value) {
            setValue(filter, access.value, numbers[index++], true);
        }
    }
}

} // namespace quorvel::CoreLib::DataTypes
