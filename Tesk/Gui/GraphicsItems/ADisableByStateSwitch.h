#pragma once
// A library switch that is also greyed out in operate mode while the device state disables
// its function; the base of the application's function switches.

#include "TDisableByState.h"

#include "Graphics/Items/graphicsSwitch.h"

namespace P7742::GUI::GraphicsItems {

class ADisableByStateSwitch : public TDisableByState<quorvel::Gui::Graphics::Items::CGraphicsSwitch>
{
public:
    using LibraryItem = quorvel::Gui::Graphics::Items::CGraphicsSwitch;

    ADisableByStateSwitch(quorvel::Gui::RemoteControlType type, quint64 uniqueId,
                          const QString &label = QString(), QGraphicsItem *parent = nullptr,
                          Qt::WindowFlags flags = {})
        : TDisableByState(type, uniqueId, label, parent, flags)
    { }
    explicit ADisableByStateSwitch(const LibraryItem &other)
        : TDisableByState(other)
    { }
    ADisableByStateSwitch(const ADisableByStateSwitch &other) = default;
    ADisableByStateSwitch &operator=(const ADisableByStateSwitch &other) = default;
    using TDisableByState::operator=;
};

} // namespace P7742::GUI::GraphicsItems
