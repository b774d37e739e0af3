// Button painting: the button painter, button panels, the disabled veil, push buttons and
// radio buttons and check boxes as segments.
#include "AxisLine.h"
#include "CDrawButtonData.h"
#include "CQuorvelStyle.h"
#include "CStyleOptionLoadingArrow.h"
#include "CStyleOptionRemoteButton.h"
#include "QuorvelStylePainters.h"
#include "QuorvelStyleTables.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QWidget>

#include <cmath>

namespace quorvel::Gui {

namespace {

bool isStyledButton(const QStyleOption *opt)
{
    return opt && opt->type == QStyleOption::SO_Button &&
        opt->version >= CStyleOptionButton::Version;
}

bool isRemoteButton(const QStyleOption *opt)
{
    return opt && opt->type == QStyleOption::SO_Button &&
        opt->version >= CStyleOptionRemoteButton::Version;
}

bool isPressed(QStyle::State state)
{
    return state & (QStyle::State_Sunken | QStyle::State_On);
}

bool validIndex(int index)
{
    return index >= 0 && index < CColorPalette::EntryCount;
}

// The face colour of a pressed button.
QColor pressedColor(const CQuorvelStyle &style, const CDrawButtonData &data)
{
    if (data.customColor.isValid())
        return data.customColor;
    if (data.colorIndex != -1 && data.colorPalette) {
        return validIndex(data.colorIndex)
            ? data.colorPalette->colorPair(data.colorIndex).fillColor()
            : QColor();
    }
    return style.buttonOnColor();
}

// Relative luminance of an sRGB colour, as contrast ratios are defined on it.
double luminance(const QColor &color)
{
    auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
        0.0722 * channel(color.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor mixed(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t);
}

// A disabled label stays readable: its colour moves towards black or white, whichever stands
// out more from the face, until the contrast reaches 3.5:1 (3:1 with room for the face's
// gradient and the text's antialiasing).
QColor readableOn(const QColor &text, const QColor &face)
{
    constexpr double wanted = 3.5;
    const QColor extreme = contrast(Qt::black, face) > contrast(Qt::white, face)
        ? QColor(Qt::black)
        : QColor(Qt::white);
    QColor result = text;
    for (int step = 1; step <= 20 && contrast(result, face) < wanted; ++step)
        result = mixed(text, extreme, step / 20.0);
    return result;
}

QColor veilColor(const QStyleOption *opt)
{
    QColor veil = opt->palette.color(QPalette::Window);
    veil.setAlpha(StylePainters::isNight() ? 153 : 125);
    return veil;
}

// The layout a segment lives in: spacing 0 and more than one item.
QLayout *segmentLayout(const QWidget *w)
{
    if (!qobject_cast<const QAbstractButton *>(w))
        return nullptr;
    QLayout *layout = findOwnerLayout(w);
    return layout && layout->spacing() == 0 && layout->count() > 1 ? layout : nullptr;
}

void applySegment(CStyleOptionButton &option, const QWidget *w)
{
    QLayout *layout = segmentLayout(w);
    if (!layout)
        return;
    const QWidget *first = nullptr;
    const QWidget *last = nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *item = layout->itemAt(i)->widget();
        if (qobject_cast<QRadioButton *>(item)) {
            if (!first)
                first = item;
            last = item;
        }
    }
    using StyleTables::SegmentPlace;
    const SegmentPlace place =
        w == first ? SegmentPlace::First : (w == last ? SegmentPlace::Last : SegmentPlace::Middle);
    const bool vertical = qobject_cast<QVBoxLayout *>(layout) != nullptr;
    const auto &row = StyleTables::segmentRow(place, vertical);
    const bool rtl = option.direction == Qt::RightToLeft;
    option.drawBorders = (option.state & QStyle::State_HasFocus)
        ? DrawBorder(DB_All)
        : (rtl ? row.bordersRtl : row.bordersLtr);
    option.roundCorners = rtl ? row.cornersRtl : row.cornersLtr;
}

void drawButtonPanel(const CQuorvelStyle &style, const QStyleOption *opt, QPainter *p,
                     const QWidget *w)
{
    CDrawButtonData data(p, style.colorPalette());
    data.initFrom(opt, w);
    if (opt->state & QStyle::State_HasFocus)
        data.palette.setBrush(QPalette::AlternateBase, opt->palette.brush(QPalette::Light));
    style.drawButton(data);
}

void drawDefaultFrame(const QStyleOption *opt, QPainter *p)
{
    const QColor color = opt->palette.color(
        (opt->state & QStyle::State_HasFocus) ? QPalette::Light : QPalette::AlternateBase);
    p->save();
    p->setPen(QPen(color, 1));
    drawBorderRect(p, opt->rect, DB_All, RC_All);
    const QRect &r = opt->rect;
    p->drawPoint(r.left() + 1, r.top() + 1);
    p->drawPoint(r.right() - 1, r.top() + 1);
    p->drawPoint(r.left() + 1, r.bottom() - 1);
    p->drawPoint(r.right() - 1, r.bottom() - 1);
    p->restore();
}

void drawDisabledVeil(const QStyleOption *opt, QPainter *p)
{
    const QColor veil = veilColor(opt);
    p->save();
    if (opt->type == QStyleOption::SO_Button) {
        RoundCorner corners = RC_All;
        DrawBorder borders = DB_All;
        if (isStyledButton(opt)) {
            corners = static_cast<const CStyleOptionButton *>(opt)->roundCorners;
            borders = static_cast<const CStyleOptionButton *>(opt)->drawBorders;
        }
        if (corners) {
            p->setPen(QPen(veil, 1));
            drawBorderRect(p, opt->rect, borders, corners);
            p->fillRect(opt->rect.adjusted(1, 1, -1, -1), veil);
        } else {
            p->fillRect(opt->rect, veil);
        }
    } else {
        p->fillRect(opt->rect, veil);
    }
    p->restore();
}

// A copy of a styled option that keeps its class (remote or plain styled).
template<typename Fn> void withStyledCopy(const QStyleOptionButton *opt, Fn fn)
{
    if (isRemoteButton(opt)) {
        CStyleOptionRemoteButton copy(*static_cast<const CStyleOptionRemoteButton *>(opt));
        fn(copy);
    } else {
        CStyleOptionButton copy(*opt);
        fn(copy);
    }
}

void drawPushButtonLabel(const CQuorvelStyle &style, const QStyleOptionButton *opt, QPainter *p,
                         const QWidget *w, bool veiled);

void drawPushButton(const CQuorvelStyle &style, const QStyleOptionButton *opt, QPainter *p,
                    const QWidget *w)
{
    const bool enabled = opt->state & QStyle::State_Enabled;
    if (isRemoteButton(opt) &&
        static_cast<const CStyleOptionRemoteButton *>(opt)->differentValues) {
        CDrawButtonData data(p, style.colorPalette());
        data.initFrom(opt, w);
        data.state |= QStyle::State_Item;
        if (opt->state & QStyle::State_HasFocus)
            data.palette.setBrush(QPalette::AlternateBase, opt->palette.brush(QPalette::Light));
        data.palette.setCurrentColorGroup(QPalette::Disabled);
        style.drawButton(data);
        style.proxy()->drawControl(QStyle::CE_PushButtonLabel, opt, p, w);
        return;
    }
    if (!isStyledButton(opt)) {
        if (enabled) {
            style.QCommonStyle::drawControl(QStyle::CE_PushButton, opt, p, w);
            return;
        }
        // As the common style paints it, with the veil between face and label.
        style.proxy()->drawControl(QStyle::CE_PushButtonBevel, opt, p, w);
        drawDisabledVeil(opt, p);
        QStyleOptionButton label(*opt);
        label.rect = style.subElementRect(QStyle::SE_PushButtonContents, opt, w);
        drawPushButtonLabel(style, &label, p, w, true);
        return;
    }
    const auto *styled = static_cast<const CStyleOptionButton *>(opt);
    style.proxy()->drawControl(QStyle::CE_PushButtonBevel, opt, p, w);
    withStyledCopy(opt, [&](CStyleOptionButton &label) {
        label.rect = style.subElementRect(QStyle::SE_PushButtonContents, opt, w);
        if (styled->loadingArrowVisible && enabled) {
            QRect arrowRect =
                style.proxy()->subElementRect(CQuorvelStyle::SE_ButtonLoadingArrow, opt, w);
            const int give = arrowRect.width() + style.pixelMetric(QStyle::PM_ButtonMargin, opt, w);
            if (opt->direction == Qt::RightToLeft)
                label.rect.setLeft(label.rect.left() + give);
            else
                label.rect.setRight(label.rect.right() - give);
            CStyleOptionLoadingArrow arrows(*opt);
            arrows.angle = styled->loadingArrowAngle;
            arrows.count = styled->loadingArrowCount;
            arrows.rotationDirection = styled->rotationDirection;
            const bool pressed = isPressed(opt->state);
            if (validIndex(styled->colorIndex)) {
                const CIndexColor entry = style.colorPalette()->colorPair(styled->colorIndex);
                arrows.palette.setColor(arrows.palette.currentColorGroup(), QPalette::Text,
                                        pressed ? entry.textColor(true) : entry.fillColor());
            }
            if (pressed)
                arrowRect.translate(style.pixelMetric(QStyle::PM_ButtonShiftHorizontal, opt, w),
                                    style.pixelMetric(QStyle::PM_ButtonShiftVertical, opt, w));
            arrows.rect = arrowRect;
            style.proxy()->drawPrimitive(CQuorvelStyle::PE_LoadingArrows, &arrows, p, w);
        }
        if (enabled) {
            style.proxy()->drawControl(QStyle::CE_PushButtonLabel, &label, p, w);
        } else {
            // The veil dims the face only; the label goes on top in a readable colour.
            style.proxy()->drawPrimitive(CQuorvelStyle::PE_DisabledVeil, opt, p, w);
            drawPushButtonLabel(style, &label, p, w, true);
        }
    });
    if (opt->state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        StylePainters::copyCommon(focus, *opt);
        focus.rect = style.subElementRect(QStyle::SE_PushButtonFocusRect, opt, w);
        style.proxy()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, w);
    }
}

void drawPushButtonBevel(const CQuorvelStyle &style, const QStyleOptionButton *opt, QPainter *p,
                         const QWidget *w)
{
    QRect r = opt->rect;
    if (opt->features & QStyleOptionButton::DefaultButton)
        style.proxy()->drawPrimitive(QStyle::PE_FrameDefaultButton, opt, p, w);
    if (opt->features & QStyleOptionButton::AutoDefaultButton) {
        const int d = style.pixelMetric(QStyle::PM_ButtonDefaultIndicator, opt, w);
        r.adjust(d, d, -d, -d);
    }
    const bool flat =
        opt->features & (QStyleOptionButton::Flat | QStyleOptionButton::CommandLinkButton);
    const bool hoveredLink = (opt->features & QStyleOptionButton::CommandLinkButton) &&
        (opt->state & QStyle::State_MouseOver);
    withStyledCopy(opt, [&](CStyleOptionButton &panel) {
        panel.rect = r;
        if (!flat || isPressed(opt->state) || hoveredLink)
            style.proxy()->drawPrimitive(QStyle::PE_PanelButtonCommand, &panel, p, w);
        if (opt->features & QStyleOptionButton::HasMenu) {
            const int m = style.pixelMetric(QStyle::PM_MenuButtonIndicator, opt, w);
            const int top = r.height() / 2 - m / 2 + 3;
            panel.rect = QRect(QPoint(r.right() - m + 2, top), QPoint(r.right() - 5, top + m - 7));
            style.proxy()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &panel, p, w);
        }
    });
}

