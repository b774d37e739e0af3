#include "graphicsSwitchEqFilter.h"

#include "CQuorvelStyle.h"
#include "CStyleOptionRemoteButton.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace quorvel::Gui::Graphics::Items {

CGraphicsSwitchEqFilter::CGraphicsSwitchEqFilter(quint64 uniqueId, const QString &text,
                                                 QGraphicsItem *parent, Qt::WindowFlags flags)
    : CGraphicsSwitch(RCT_SwitchEqFilter, uniqueId, text, parent, flags)
{
}

CGraphicsSwitchEqFilter::CGraphicsSwitchEqFilter(const CGraphicsSwitchEqFilter &other)
    : CGraphicsSwitch(RCT_Switch, 0, QString())
{
    *this = other;
}

CGraphicsSwitchEqFilter &CGraphicsSwitchEqFilter::operator=(const CGraphicsSwitchEqFilter &other)
{
    m_usedBands = other.m_usedBands;
    CGraphicsSwitch::operator=(other);
    return *this;
}

CGraphicsSwitchEqFilter::~CGraphicsSwitchEqFilter() = default;

CGraphicsSwitchEqFilter *CGraphicsSwitchEqFilter::createItem(const CGraphicsSwitchEqFilter *other)
{
    return other ? new CGraphicsSwitchEqFilter(*other) : new CGraphicsSwitchEqFilter(0);
}

void CGraphicsSwitchEqFilter::setUsedBands(uchar bands)
{
    if (bands == m_usedBands)
        return;
    m_usedBands = bands;
    update();
}

void CGraphicsSwitchEqFilter::initStyleOption(CStyleOptionRemoteButton *option) const
{
    if (!option)
        return;
    CGraphicsSwitch::initStyleOption(option);
    if (option->type == QStyleOption::SO_Button && option->version >= 1) {
        option->icon = QIcon();
        option->text.clear();
    }
}

void CGraphicsSwitchEqFilter::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                    QWidget *widget)
{
    CGraphicsSwitch::paint(painter, option, widget);
    const bool pressed = IsDown() || IsChecked();
    QStyleOptionButton button;
    if (option) {
        button.state = option->state;
        button.direction = option->direction;
        button.rect = option->rect;
        button.fontMetrics = option->fontMetrics;
        button.palette = option->palette;
    } else {
        button.rect = boundingRect().toRect();
        button.state = isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
    }
    if (pressed)
        button.state |= QStyle::State_Sunken | QStyle::State_On;
    painter->setFont(font());
    const int h = QFontMetrics(font()).height();
    const QStyle *appStyle = QApplication::style();
    const QRect r = appStyle->subElementRect(CQuorvelStyle::SE_ButtonText, &button, nullptr);
    const QPoint shift = pressed
        ? QPoint(appStyle->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &button),
                 appStyle->pixelMetric(QStyle::PM_ButtonShiftVertical, &button))
        : QPoint();
    const bool enabled = button.state & QStyle::State_Enabled;
    if (!label().isEmpty()) {
        const QRect text = QRect(QPoint(r.left(), 2), QPoint(r.right(), h + 1)).translated(shift);
        appStyle->drawItemText(painter, text, Qt::AlignLeft | Qt::AlignTop, palette(), enabled,
                               label(), QPalette::NoRole);
    }
    if (GetIcon().isNull())
        return;
    const QRect place =
        QRect(QPoint(r.left(), h + 3), QPoint(r.left() + 50, h + 27)).translated(shift);
    const QIcon::Mode mode = !enabled ? QIcon::Disabled
        : (button.state & QStyle::State_HasFocus) ? QIcon::Active
                                                  : QIcon::Normal;
    painter->drawPixmap(place, GetIcon().pixmap(iconSize, mode, pressed ? QIcon::On : QIcon::Off));
}

} // namespace quorvel::Gui::Graphics::Items
