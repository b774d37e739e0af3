#include "CInputRouting.h"

#include <QDataStream>

namespace quorvel::CoreLib::DataTypes {

const quint8 CInputRouting::m_inputModeMasks[6] = { 0x00, 0x0F, 0x3C, 0xC3, 0xF0, 0xF0 };

namespace {

quint8 bitOf(int n)
{
    return quint8(1u << (n - 1));
}

bool isInput(int n)
{
    return n >= 1 && n <= CInputRouting::inputCount;
}

} // namespace

CInputRouting::CInputRouting()
{
    registerClass();
}

CInputRouting::CInputRouting(InputModes mode, quint8 inputs)
    : m_inputs(inputs)
    , m_inputMode(mode)
{
    registerClass();
}

bool CInputRouting::operator==(const CInputRouting &other) const
{
    return m_inputs == other.m_inputs && m_inputMode == other.m_inputMode;
}

quint8 CInputRouting::inputMask(InputModes mode)
{
    const qint32 index = mode;
    return index >= 0 && index < qint32(sizeof m_inputModeMasks) ? m_inputModeMasks[index] : 0;
}

bool CInputRouting::input(int n) const
{
    return isInput(n) && (m_inputs & bitOf(n)) != 0;
}

bool CInputRouting::setInput(int n, bool on)
{
    if (!isInput(n) || (inputMask(m_inputMode) & bitOf(n)) == 0 || input(n) == on) {
        return false;
    }
    m_inputs ^= bitOf(n);
    return true;
}

void CInputRouting::setInputMode(InputModes mode)
{
    if (mode != m_inputMode) {
        m_inputMode = mode;
        updateInputBits();
    }
}

bool CInputRouting::updateInputBits()
{
    m_inputs &= inputMask(m_inputMode);
    return true;
}

void CInputRouting::registerClass()
{
    static const int id = qRegisterMetaType<CInputRouting>("CInputRouting");
    Q_UNUSED(id);
}

QDataStream &operator<<(QDataStream &stream, const CInputRouting &routing)
{
    stream << qint32(CInputRouting::streamVersion) << qint32(routing.inputMode());
    for (int n = 1; n <= CInputRouting::inputCount; ++n) {
        stream << routing.input(n);
    }
    return stream;
}

QDataStream &operator>>(QDataStream &stream, CInputRouting &routing)
{
    qint32 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok || version != CInputRouting::streamVersion) {
        return stream;
    }
    qint32 mode = 0;
    bool inputs[CInputRouting::inputCount] = {};
    stream >> mode;
    for (bool &on : inputs) {
        stream >> on;
    }
    if (stream.status() != QDataStream::Ok) {
        return stream;
    }
    routing.setInputMode(InputModes(mode));
    for (int n = 1; n <= CInputRouting::inputCount; ++n) {
        routing.setInput(n, inputs[n - 1]);
    }
    return stream;
}

} // namespace quorvel::CoreLib::DataTypes
