// Complex controls of the application style: spin boxes, combo boxes, scroll bars, tool buttons.
#include "CQuorvelStyle.h"
#include "CStyleOptionButton.h"
#include "QuorvelStylePainters.h"

#include <QPainter>
#include <QStyleOption>

namespace quorvel::Gui {

namespace {

QPen borderPen(const QStyleOption *opt, int width)
{
    const bool focus = opt->state & QStyle::State_HasFocus;
    return QPen(opt->palette.brush(focus ? QPalette::Light : QPalette::AlternateBase), width);
}

RoundCorner outerCorners(bool rtl)
{
    return rtl ? RoundCorner(RC_TopLeft | RC_BottomLeft)
               : RoundCorner(RC_TopRight | RC_BottomRight);
}

void drawSpinBox(const CQuorvelStyle &style, const QStyleOptionSpinBox *spin, QPainter *p,
                 const QWidget *w)
{
    const bool rtl = spin->direction == Qt::RightToLeft;
    const QPen pen = borderPen(spin, style.pixelMetric(QStyle::PM_SpinBoxFrameWidth, spin, w));
    p->save();
    if (spin->frame) {
        p->setPen(pen);
        drawBorderRect(p, spin->rect, DB_All, outerCorners(rtl));
    }
    const struct
    {
        QStyle::SubControl sc;
        QAbstractSpinBox::StepEnabledFlag step;
        QStyle::PrimitiveElement sign;
        RoundCorner corners;
    } buttons[] = {
        { QStyle::SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, QStyle::PE_IndicatorSpinPlus,
          outerCorners(rtl) },
        { QStyle::SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, QStyle::PE_IndicatorSpinMinus,
          outerCorners(!rtl) },
    };
    for (const auto &b : buttons) {
        if (!(spin->subControls & b.sc))
            continue;
        CStyleOptionButton button;
        StylePainters::copyCommon(button, *spin);
        button.rect = style.subControlRect(QStyle::CC_SpinBox, spin, b.sc, w);
        button.drawBorders = DB_None;
        button.roundCorners = b.corners;
        button.palette.setBrush(QPalette::AlternateBase, pen.brush());
        button.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver);
        button.state |= QStyle::State_Raised;
        if (!(spin->stepEnabled & b.step)) {
            // A step the spin box cannot take: a flat face in the disabled colours.
            button.palette.setCurrentColorGroup(QPalette::Disabled);
            button.state &= ~QStyle::State_Enabled;
            button.state |= QStyle::State_Item;
        }
        if (spin->activeSubControls == b.sc && (spin->state & QStyle::State_Sunken)) {
            button.state |= QStyle::State_Sunken | QStyle::State_On;
            button.state &= ~QStyle::State_Raised;
            if (spin->state & QStyle::State_MouseOver)
                button.state |= QStyle::State_MouseOver;
        }
        style.proxy()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, p, w);
        const QPoint c = button.rect.center();
        QStyleOptionButton sign(button);
        sign.rect = QRect(QPoint(c.x() - 5, c.y() - 5), QPoint(c.x() + 7, c.y() + 7));
        style.proxy()->drawPrimitive(b.sign, &sign, p, w);
        p->setPen(pen);
        const int x = rtl ? button.rect.right() + 1 : button.rect.left() - 1;
        p->drawLine(x, button.rect.top(), x, button.rect.bottom());
    }
    p->restore();
}

void drawComboBox(const CQuorvelStyle &style, const QStyleOptionComboBox *combo, QPainter *p,
                  const QWidget *w)
{
    const bool rtl = combo->direction == Qt::RightToLeft;
    const int fw = style.pixelMetric(QStyle::PM_ComboBoxFrameWidth, combo, w);
    const QPen pen = borderPen(combo, fw);
    p->save();
    if (combo->frame) {
        const QBrush fill = combo->palette.brush(
            (combo->state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Dark);
        p->fillRect(combo->rect.adjusted(fw, fw, -fw, -fw), fill);
        CCornerColors corners(Qt::white);
        if (rtl)
            corners.topRight = corners.bottomRight = fill.color();
        else
            corners.topLeft = corners.bottomLeft = fill.color();
        p->setPen(pen);
        drawBorderRect(p, combo->rect, DB_All, RC_All, &corners, combo->direction);
    } else {
        p->fillRect(combo->rect, combo->palette.brush(QPalette::Dark));
    }
    const QRect arrowRect =
        style.subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxArrow, w);
    if (combo->subControls & QStyle::SC_ComboBoxArrow) {
        CStyleOptionButton button;
        StylePainters::copyCommon(button, *combo);
        button.rect = arrowRect;
        button.drawBorders = DB_None;
        button.roundCorners = outerCorners(rtl);
        if (!(combo->state & QStyle::State_Enabled))
            button.state |= QStyle::State_Item;
        style.proxy()->drawPrimitive(QStyle::PE_IndicatorButtonDropDown, &button, p, w);
        QStyleOption chevron;
        StylePainters::copyCommon(chevron, *combo);
        chevron.rect = arrowRect;
        chevron.state = combo->state & (QStyle::State_HasFocus | QStyle::State_Enabled);
        if (combo->activeSubControls == QStyle::SC_ComboBoxArrow &&
            (combo->state & QStyle::State_Sunken))
            chevron.state |= QStyle::State_Sunken;
        style.proxy()->drawPrimitive(CQuorvelStyle::PE_Chevron, &chevron, p, w);
    }
    if (combo->subControls & QStyle::SC_ComboBoxEditField) {
        const QRect edit =
            style.subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxEditField, w);
        if (!combo->editable && (combo->state & QStyle::State_HasFocus))
            p->fillRect(edit, combo->palette.brush(QPalette::Highlight));
        if (combo->subControls & QStyle::SC_ComboBoxArrow) {
            p->setPen(pen);
            const int x = rtl ? edit.left() : edit.right();
            p->drawLine(x, edit.top(), x, edit.bottom());
        }
    }
    p->restore();
}