// The face colour under a disabled button's label, as drawButton paints it (and the veil, when
// it lies over the face).
QColor disabledFace(const CQuorvelStyle &style, const QStyleOptionButton *opt, const QWidget *w,
                    bool veiled)
{
    QColor face = opt->palette.color(QPalette::Disabled, QPalette::Button);
    if (isPressed(opt->state)) {
        CDrawButtonData data(nullptr, style.colorPalette());
        data.initFrom(opt, w);
        const QColor pressed = pressedColor(style, data);
        if (pressed.isValid())
            face = pressed;
    }
    if (!veiled)
        return face;
    const QColor veil = veilColor(opt);
    return mixed(face, veil, veil.alphaF());
}

void drawPushButtonLabel(const CQuorvelStyle &style, const QStyleOptionButton *opt, QPainter *p,
                         const QWidget *w, bool veiled)
{
    const bool enabled = opt->state & QStyle::State_Enabled;
    const bool pressed = isPressed(opt->state);
    QPalette pal = opt->palette;
    if (pal.currentColorGroup() == QPalette::Disabled && enabled)
        pal.setCurrentColorGroup(QPalette::Inactive);
    if (!enabled)
        pal.setCurrentColorGroup(QPalette::Disabled);

    QRect textRect = style.subElementRect(CQuorvelStyle::SE_ButtonText, opt, w);
    const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, opt, w);
    // Measured as drawn: a mnemonic's "&" takes no room ("&Options >>" of the toolkit's
    // dialogs was shortened to "Option…" at a width that holds the whole text).
    auto elide = [&]() {
        QString text = opt->fontMetrics.elidedText(opt->text, Qt::ElideRight, textRect.width(), Qt::TextShowMnemonic);
        if (text.isEmpty() && margin > 1) {
            textRect.adjust(1, 0, -1, 0);
            text = opt->fontMetrics.elidedText(opt->text, Qt::ElideRight, textRect.width(), Qt::TextShowMnemonic);
        }
        return text;
    };
    QString text = elide();

    int flags = Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (!style.styleHint(QStyle::SH_UnderlineShortcut, opt, w))
        flags |= Qt::TextHideMnemonic;
    flags |= opt->icon.isNull() ? Qt::AlignHCenter : Qt::AlignLeft;

    const int shiftX = style.pixelMetric(QStyle::PM_ButtonShiftHorizontal, opt, w);
    const int shiftY = style.pixelMetric(QStyle::PM_ButtonShiftVertical, opt, w);
    if (!opt->icon.isNull()) {
        QRect iconRect = style.subElementRect(CQuorvelStyle::SE_ButtonIcon, opt, w);
        const QIcon::Mode mode = !enabled           ? QIcon::Disabled
            : (opt->state & QStyle::State_HasFocus) ? QIcon::Active
                                                    : QIcon::Normal;
        const QIcon::State state = (opt->state & QStyle::State_On) ? QIcon::On : QIcon::Off;
        if (pressed)
            iconRect.translate(shiftX, shiftY);
        p->drawPixmap(iconRect, opt->icon.pixmap(opt->iconSize, mode, state));
        text = elide();
    }
    if (pressed)
        textRect.translate(shiftX, shiftY);
    if (opt->features & QStyleOptionButton::HasMenu) {
        const int m = style.pixelMetric(QStyle::PM_MenuButtonIndicator, opt, w);
        if (opt->direction == Qt::RightToLeft)
            textRect.setLeft(textRect.left() + m);
        else
            textRect.setRight(textRect.right() - m);
    }
    if (isStyledButton(opt)) {
        const int index = static_cast<const CStyleOptionButton *>(opt)->colorIndex;
        if (validIndex(index)) {
            const bool different = isRemoteButton(opt) &&
                static_cast<const CStyleOptionRemoteButton *>(opt)->differentValues;
            pal.setColor(pal.currentColorGroup(), QPalette::ButtonText,
                         style.colorPalette()->colorPair(index).textColor(pressed && !different));
        }
    }
    if (!enabled) {
        // Dimmed as the veil over it would dim it, so that a disabled label never looks
        // enabled (an index colour's label would otherwise keep its full colour), then raised
        // to a readable contrast.
        QColor label = pal.color(QPalette::ButtonText);
        if (veiled) {
            const QColor veil = veilColor(opt);
            label = mixed(label, veil, veil.alphaF());
        }
        pal.setColor(QPalette::Disabled, QPalette::ButtonText,
                     readableOn(label, disabledFace(style, opt, w, veiled)));
    }
    style.drawItemText(p, textRect, flags, pal, enabled, text, QPalette::ButtonText);
}

