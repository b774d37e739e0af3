#pragma once
// The unit converter convention of the value items: a converter called with false turns a
// device value into the displayed value in place, with true the reverse, and with false on an
// empty QString value supplies the unit text. A null converter converts nothing.

#include "controlData.h"
#include "penvik_global.h"

#include <QString>
#include <QVariant>

namespace quorvel::Gui::Graphics::Items::ValueConversion {

// value converted for display (toDevice false) or back to device units (true).
PENVIK_EXPORT QVariant convert(const QVariant &value, CControlData::UnitConverter converter,
                               bool toDevice);
PENVIK_EXPORT double convert(double value, CControlData::UnitConverter converter, bool toDevice);
// The unit text the converter supplies; empty without a converter.
PENVIK_EXPORT QString unitText(CControlData::UnitConverter converter);

} // namespace quorvel::Gui::Graphics::Items::ValueConversion
