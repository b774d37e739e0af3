// Content sizes, sub-element and sub-control rectangles of the application style.
#include "CQuorvelStyle.h"
#include "QuorvelStylePainters.h"

#include <QStyleOption>

namespace quorvel::Gui {

namespace {

// A menu item's row is 41 high and its button 32 (the drawing cuts the rect).
constexpr int kMenuSeparatorHeight = 41 - 32;

bool isVerticalTab(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast ||
        shape == QTabBar::TriangularWest || shape == QTabBar::TriangularEast;
}

QSize menuBarItemSize(const QSize &size)
{
    const int w = size.width(), h = size.height();
    if (w > 0 && h > 0)
        return { w + 16, qMax(h + 5, 26) };
    if (w > 0)
        return { w, 26 };
    return { w, h <= 25 ? 26 : h };
}

} // namespace

QSize CQuorvelStyle::sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &size,
                                      const QWidget *w) const
{
    switch (ct) {
    case CT_PushButton: {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(opt);
        if (!button)
            return size;
        QSize s = QCommonStyle::sizeFromContents(ct, opt, size, w);
        // A label's rectangle gives up the button margin on both sides (the common style adds
        // it once) and the icon's width plus 8 (the toolkit adds width plus 4).
        if (!button->text.isEmpty()) {
            s.rwidth() += proxy()->pixelMetric(PM_ButtonMargin, opt, w);
            if (!button->icon.isNull())
                s.rwidth() += 4;
        }
        const int d = (button->features & QStyleOptionButton::AutoDefaultButton)
            ? 2 * proxy()->pixelMetric(PM_ButtonDefaultIndicator, opt, w)
            : 0;
        if (!button->text.isEmpty())
            s.setWidth(qMax(s.width(), d + 75));
        s.setHeight(qMax(s.height(), d + 23));
        return s;
    }
    case CT_ToolButton:
        return { qMax(size.width() + 6, 34), qMax(size.height() + 5, 24) };
    case CT_MenuItem: {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt);
        if (!item)
            return size;
        // A separator without a title draws nothing: a full item row of it reads as an entry
        // gone missing, so it takes only the gap that parts two item buttons (41 - 32).
        if (item->menuItemType == QStyleOptionMenuItem::Separator && item->text.isEmpty())
            return { size.width(), kMenuSeparatorHeight };
        QStyleOptionButton button;
        StylePainters::copyCommon(button, *opt);
        button.text = item->text;
        button.icon = item->icon;
        const int iconSize = proxy()->pixelMetric(PM_SmallIconSize, opt, w);
        button.iconSize = QSize(iconSize, iconSize);
        QSize contents = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
        if (!item->icon.isNull())
            contents.rwidth() += iconSize + 4;
        const QSize b = proxy()->sizeFromContents(CT_PushButton, &button, contents, w);
        int width = qMax(size.width(), b.width());
        if (item->maxIconWidth > 0)
            width += item->maxIconWidth + 6;
        width += 2 * proxy()->pixelMetric(PM_MenuHMargin, opt, w);
        return { width, qMax(qMax(size.height(), 41), b.height()) };
    }
    case CT_MenuBarItem:
        return menuBarItemSize(size);
    case CT_TabBarTab: {
        QSize s = QCommonStyle::sizeFromContents(ct, opt, size, w);
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt);
        if (!tab || tab->version < 3)
            return s;
        // The view bar's tabs are as wide as their texts need: the bar shares its row.
        if (w && w->property("TBVer").toInt() == 1)
            return s;
        if (isVerticalTab(tab->shape))
            s.setHeight(qMax(s.height(), 60));
        else
            s.setWidth(qMax(s.width(), 60));
        return s;
    }
    case CT_SpinBox: {
        const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(opt);
        if (!spin)
            return size;
        const int u = proxy()->subControlRect(CC_SpinBox, spin, SC_SpinBoxUp, w).width();
        const int g = spin->frame ? 2 * proxy()->pixelMetric(PM_SpinBoxFrameWidth, opt, w) : 0;
        return { size.width() + 2 * u + g, size.height() + g };
    }
    default:
        return QCommonStyle::sizeFromContents(ct, opt, size, w);
    }
}

