#pragma once
// A library radio-button group that is also greyed out in operate mode while the device state
// disables its function; the base of the application's function radio groups.

#include "TDisableByState.h"

#include "Graphics/Items/graphicsRadioButton.h"

namespace P7742::GUI::GraphicsItems {

class ADisableByStateRadioButton
    : public TDisableByState<quorvel::Gui::Graphics::Items::CGraphicsRadioButton>
{
public:
    using LibraryItem = quorvel::Gui::Graphics::Items::CGraphicsRadioButton;

    ADisableByStateRadioButton(quorvel::Gui::RemoteControlType type, quint64 uniqueId,
                               const QString &label = QString(), QGraphicsItem *parent = nullptr,
                               Qt::WindowFlags flags = {})
        : TDisableByState(type, uniqueId, label, parent, flags)
    { }
    explicit ADisableByStateRadioButton(const LibraryItem &other)
        : TDisableByState(other)
    { }
    ADisableByStateRadioButton(const ADisableByStateRadioButton &other) = default;
    ADisableByStateRadioButton &operator=(const ADisableByStateRadioButton &other) = default;
    using TDisableByState::operator=;
};

} // namespace P7742::GUI::GraphicsItems