void drawSegment(const CQuorvelStyle &style, QStyle::ControlElement ce,
                 const QStyleOptionButton *opt, QPainter *p, const QWidget *w)
{
    withStyledCopy(opt, [&](CStyleOptionButton &styled) {
        if (ce == QStyle::CE_RadioButton)
            styled.rect = style.subElementRect(QStyle::SE_RadioButtonIndicator, opt, w)
                              .united(style.subElementRect(QStyle::SE_RadioButtonContents, opt, w));
        else
            styled.rect = style.subElementRect(QStyle::SE_CheckBoxIndicator, opt, w)
                              .united(style.subElementRect(QStyle::SE_CheckBoxContents, opt, w));
        applySegment(styled, w);
        style.proxy()->drawPrimitive(QStyle::PE_PanelButtonCommand, &styled, p, w);
        style.proxy()->drawControl(QStyle::CE_PushButtonLabel, &styled, p, w);
    });
}

} // namespace

void CQuorvelStyle::drawButton(const CDrawButtonData &data) const
{
    QPainter *p = data.painter;
    if (!p)
        return;
    const QRect &rect = data.rect;
    QPen borderPen(data.palette.color(QPalette::AlternateBase), 1, Qt::SolidLine, Qt::SquareCap,
                   Qt::BevelJoin);
    const QRect inner =
        rect.adjusted((data.borders & DB_Left) ? 1 : 0, (data.borders & DB_Top) ? 1 : 0,
                      (data.borders & DB_Right) ? -1 : 0, (data.borders & DB_Bottom) ? -1 : 0);
    p->save();
    if (data.backgroundRole == QPalette::NoRole) {
        if (data.widget && data.widget->parentWidget()) {
            const QWidget *parent = data.widget->parentWidget();
            p->fillRect(rect, parent->palette().brush(parent->backgroundRole()));
        }
    } else {
        p->fillRect(rect, data.palette.brush(data.backgroundRole));
    }

    if (data.state & State_Item) {
        const bool night = m_colorMode == CM_Night;
        const QBrush face = data.palette.brush(night ? QPalette::Button : QPalette::Window);
        if (!night)
            borderPen.setColor(data.palette.color(QPalette::Mid));
        p->fillRect(inner, face);
        p->setPen(borderPen);
        const CCornerColors corners(face.color());
        drawBorderRect(p, rect, data.borders, data.roundCorners, &corners, data.direction);
        p->restore();
        return;
    }

    const bool pressed = isPressed(data.state);
    const QColor c = pressed ? pressedColor(*this, data)
                             : data.palette.color((data.state & State_Enabled) ? QPalette::Active
                                                                               : QPalette::Disabled,
                                                  QPalette::Button);
    const bool hover = data.state & State_MouseOver;
    const QColor top = c.lighter(hover ? 119 : 109);
    const QColor bottom = c.darker(hover ? 99 : 109);
    const int lineFactor = hover ? 130 : 120;
    const QColor line = pressed ? c.darker(lineFactor) : c.lighter(lineFactor);
    const bool rtl = data.direction == Qt::RightToLeft;

    drawGradient(p, inner, top, bottom, Dir_TopToBottom);
    p->setPen(QPen(line, 1));
    drawAxisLine(p, inner.left(), inner.top(), inner.right(), inner.top());
    if (rtl)
        drawAxisLine(p, inner.right(), inner.top(), inner.right(), inner.bottom() - 1);
    else
        drawAxisLine(p, inner.left(), inner.top(), inner.left(), inner.bottom() - 1);
    if (data.borders & DB_Split) {
        const int x = rtl ? rect.width() - rect.height() - 1 : rect.height() + 1;
        drawAxisLine(p, x, rect.top(), x, rect.bottom() - 1);
    }
    CCornerColors corners(line);
    (rtl ? corners.bottomLeft : corners.bottomRight) = bottom;
    p->setPen(borderPen);
    drawBorderRect(p, rect, data.borders, data.roundCorners, &corners, data.direction);
    p->restore();
}

