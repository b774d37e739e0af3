#pragma once
// Band numbers and marker keys exchanged between the EQ items and the EQ graph.

#include <QtGlobal>

namespace quorvel::Gui::Graphics {

// Band of an EQ, counting from 1; 0 means no band.
using EqBandNumber = quint16;
// Band number in the low half, marker index in the high half.
using CurveNumberKey = quint32;

} // namespace quorvel::Gui::Graphics