QRect CQuorvelStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex *opt,
                                    SubControl sc, const QWidget *w) const
{
    if (cc == CC_SpinBox) {
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(opt)) {
            const QRect &r = opt->rect;
            const int f = spin->frame ? proxy()->pixelMetric(PM_SpinBoxFrameWidth, opt, w) : 0;
            // The toolkit's global strut is never set, so the buttons are h square.
            const int h = r.height() - 2 * f;
            const int b = h, c = h;
            const int m = r.right() - f, t = r.top() + f;
            const bool noButtons = spin->buttonSymbols == QAbstractSpinBox::NoButtons;
            QRect result;
            switch (sc) {
            case SC_SpinBoxUp:
                if (!noButtons)
                    result = QRect(QPoint(m - c + 1, t), QPoint(m, t + b - 1));
                break;
            case SC_SpinBoxDown:
                if (!noButtons)
                    result = QRect(QPoint(m - 2 * c, t), QPoint(m - c - 1, t + b - 1));
                break;
            case SC_SpinBoxFrame:
                result = r;
                break;
            case SC_SpinBoxEditField:
                result = QRect(QPoint(f, f),
                               QPoint(noButtons ? r.right() - r.left() - f : r.right() - 2 * c - 3,
                                      h + f - 1));
                break;
            default:
                return QCommonStyle::subControlRect(cc, opt, sc, w);
            }
            return visualRect(opt->direction, r, result);
        }
    } else if (cc == CC_ComboBox) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(opt)) {
            const QRect &r = opt->rect;
            const int f = combo->frame ? proxy()->pixelMetric(PM_ComboBoxFrameWidth, opt, w) : 0;
            const int s = qMax(qMin(r.width(), r.height()) - 2 * f, 0);
            QRect result;
            switch (sc) {
            case SC_ComboBoxFrame:
            case SC_ComboBoxListBoxPopup:
                result = r;
                break;
            case SC_ComboBoxEditField:
                result = combo->frame ? QRect(QPoint(r.left() + f + 1, r.top() + f),
                                              QPoint(r.right() - f - s, r.bottom() - f))
                                      : QRect(r.topLeft(), QPoint(r.right() - s, r.bottom()));
                break;
            case SC_ComboBoxArrow:
                result = QRect(QPoint(r.right() - s - 2 * f + 2, r.top() + f),
                               QPoint(r.right() - 2 * f + 1, r.top() + f + s - 1));
                break;
            default:
                return QCommonStyle::subControlRect(cc, opt, sc, w);
            }
            return visualRect(opt->direction, r, result);
        }
    }
    return QCommonStyle::subControlRect(cc, opt, sc, w);
}

namespace {

// The tab-widget pane: the option's size at the origin, shortened at the tab side.
QRect tabWidgetPane(const QStyleOptionTabWidgetFrame *frame, int overlap)
{
    QRect pane(QPoint(0, 0), frame->rect.size());
    switch (frame->shape) {
    case QTabBar::RoundedNorth:
    case QTabBar::TriangularNorth:
        pane.setTop(qMax(frame->tabBarSize.height() - overlap, 0));
        break;
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        pane.setBottom(pane.bottom() - qMax(frame->tabBarSize.height() - overlap, 0));
        break;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        pane.setLeft(qMax(frame->tabBarSize.width() - overlap, 0));
        break;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        pane.setRight(pane.right() - qMax(frame->tabBarSize.width() - overlap, 0));
        break;
    }
    return pane;
}

} // namespace

QRect CQuorvelStyle::subElementRect(SubElement se, const QStyleOption *opt, const QWidget *w) const
{
    QRect result;
    if (StylePainters::buttonSubElementRect(*this, se, opt, w, &result))
        return result;
    switch (se) {
    case SE_RadioButtonIndicator:
    case SE_RadioButtonContents:
    case SE_RadioButtonClickRect:
        return visualRect(opt->direction, opt->rect, opt->rect);
    case SE_ProgressBarContents:
        return QCommonStyle::subElementRect(SE_ProgressBarGroove, opt, w).adjusted(1, 1, -1, -1);
    case SE_HeaderLabel:
    case SE_HeaderArrow: {
        const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(opt);
        if (!header)
            break;
        const QRect &r = opt->rect;
        const int m = proxy()->pixelMetric(PM_HeaderMargin, opt, w);
        const int tw = opt->fontMetrics.horizontalAdvance(header->text);
        if (se == SE_HeaderLabel)
            result = QRect(QPoint(r.left() + m, r.top() + m),
                           QPoint(r.left() + m + tw - 1, r.bottom() - m));
        else
            result = QRect(
                QPoint(r.left() + m + tw, r.top() + m),
                QPoint(r.left() + m + tw + 2 * proxy()->pixelMetric(PM_HeaderMarkSize, opt, w) - 1,
                       r.bottom() - m));
        return visualRect(opt->direction, r, result);
    }
    case SE_TabWidgetTabPane:
    case SE_TabWidgetTabContents: {
        const auto *frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(opt);
        if (!frame || frame->version < 2)
            break;
        const int overlap =
            frame->lineWidth > 0 ? proxy()->pixelMetric(PM_TabBarBaseOverlap, opt, w) : 0;
        QRect pane = tabWidgetPane(frame, overlap);
        if (se == SE_TabWidgetTabContents && frame->lineWidth > 0)
            pane.adjust(1, 1, -1, -1);
        return pane;
    }
    case SE_TabWidgetLeftCorner:
    case SE_TabWidgetRightCorner: {
        const auto *frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(opt);
        if (!frame || frame->version < 2)
            break;
        const int barHeight = proxy()->subElementRect(SE_TabWidgetTabBar, opt, w).height();
        const QSize corner(barHeight - 4, barHeight);
        const QRect pane = subElementRect(SE_TabWidgetTabPane, opt, w);
        const int x =
            se == SE_TabWidgetLeftCorner ? pane.left() : pane.right() - corner.width() + 1;
        switch (frame->shape) {
        case QTabBar::RoundedNorth:
        case QTabBar::TriangularNorth:
            result = QRect(QPoint(x, pane.top() - corner.height()), corner);
            break;
        case QTabBar::RoundedSouth:
        case QTabBar::TriangularSouth:
            result = QRect(QPoint(x, pane.bottom() + 1), corner);
            break;
        default:
            return QRect();
        }
        return visualRect(opt->direction, opt->rect, result);
    }
    case SE_TabBarTearIndicator:
        return QRect();
    default:
        break;
    }
    return QCommonStyle::subElementRect(se, opt, w);
}

} // namespace quorvel::Gui
