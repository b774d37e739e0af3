// Control elements of the application style other than push buttons: tabs, progress groove,
// menus and menu bars, headers, scroll bars, combo-box label, tool bars and frames.
#include "CDrawButtonData.h"
#include "CQuorvelStyle.h"
#include "CStyleOptionProgressBar.h"
#include "QuorvelStylePainters.h"
#include "QuorvelStyleTables.h"

#include <QMainWindow>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

namespace quorvel::Gui {

namespace {

void drawTabShape(const QStyleOptionTab *tab, QPainter *p)
{
    using namespace StyleTables;
    const QPalette &pal = tab->palette;
    const bool selected = tab->state & QStyle::State_Selected;
    const bool rtl = tab->direction == Qt::RightToLeft;
    const TabShapeKind kind = tabShapeKind(tab->shape);
    DrawBorder borders = DB_None;
    RoundCorner corners = RC_None;
    QRect fill = tab->rect;
    QColor penColor;
    QBrush brush;

    if (tab->styleObject && tab->styleObject->property("TBVer").toInt() == 1) {
        switch (tab->position) {
        case QStyleOptionTab::Beginning:
        case QStyleOptionTab::Middle:
            borders = rtl ? DB_Right : DB_Left;
            break;
        case QStyleOptionTab::End:
        case QStyleOptionTab::OnlyOneTab:
            borders = DB_Left | DB_Right;
            break;
        default:
            break;
        }
        if (kind == TabShapeKind::West || kind == TabShapeKind::East)
            borders = DrawBorder(int(borders) << 1);
        penColor = pal.color(QPalette::Window);
        brush = pal.brush(selected ? QPalette::Highlight : QPalette::Mid);
    } else {
        if (const TabShapeRow *row = tabShapeRow(kind, tab->position)) {
            const bool mirror = rtl && (kind == TabShapeKind::North || kind == TabShapeKind::South);
            borders = rtl ? row->bordersRtl : row->bordersLtr;
            corners = rtl ? row->cornersRtl : row->cornersLtr;
            const int left = mirror ? row->fillRight : row->fillLeft;
            const int right = mirror ? row->fillLeft : row->fillRight;
            fill.adjust(left, row->fillTop, -right, -row->fillBottom);
        } else if (kind == TabShapeKind::West) {
            borders = DB_Left | DB_Top;
        } else if (kind == TabShapeKind::East) {
            borders = DB_Right | DB_Top;
        }
        penColor = pal.color(QPalette::Button);
        brush = pal.brush(selected ? QPalette::Highlight : QPalette::Window);
    }
    p->save();
    p->fillRect(fill, brush);
    p->setPen(QPen(penColor, 1));
    const CCornerColors cornerColors(avgColor(penColor, brush.color()));
    drawBorderRect(p, tab->rect, borders, corners, &cornerColors, Qt::LeftToRight);
    p->restore();
}

void drawMenuItem(const CQuorvelStyle &style, const QStyleOptionMenuItem *item, QPainter *p,
                  const QWidget *w)
{
    const QRect &r = item->rect;
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        if (item->text.isEmpty())
            return;
        const QRect titleRect = QStyle::visualRect(
            item->direction, r,
            QRect(QPoint(r.left() + 4, r.top() + 2), QPoint(r.right() - 14, r.bottom() - 2)));
        QFont font = item->font;
        if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() + 1);
        else
            font.setPointSizeF(font.pointSizeF() + 1);
        font.setWeight(QFont::Bold);
        p->save();
        p->setFont(font);
        p->drawText(titleRect,
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                    item->text);
        p->restore();
        return;
    }

    QStyleOptionButton button;
    StylePainters::copyCommon(button, *item);
    button.text = item->text;
    button.icon = item->icon;
    const int iconSize = style.pixelMetric(QStyle::PM_SmallIconSize, item, w);
    button.iconSize = QSize(iconSize, iconSize);
    button.rect.setBottom(button.rect.top() + 31);