namespace StylePainters {

bool isNight()
{
    return CQuorvelStyle::colorMode() == CQuorvelStyle::CM_Night;
}

bool drawButtonPrimitive(const CQuorvelStyle &style, QStyle::PrimitiveElement pe,
                         const QStyleOption *opt, QPainter *p, const QWidget *w)
{
    switch (pe) {
    case QStyle::PE_FrameButtonTool:
    case QStyle::PE_PanelButtonCommand:
    case QStyle::PE_PanelButtonBevel:
    case QStyle::PE_PanelButtonTool:
    case QStyle::PE_IndicatorButtonDropDown:
        drawButtonPanel(style, opt, p, w);
        return true;
    case QStyle::PE_FrameDefaultButton:
        drawDefaultFrame(opt, p);
        return true;
    default:
        if (pe == CQuorvelStyle::PE_DisabledVeil) {
            drawDisabledVeil(opt, p);
            return true;
        }
        return false;
    }
}

bool drawButtonControl(const CQuorvelStyle &style, QStyle::ControlElement ce,
                       const QStyleOption *opt, QPainter *p, const QWidget *w)
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(opt);
    switch (ce) {
    case QStyle::CE_PushButton:
        if (button)
            drawPushButton(style, button, p, w);
        return button != nullptr;
    case QStyle::CE_PushButtonBevel:
        if (!isStyledButton(opt))
            return false;
        drawPushButtonBevel(style, button, p, w);
        return true;
    case QStyle::CE_PushButtonLabel:
        if (button)
            drawPushButtonLabel(style, button, p, w, false);
        return button != nullptr;
    case QStyle::CE_RadioButton:
    case QStyle::CE_CheckBox:
        if (button)
            drawSegment(style, ce, button, p, w);
        return button != nullptr;
    default:
        return false;
    }
}

