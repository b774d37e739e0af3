#pragma once

#include "strund_global.h"

#include <QMetaType>

class QDataStream;

namespace quorvel::CoreLib::DataTypes {

// Input mode of an amplifier; it decides which of the eight inputs may be switched on
// (inputs 1 to 4 analog A1 to A4, inputs 5 to 8 digital D1 to D4).
enum InputModes : qint32 {
    InputModeNone = 0, // no input
    InputModeAnalog = 1, // A1 to A4
    InputModeDigital12Analog34 = 2, // D1, D2, A3, A4
    InputModeAnalog12Digital34 = 3, // A1, A2, D3, D4
    InputModeDigital = 4, // D1 to D4
    InputModeDigitalLegacy = 5, // D1 to D4, written by earlier versions
};

// Eight input switches constrained by an input mode.
class STRUND_EXPORT CInputRouting
{
public:
    static constexpr int streamVersion = 1;
    static constexpr int inputCount = 8;

    CInputRouting();
    // Takes both as given, without applying the mode's mask.
    CInputRouting(InputModes mode, quint8 inputs);

    bool operator==(const CInputRouting &other) const;
    bool operator!=(const CInputRouting &other) const { return !(*this == other); }

    InputModes inputMode() const { return m_inputMode; }
    quint8 inputs() const { return m_inputs; }
    // The inputs a mode allows, input n in bit n - 1; none for an unknown mode.
    static quint8 inputMask(InputModes mode);

    // True when n is 1 to 8 and input n is on.
    bool input(int n) const;
    // Sets or clears input n when the mode allows it; true only when the input changed.
    bool setInput(int n, bool on);
    // A new mode clears every input it does not allow.
    void setInputMode(InputModes mode);
    bool updateInputBits();

    static void registerClass();

private:
    static const quint8 m_inputModeMasks[6];

    quint8 m_inputs = 0;
    InputModes m_inputMode = InputModeNone;
};

// Stream version, mode and the eight input switches. A reader of another version reads
// nothing more and leaves the routing unchanged, as does a truncated stream.
STRUND_EXPORT QDataStream &operator<<(QDataStream &stream, const CInputRouting &routing);
STRUND_EXPORT QDataStream &operator>>(QDataStream &stream, CInputRouting &routing);

} // namespace quorvel::CoreLib::DataTypes

Q_DECLARE_METATYPE(quorvel::CoreLib::DataTypes::CInputRouting)