    const bool enabled = item->state & QStyle::State_Enabled;
    const bool pressed = item->state & (QStyle::State_Sunken | QStyle::State_On);
    CDrawButtonData data(p, style.colorPalette());
    data.initFrom(&button, w);
    data.backgroundRole = QPalette::Mid;
    if (!enabled)
        data.state |= QStyle::State_Item;
    if (enabled && (item->state & QStyle::State_Selected)) {
        data.state |= QStyle::State_HasFocus;
        data.palette.setBrush(QPalette::AlternateBase, item->palette.brush(QPalette::Light));
    }
    style.drawButton(data);
    // A disabled item looks as a disabled push button does: veiled, its texts dimmed.
    if (!enabled)
        style.proxy()->drawPrimitive(CQuorvelStyle::PE_DisabledVeil, &button, p, w);

    const int shiftX = pressed ? style.pixelMetric(QStyle::PM_ButtonShiftHorizontal, item, w) : 0;
    const int shiftY = pressed ? style.pixelMetric(QStyle::PM_ButtonShiftVertical, item, w) : 0;
    const int tab = item->text.indexOf(QLatin1Char('\t'));
    const QString label = tab >= 0 ? item->text.left(tab) : item->text;
    const QString shortcut = tab >= 0 ? item->text.mid(tab + 1) : QString();
    button.text = label;

    QRect textRect = style.subElementRect(CQuorvelStyle::SE_ButtonText, &button, w);
    const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, &button, w);
    auto elide = [&]() {
        QString text = item->fontMetrics.elidedText(label, Qt::ElideRight, textRect.width());
        if (text.isEmpty() && margin > 1) {
            textRect.adjust(1, 0, -1, 0);
            text = item->fontMetrics.elidedText(label, Qt::ElideRight, textRect.width());
        }
        return text;
    };
    QString text = elide();
    if (!item->icon.isNull()) {
        const QIcon::Mode mode = !enabled            ? QIcon::Disabled
            : (item->state & QStyle::State_HasFocus) ? QIcon::Active
                                                     : QIcon::Normal;
        const QIcon::State state = item->checked ? QIcon::On : QIcon::Off;
        const QRect iconRect = style.subElementRect(CQuorvelStyle::SE_ButtonIcon, &button, w)
                                   .translated(shiftX, shiftY);
        p->drawPixmap(iconRect, item->icon.pixmap(button.iconSize, mode, state));
        text = elide();
    }
    textRect.translate(shiftX, shiftY);
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (!style.styleHint(QStyle::SH_UnderlineShortcut, item, w))
        flags |= Qt::TextHideMnemonic;
    p->save();
    if (!enabled) {
        // Halfway to the menu's background, in day and night alike.
        const QColor text = p->pen().color(), back = item->palette.color(QPalette::Mid);
        p->setPen(QColor((text.red() + back.red()) / 2, (text.green() + back.green()) / 2,
                         (text.blue() + back.blue()) / 2));
    }
    if (!shortcut.isEmpty()) {
        QRect keyRect(QPoint(textRect.right() - item->tabWidth, textRect.top()),
                      QPoint(r.right(), textRect.bottom()));
        keyRect = QStyle::visualRect(item->direction, r, keyRect);
        p->drawText(keyRect, flags, shortcut);
    }
    p->drawText(textRect, flags, text);
    p->restore();
}

void drawMenuBarItem(const CQuorvelStyle &style, const QStyleOptionMenuItem *item, QPainter *p,
                     const QWidget *w)
{
    QStyleOptionMenuItem copy(*item);
    const QPalette &pal = item->palette;
    if (item->state & QStyle::State_Selected) {
        p->fillRect(item->rect, pal.brush(QPalette::Highlight));
        if (item->state & QStyle::State_HasFocus) {
            p->save();
            p->setPen(QPen(pal.color(QPalette::Midlight), 1));
            drawBorderRect(p, item->rect, DB_All, RC_None);
            p->restore();
        }
        if (item->state & QStyle::State_Sunken)
            copy.rect.translate(style.pixelMetric(QStyle::PM_ButtonShiftHorizontal, item, w),
                                style.pixelMetric(QStyle::PM_ButtonShiftVertical, item, w));
    } else {
        p->fillRect(item->rect, pal.brush(QPalette::Button));
    }
    style.QCommonStyle::drawControl(QStyle::CE_MenuBarItem, &copy, p, w);
}

