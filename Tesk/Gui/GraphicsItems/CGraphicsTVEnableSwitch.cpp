// The Tarvex enable switch: its keys, captions and click rule.
#include "CGraphicsTVEnableSwitch.h"

#include "FunctionKeys.h"

namespace P7742::GUI::GraphicsItems {

using quorvel::Gui::Graphics::WM_Edit;
using LibSwitch = quorvel::Gui::Graphics::Items::CGraphicsSwitch;

namespace {
// The keys the item lists, its own function key last.
const QString *const g_propertyNames[] = { &P7742::Controller::kTarvexName,
                                           &P7742::Controller::kTarvexSessionId,
                                           &P7742::Controller::kTarvexEnable };
} // namespace

CGraphicsTVEnableSwitch::CGraphicsTVEnableSwitch(quorvel::Gui::RemoteControlType type,
                                                 quint64 uniqueId, const QString &label,
                                                 QGraphicsItem *parent, Qt::WindowFlags flags)
    : ADisableByStateSwitch(type, uniqueId, label, parent, flags)
{
    SetSplitButtonIcon(splitButtonIcon);
}

CGraphicsTVEnableSwitch::CGraphicsTVEnableSwitch(const LibraryItem &other)
    : ADisableByStateSwitch(other)
    , m_label(other.label())
{
    SetSplitButtonIcon(splitButtonIcon);
    showCaption();
}

CGraphicsTVEnableSwitch::CGraphicsTVEnableSwitch(const CGraphicsTVEnableSwitch &other)
    : ADisableByStateSwitch(other)
    , m_label(other.m_label)
    , m_valueLabel(other.m_valueLabel)
{
    SetSplitButtonIcon(splitButtonIcon);
    showCaption();
}

CGraphicsTVEnableSwitch &CGraphicsTVEnableSwitch::operator=(const CGraphicsTVEnableSwitch &other)
{
    if (this != &other) {
        ADisableByStateSwitch::operator=(other);
        m_label = other.m_label;
        m_valueLabel = other.m_valueLabel;
        showCaption();
    }
    return *this;
}

CGraphicsTVEnableSwitch &CGraphicsTVEnableSwitch::operator=(const LibraryItem &other)
{
    if (this != &other) {
        const QString label = other.label();
        ADisableByStateSwitch::operator=(other);
        m_label = label;
        m_valueLabel.clear();
        showCaption();
    }
    return *this;
}

void CGraphicsTVEnableSwitch::setLabel(const QString &text, Qt::AlignmentFlag alignment)
{
    m_label = text;
    if (workMode() == WM_Edit)
        LibSwitch::setLabel(m_label, alignment);
}

void CGraphicsTVEnableSwitch::setValueLabel(const QString &text)
{
    m_valueLabel = text;
    if (workMode() != WM_Edit)
        LibSwitch::setLabel(m_valueLabel, Qt::AlignCenter);
}

void CGraphicsTVEnableSwitch::setWorkMode(WorkMode mode)
{
    ADisableByStateSwitch::setWorkMode(mode);
    showCaption();
}

void CGraphicsTVEnableSwitch::showCaption()
{
    LibSwitch::setLabel(workMode() == WM_Edit ? m_label : m_valueLabel, Qt::AlignCenter);
}

QStringList CGraphicsTVEnableSwitch::functionKeys() const
{
    QStringList keys;
    quorvel::CoreLib::DataTypes::CKey key = targetPropertyKey(functionKey(), targetType());
    if (!key.isValid())
        return keys;
    for (const QString *name : g_propertyNames) {
        key.setPropertyName(*name);
        keys.append(key.toString());
    }
    return keys;
}

void CGraphicsTVEnableSwitch::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    const quorvel::CoreLib::DataTypes::CKey own = targetPropertyKey(functionKey(), targetType());
    const quorvel::CoreLib::DataTypes::CKey received =
        targetPropertyKey(key.toString(), targetType());
    if (targetType() != quorvel::Gui::TT_Group && targetType() != quorvel::Gui::TT_DirectAccess) {
        LibSwitch::setRemoteValue(value, key, flag);
        return;
    }
    if (own == received) {
        LibSwitch::setRemoteValue(value, key, flag);
        return;
    }
    // The session id only serves the remote manager's state decision; an empty name keeps
    // the caption shown.
    if (received.propertyName() == P7742::Controller::kTarvexName && !value.toString().isEmpty())
        setValueLabel(value.toString());
}

void CGraphicsTVEnableSwitch::NextCheckState()
{
    if (IsCheckable() && !IsChecked())
        SetChecked(true);
}

} // namespace P7742::GUI::GraphicsItems