void drawToolButton(const CQuorvelStyle &style, const QStyleOptionToolButton *tool, QPainter *p,
                    const QWidget *w)
{
    const QRect buttonRect =
        style.subControlRect(QStyle::CC_ToolButton, tool, QStyle::SC_ToolButton, w);
    const QRect menuRect =
        style.subControlRect(QStyle::CC_ToolButton, tool, QStyle::SC_ToolButtonMenu, w);
    QStyle::State buttonState = tool->state & ~QStyle::State_Sunken;
    QStyle::State menuState = buttonState;
    const bool autoRaise = tool->state & QStyle::State_AutoRaise;
    if (autoRaise &&
        !((tool->state & QStyle::State_Enabled) && (tool->state & QStyle::State_MouseOver)))
        buttonState &= ~QStyle::State_Raised;
    if (tool->state & QStyle::State_Sunken) {
        if (tool->activeSubControls & QStyle::SC_ToolButton)
            buttonState |= QStyle::State_Sunken;
        menuState |= QStyle::State_Sunken;
    }
    if ((buttonState & (QStyle::State_Sunken | QStyle::State_On | QStyle::State_Raised)) &&
        (tool->subControls & QStyle::SC_ToolButton)) {
        QStyleOptionToolButton panel(*tool);
        panel.rect = buttonRect;
        panel.state = buttonState;
        style.proxy()->drawPrimitive(QStyle::PE_PanelButtonTool, &panel, p, w);
    }
    QStyleOptionToolButton label(*tool);
    const int fw = style.pixelMetric(QStyle::PM_DefaultFrameWidth, tool, w);
    label.rect = buttonRect.adjusted(fw, fw, -fw, -fw);
    label.state = buttonState;
    style.proxy()->drawControl(QStyle::CE_ToolButtonLabel, &label, p, w);
    if (tool->subControls & QStyle::SC_ToolButtonMenu) {
        QStyleOption menu(*tool);
        menu.rect = menuRect;
        menu.state = menuState;
        style.proxy()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &menu, p, w);
    }
}

} // namespace

namespace StylePainters {

bool drawComplex(const CQuorvelStyle &style, QStyle::ComplexControl cc,
                 const QStyleOptionComplex *opt, QPainter *p, const QWidget *w)
{
    switch (cc) {
    case QStyle::CC_SpinBox:
        return paintAs<QStyleOptionSpinBox>(
            opt, [&](const QStyleOptionSpinBox *spin) { drawSpinBox(style, spin, p, w); });
    case QStyle::CC_ComboBox:
        return paintAs<QStyleOptionComboBox>(
            opt, [&](const QStyleOptionComboBox *combo) { drawComboBox(style, combo, p, w); });
    case QStyle::CC_ScrollBar:
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(opt)) {
            QStyleOptionSlider copy(*slider);
            if (slider->minimum == slider->maximum)
                copy.state &= ~QStyle::State_Enabled;
            style.QCommonStyle::drawComplexControl(cc, &copy, p, w);
            return true;
        }
        return false;
    case QStyle::CC_ToolButton:
        return paintAs<QStyleOptionToolButton>(
            opt, [&](const QStyleOptionToolButton *tool) { drawToolButton(style, tool, p, w); });
    default:
        return false;
    }
}

} // namespace StylePainters

void CQuorvelStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt,
                                       QPainter *p, const QWidget *w) const
{
    if (!opt || !p)
        return;
    if (!StylePainters::drawComplex(*this, cc, opt, p, w))
        QCommonStyle::drawComplexControl(cc, opt, p, w);
}

} // namespace quorvel::Gui