void drawHeaderSection(const CQuorvelStyle &style, const QStyleOptionHeader *header, QPainter *p,
                       const QWidget *w)
{
    const QRect &r = header->rect;
    const int m = style.pixelMetric(QStyle::PM_HeaderMargin, header, w);
    const int f = style.pixelMetric(QStyle::PM_DefaultFrameWidth, header, w);
    p->save();
    p->fillRect(r, header->palette.brush(QPalette::Mid));
    p->setPen(QPen(header->palette.color(QPalette::Midlight), 1));
    if (header->orientation == Qt::Horizontal) {
        p->drawLine(r.right(), r.top() + m, r.right(), r.bottom() - m - f);
        p->drawLine(r.bottomLeft(), r.bottomRight());
    } else {
        p->drawLine(r.left() + m, r.bottom(), r.right() - m, r.bottom());
    }
    p->restore();
}

void drawHeaderLabel(const CQuorvelStyle &style, const QStyleOptionHeader *header, QPainter *p,
                     const QWidget *w)
{
    QRect textRect = header->rect;
    if (!header->icon.isNull()) {
        const int size = style.pixelMetric(QStyle::PM_SmallIconSize, header, w);
        const QPixmap pixmap = header->icon.pixmap(
            QSize(size, size),
            (header->state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled);
        const QRect iconRect = QStyle::alignedRect(header->direction, header->iconAlignment,
                                                   pixmap.size(), header->rect);
        p->save();
        p->setClipRect(header->rect);
        p->drawPixmap(iconRect, pixmap);
        p->restore();
        if (header->direction == Qt::RightToLeft)
            textRect.setRight(iconRect.left() - 2);
        else
            textRect.setLeft(iconRect.right() + 2);
    }
    // The label rectangle is the text's advance: glyphs that reach past it (a final "t") must
    // not be cut at its edge.
    style.drawItemText(p, textRect, int(header->textAlignment) | Qt::TextDontClip, header->palette,
                       header->state & QStyle::State_Enabled, header->text, QPalette::ButtonText);
}

void drawScrollBarLine(const CQuorvelStyle &style, QStyle::ControlElement ce,
                       const QStyleOption *opt, QPainter *p, const QWidget *w)
{
    const bool enabled = opt->state & QStyle::State_Enabled;
    const QPalette &pal = opt->palette;
    p->fillRect(opt->rect, pal.brush(enabled ? QPalette::Mid : QPalette::Window));
    const bool add = ce == QStyle::CE_ScrollBarAddLine;
    QStyle::PrimitiveElement arrow;
    if (opt->state & QStyle::State_Horizontal) {
        const bool right = add != (opt->direction == Qt::RightToLeft);
        arrow = right ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft;
    } else {
        arrow = add ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowUp;
    }
    style.proxy()->drawPrimitive(arrow, opt, p, w);
    if (!enabled) {
        QColor veil = pal.color(QPalette::Window);
        veil.setAlpha(style.disabledVeilAlpha());
        p->fillRect(opt->rect, veil);
    }
}

void drawScrollBarSlider(const CQuorvelStyle &style, const QStyleOption *opt, QPainter *p,
                         const QWidget *w)
{
    const QRect &r = opt->rect;
    if (!(opt->state & QStyle::State_Enabled)) {
        p->fillRect(r, opt->palette.brush(QPalette::Window));
        return;
    }
    p->fillRect(r, opt->palette.brush(QPalette::Mid));
    const int e = style.pixelMetric(QStyle::PM_ScrollBarExtent, opt, w);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(QPen(opt->palette.color(QPalette::Midlight), e / 2, Qt::SolidLine, Qt::RoundCap));
    if (opt->state & QStyle::State_Horizontal) {
        const qreal y = r.top() + r.height() / 2.0;
        p->drawLine(QPointF(r.left() + e / 4, y), QPointF(r.left() + r.width() - e / 4, y));
    } else {
        const qreal x = r.left() + r.width() / 2.0;
        p->drawLine(QPointF(x, r.top() + e / 4), QPointF(x, r.top() + r.height() - e / 4));
    }
    p->restore();
}

void drawComboBoxLabel(const CQuorvelStyle &style, const QStyleOptionComboBox *combo, QPainter *p,
                       const QWidget *w)
{
    QRect edit = style.subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxEditField, w);
    const bool rtl = combo->direction == Qt::RightToLeft;
    p->save();
    p->setClipRect(edit);
    if (!combo->currentIcon.isNull()) {
        const QPixmap pixmap = combo->currentIcon.pixmap(
            combo->iconSize,
            (combo->state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled);
        const QRect iconRect =
            QStyle::alignedRect(combo->direction, Qt::AlignLeft | Qt::AlignVCenter,
                                QSize(combo->iconSize.width() + 4, edit.height()), edit);
        if (combo->editable)
            p->fillRect(iconRect, combo->palette.brush(QPalette::Mid));
        p->drawPixmap(iconRect.left() + (iconRect.width() - pixmap.width()) / 2,
                      iconRect.top() + (iconRect.height() - pixmap.height()) / 2, pixmap);
        const int move = combo->iconSize.width() + 4;
        if (rtl)
            edit.setRight(edit.right() - move);
        else
            edit.setLeft(edit.left() + move);
    }
    if (!combo->currentText.isEmpty() && !combo->editable) {
        const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, combo, w);
        style.drawItemText(
            p, edit.adjusted(margin, 0, -margin, 0),
            int(QStyle::visualAlignment(combo->direction, Qt::AlignLeft | Qt::AlignVCenter)),
            combo->palette, combo->state & QStyle::State_Enabled, combo->currentText,
            QPalette::NoRole);
    }
    p->restore();
}