bool buttonSubElementRect(const CQuorvelStyle &style, QStyle::SubElement se,
                          const QStyleOption *opt, const QWidget *w, QRect *result)
{
    if (se != CQuorvelStyle::SE_ButtonLoadingArrow && se != CQuorvelStyle::SE_ButtonText &&
        se != CQuorvelStyle::SE_ButtonIcon)
        return false;
    *result = QRect();
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(opt);
    if (!button)
        return true;
    const CStyleOptionButton *styled =
        isStyledButton(opt) ? static_cast<const CStyleOptionButton *>(opt) : nullptr;
    const QRect &r = opt->rect;
    const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, opt, w);
    const bool rtl = opt->direction == Qt::RightToLeft;
    const bool split = styled && (styled->drawBorders & DB_Split);
    const QSize pm = button->icon.isNull() ? QSize() : button->icon.actualSize(button->iconSize);

    if (se == CQuorvelStyle::SE_ButtonLoadingArrow) {
        if (!styled || !styled->loadingArrowVisible || r.isEmpty())
            return true;
        const int s = style.pixelMetric(CQuorvelStyle::PM_LoadingArrowHeight, opt, w);
        const int top = (r.height() - s) / 2;
        const bool trailingFlag =
            styled->loadingArrowPosition == CStyleOptionButton::LoadingArrowTrailing;
        if (trailingFlag != rtl)
            *result =
                QRect(QPoint(r.right() - margin - s, top), QPoint(r.right() - margin, top + s));
        else
            *result = QRect(QPoint(r.left() + margin, top), QPoint(r.left() + margin + s, top + s));
        return true;
    }
    if (se == CQuorvelStyle::SE_ButtonText) {
        QRect t = r;
        if (!split) {
            t.adjust(margin, 0, -margin, 0);
            if (!button->icon.isNull()) {
                if (rtl)
                    t.setRight(qMax(t.right() - pm.width() - 8, 0));
                else
                    t.setLeft(qMin(t.left() + pm.width() + 8, t.right()));
            }
        } else if (rtl) {
            t.setRight(qMax(r.right() - r.height() - 2 * margin, 0));
        } else {
            t.setLeft(qMin(r.left() + r.height() + margin, r.right()));
        }
        *result = t;
        return true;
    }
    // Icon: the part at the leading edge, with the pixmap centred in it.
    const QRect narrowed = r.adjusted(margin, 0, -margin, 0);
    QRect part;
    if (split) {
        part = rtl ? QRect(r.right() - r.height() + 1, r.top(), r.height(), r.height())
                   : QRect(r.left(), r.top(), r.height(), r.height());
    } else if (!button->text.isEmpty()) {
        const int width = pm.width() + 4;
        part = rtl ? QRect(narrowed.right() - width + 1, narrowed.top(), width, narrowed.height())
                   : QRect(narrowed.left(), narrowed.top(), width, narrowed.height());
    } else {
        part = narrowed;
    }
    *result = QRect(part.left() + (part.width() - pm.width()) / 2,
                    part.top() + (part.height() - pm.height()) / 2, pm.width(), pm.height());
    return true;
}

} // namespace StylePainters

} // namespace quorvel::Gui
