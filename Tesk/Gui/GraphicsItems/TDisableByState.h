#pragma once
// The disable-by-state rule shared by the application's switch and radio-button items: in
// operate mode an item is greyed out while the remote manager reports that the device state
// makes its function unavailable (state bit 0x200), besides the library's own reasons.

#include "Graphics/Items/graphicsSwitch.h"
#include "Graphics/WorkMode.h"
#include "types/RemoteControlTypes.h"

#include <QGraphicsItem>
#include <QVariant>

#include <type_traits>

namespace P7742::GUI::GraphicsItems {

// The state bit with which the remote manager marks an item disabled by the device state.
// The item keeps it to itself: the library never sees it.
constexpr quint32 disabledByStateBit = 0x200;

// The rule: disabled exactly in operate mode when disabled by state, not enabled, conflicted
// or locked. Every other work mode leaves the item enabled.
inline bool disabledByRule(quorvel::Gui::Graphics::WorkMode mode, quorvel::Gui::ControlFlags flags,
                           bool disabledByState)
{
    using namespace quorvel::Gui;
    if (mode != Graphics::WM_Operate)
        return false;
    const quint32 usable = quint32(flags) & (CF_Conflicted | CF_Enabled);
    return disabledByState || usable != CF_Enabled || flags.testFlag(CF_Locked);
}

// LibBase is the library's switch or radio-button group. The item's enabled state is always
// the rule's answer: no caller can enable or disable it directly.
template<class LibBase> class TDisableByState : public LibBase
{
public:
    using WorkMode = quorvel::Gui::Graphics::WorkMode;
    using StateFlags = quorvel::Gui::StateFlags;

    using LibraryItem = LibBase;

    TDisableByState(quorvel::Gui::RemoteControlType type, quint64 uniqueId,
                    const QString &label = QString(), QGraphicsItem *parent = nullptr,
                    Qt::WindowFlags flags = {})
        : LibBase(type, uniqueId, label, parent, flags)
    { }
    // All library data of other; not disabled by state until the next state update.
    explicit TDisableByState(const LibBase &other)
        : LibBase(other)
    {
        applyRule();
    }
    TDisableByState(const TDisableByState &other)
        : LibBase(other)
        , m_disabledByState(other.m_disabledByState)
    {
        applyRule();
    }
    TDisableByState &operator=(const TDisableByState &other)
    {
        if (this != &other) {
            LibBase::operator=(other);
            m_disabledByState = other.m_disabledByState;
            applyRule();
        }
        return *this;
    }
    TDisableByState &operator=(const LibBase &other)
    {
        if (this != &other) {
            LibBase::operator=(other);
            m_disabledByState = false;
            applyRule();
        }
        return *this;
    }

    virtual void setDisabledByState(bool disabled)
    {
        m_disabledByState = disabled;
        applyRule();
    }
    bool disabledByState() const { return m_disabledByState; }
    bool isToDisable() const
    {
        return disabledByRule(this->workMode(), this->controlFlags(), m_disabledByState);
    }

    // Takes bit 0x200 out for itself and hands the other bits to the library unchanged. A
    // switch disabled by state or in edit mode never shows different values.
    void setState(StateFlags flags) override
    {
        setDisabledByState(quint32(flags) & disabledByStateBit);
        LibBase::setState(StateFlags(quint32(flags) & ~disabledByStateBit));
        if constexpr (std::is_base_of_v<quorvel::Gui::Graphics::Items::CGraphicsSwitch, LibBase>) {
            if (m_disabledByState || this->workMode() == quorvel::Gui::Graphics::WM_Edit)
                this->SetHasDifferentValues(false);
        }
    }

    // Outside operate mode the mode is stored before the item is enabled, so that the enabled
    // change passes the rule.
    void setWorkMode(WorkMode mode) override
    {
        if (mode == quorvel::Gui::Graphics::WM_Operate) {
            LibBase::setWorkMode(mode);
            applyRule();
            return;
        }
        quorvel::Gui::Graphics::Items::CControlData::setWorkMode(mode);
        QGraphicsItem::setEnabled(true);
        LibBase::setWorkMode(mode);
    }

protected:
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value) override
    {
        if (change == QGraphicsItem::ItemEnabledChange)
            return QVariant(!isToDisable());
        return LibBase::itemChange(change, value);
    }

private:
    void applyRule() { QGraphicsItem::setEnabled(!isToDisable()); }

    bool m_disabledByState = false;
};

} // namespace P7742::GUI::GraphicsItems