void drawShapedFrame(const CQuorvelStyle &style, const QStyleOptionFrame *frame, QPainter *p,
                     const QWidget *w)
{
    const QRect &r = frame->rect;
    const QPalette &pal = frame->palette;
    const bool sunken = frame->state & QStyle::State_Sunken;
    const bool raised = frame->state & QStyle::State_Raised;
    const bool plain = !sunken && !raised;
    const int lw = frame->lineWidth, mlw = frame->midLineWidth;
    switch (frame->frameShape) {
    case QFrame::Box:
        if (plain)
            qDrawPlainRect(p, r, pal.color(QPalette::AlternateBase), lw);
        else
            qDrawShadeRect(p, r, pal, sunken, lw, mlw);
        break;
    case QFrame::Panel:
        if (plain)
            qDrawPlainRect(p, r, pal.color(QPalette::AlternateBase), lw);
        else
            qDrawShadePanel(p, r, pal, sunken, lw);
        break;
    case QFrame::WinPanel:
        if (plain)
            qDrawPlainRect(p, r, pal.color(QPalette::AlternateBase), lw);
        else
            qDrawWinPanel(p, r, pal, sunken);
        break;
    case QFrame::StyledPanel:
        (w ? w->style() : style.proxy())->drawPrimitive(QStyle::PE_Frame, frame, p, w);
        break;
    case QFrame::HLine:
    case QFrame::VLine: {
        QPoint a, b;
        if (frame->frameShape == QFrame::HLine) {
            a = QPoint(r.left(), r.height() / 2);
            b = QPoint(r.right() + 1, a.y());
        } else {
            a = QPoint(r.left() + r.width() / 2, 0);
            b = QPoint(a.x(), r.height());
        }
        if (plain) {
            p->save();
            p->setPen(QPen(pal.brush(QPalette::AlternateBase), lw));
            p->drawLine(a, b);
            p->restore();
        } else {
            qDrawShadeLine(p, a, b, pal, sunken, lw, mlw);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

namespace StylePainters {

bool drawOtherControl(const CQuorvelStyle &style, QStyle::ControlElement ce,
                      const QStyleOption *opt, QPainter *p, const QWidget *w)
{
    switch (ce) {
    case QStyle::CE_TabBarTabShape:
        return paintAs<QStyleOptionTab>(
            opt, [&](const QStyleOptionTab *tab) { drawTabShape(tab, p); }, 3);
    case QStyle::CE_ProgressBarGroove: {
        const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(opt);
        const bool noGroove = bar && bar->version >= 3 &&
            !static_cast<const CStyleOptionProgressBar *>(bar)->drawGroove;
        if (noGroove || opt->rect.width() < 2 || opt->rect.height() < 2)
            return true;
        p->save();
        p->setPen(QPen(opt->palette.color(QPalette::Shadow), 1));
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRect(opt->rect.topLeft(), opt->rect.bottomRight() - QPoint(1, 1)));
        p->restore();
        return true;
    }
    case QStyle::CE_MenuItem:
        return paintAs<QStyleOptionMenuItem>(
            opt, [&](const QStyleOptionMenuItem *item) { drawMenuItem(style, item, p, w); });
    case QStyle::CE_MenuBarItem:
        return paintAs<QStyleOptionMenuItem>(
            opt, [&](const QStyleOptionMenuItem *item) { drawMenuBarItem(style, item, p, w); });
    case QStyle::CE_MenuBarEmptyArea:
        if (w && qobject_cast<const QMainWindow *>(w->parentWidget())) {
            p->fillRect(opt->rect, opt->palette.brush(QPalette::Mid));
            p->save();
            p->setPen(QPen(opt->palette.color(QPalette::Button), 1));
            p->drawLine(opt->rect.bottomLeft(), opt->rect.bottomRight());
            p->restore();
        }
        return true;
    case QStyle::CE_HeaderSection:
        return paintAs<QStyleOptionHeader>(
            opt, [&](const QStyleOptionHeader *header) { drawHeaderSection(style, header, p, w); });
    case QStyle::CE_HeaderLabel:
        return paintAs<QStyleOptionHeader>(
            opt, [&](const QStyleOptionHeader *header) { drawHeaderLabel(style, header, p, w); });
    case QStyle::CE_ScrollBarAddLine:
    case QStyle::CE_ScrollBarSubLine:
        drawScrollBarLine(style, ce, opt, p, w);
        return true;
    case QStyle::CE_ScrollBarAddPage:
    case QStyle::CE_ScrollBarSubPage:
        p->fillRect(opt->rect,
                    opt->palette.brush((opt->state & QStyle::State_Enabled) ? QPalette::Mid
                                                                            : QPalette::Window));
        return true;
    case QStyle::CE_ScrollBarSlider:
        drawScrollBarSlider(style, opt, p, w);
        return true;
    case QStyle::CE_ScrollBarFirst:
    case QStyle::CE_ScrollBarLast: {
        static bool warningDisplayed = false;
        if (!warningDisplayed) {
            warningDisplayed = true;
            qWarning("drawControl with Controlelement CE_ScrollBarFirst and CE_ScrollBarLast not "
                     "supported by CQuorvelStyle!");
        }
        return true;
    }
    case QStyle::CE_ComboBoxLabel:
        return paintAs<QStyleOptionComboBox>(
            opt, [&](const QStyleOptionComboBox *combo) { drawComboBoxLabel(style, combo, p, w); });
    case QStyle::CE_ToolBar:
        if (!qstyleoption_cast<const QStyleOptionToolBar *>(opt))
            return false;
        p->fillRect(opt->rect, opt->palette.brush(QPalette::Mid));
        return true;
    case QStyle::CE_HeaderEmptyArea:
        p->fillRect(opt->rect, opt->palette.brush(QPalette::Mid));
        return true;
    case QStyle::CE_ShapedFrame:
        return paintAs<QStyleOptionFrame>(
            opt, [&](const QStyleOptionFrame *frame) { drawShapedFrame(style, frame, p, w); }, 3);
    default:
        return false;
    }
}

} // namespace StylePainters

void CQuorvelStyle::drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p,
                                const QWidget *w) const
{
    if (!opt || !p)
        return;
    if (StylePainters::drawButtonControl(*this, ce, opt, p, w) ||
        StylePainters::drawOtherControl(*this, ce, opt, p, w))
        return;
    QCommonStyle::drawControl(ce, opt, p, w);
}

} // namespace quorvel::Gui
