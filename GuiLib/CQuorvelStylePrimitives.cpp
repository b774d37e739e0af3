// Primitive elements of the application style: frames, arrows, tree branches, check marks,
// indicators and panels.
#include "CQuorvelStyle.h"
#include "DrawHelpers.h"
#include "QuorvelStylePainters.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

namespace quorvel::Gui {

namespace {

constexpr auto imageFolder = ":/quorvel/elements/images/";

QPixmap styleImage(const QString &name)
{
    const QString path = CQuorvelStyle::resourcePath(QLatin1String(imageFolder) + name);
    const QString key = path + QLatin1Char('@') + QString::number(qGuiApp->devicePixelRatio());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap::fromImage(CQuorvelStyle::screenImage(path));
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

// An image's size in layout pixels.
QSize logicalSize(const QPixmap &pixmap)
{
    return pixmap.size() / pixmap.devicePixelRatio();
}

const QStyleOptionFrame *frameOption(const QStyleOption *opt)
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(opt);
    return frame && frame->version >= 3 ? frame : nullptr;
}

// Rectangle outline whose corners are (x1, y1) and (x2 - 1, y2 - 1).
void drawInnerOutline(QPainter *p, const QRect &r, const QPen &pen)
{
    p->save();
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(QRect(r.topLeft(), QPoint(r.right() - 1, r.bottom() - 1)));
    p->restore();
}

void drawCheckMark(QPainter *p, const QRect &r)
{
    static const int segments[7][3] = { { 3, 5, 7 }, { 4, 6, 8 }, { 5, 7, 9 }, { 6, 6, 8 },
                                        { 7, 5, 7 }, { 8, 4, 6 }, { 9, 3, 5 } };
    for (const auto &s : segments)
        p->drawLine(r.left() + s[0], r.top() + s[1], r.left() + s[0], r.top() + s[2]);
}

void drawBranch(const QStyleOption *opt, QPainter *p)
{
    const QRect &r = opt->rect;
    const QBrush dots(opt->palette.color(QPalette::Midlight), Qt::Dense4Pattern);
    const int mx = r.left() + r.width() / 2, my = r.top() + r.height() / 2;
    const bool children = opt->state & QStyle::State_Children;
    QPixmap sign;
    if (children)
        sign =
            styleImage((opt->state & QStyle::State_Open) ? QStringLiteral("treeOpened_12x12.png")
                                                         : QStringLiteral("treeClosed_12x12.png"));
    const int h = children ? logicalSize(sign).width() / 2 : 0;
    auto line = [&](QPoint a, QPoint b) {
        if (a.x() <= b.x() && a.y() <= b.y())
            p->fillRect(QRect(a, b), dots);
    };
    if (opt->state & QStyle::State_Item) {
        if (opt->direction == Qt::RightToLeft)
            line({ r.left(), my }, { mx - h - 1, my });
        else
            line({ mx + h, my }, { r.right(), my });
    }
    if (opt->state & QStyle::State_Sibling)
        line({ mx, my + h }, { mx, r.bottom() });
    if (opt->state &
        (QStyle::State_Open | QStyle::State_Children | QStyle::State_Item | QStyle::State_Sibling))
        line({ mx, r.top() }, { mx, my - h - 1 });
    if (children)
        p->drawPixmap(r.left() + (r.width() - logicalSize(sign).width()) / 2,
                      r.top() + (r.height() - logicalSize(sign).height()) / 2, sign);
}

void drawMenuCheckMark(const QStyleOption *opt, QPainter *p)
{
    const QRect &r = opt->rect;
    const int n = qMin(r.width(), 7);
    const int x0 = r.left() + (r.width() - n) / 2 + 1;
    const int y0 = r.top() + (r.height() - n) / 2 + 3;
    auto mark = [&](int dx, int dy, const QColor &color) {
        p->setPen(QPen(color, 1));
        int y = y0;
        for (int i = 0; i < n; ++i) {
            p->drawLine(x0 + i + dx, y + dy, x0 + i + dx, y + dy + 1);
            y += i < n / 2 ? 1 : -1;
        }
    };
    p->save();
    if (!(opt->state & QStyle::State_Enabled) && !(opt->state & QStyle::State_On))
        mark(1, 1, opt->palette.color(QPalette::HighlightedText));
    mark(0, 0, opt->palette.color(QPalette::Text));
    p->restore();
}

void drawSpinSign(const CQuorvelStyle &style, QStyle::PrimitiveElement pe, const QStyleOption *opt,
                  QPainter *p, const QWidget *w)
{
    const QRect &r = opt->rect;
    const int f = style.pixelMetric(QStyle::PM_DefaultFrameWidth, opt, w);
    const int s = (opt->state & QStyle::State_Sunken) ? 1 : 0;
    const int ix = r.left() + f + s, iy = r.top() + f + s;
    const int iw = r.right() - r.left() - 2 * f + 1, ih = r.bottom() - r.top() - 2 * f + 1;
    const int t = iw / 5, d = iw / 10;
    const QBrush brush = opt->palette.brush(QPalette::ButtonText);
    p->fillRect(QRect(ix, iy + ih / 2 - d, iw - 1, t), brush);
    if (pe == QStyle::PE_IndicatorSpinPlus)
        p->fillRect(QRect(ix + iw / 2 - d, iy, t, ih), brush);
}

void drawToolBarHandle(const QStyleOption *opt, QPainter *p)
{
    p->save();
    p->translate(opt->rect.topLeft());
    const int width = opt->rect.width(), height = opt->rect.height();
    if (opt->state & QStyle::State_Horizontal) {
        if (height > 4) {
            int x = width / 2 - 4;
            if (opt->direction == Qt::RightToLeft)
                x -= 2;
            qDrawShadePanel(p, x, 2, 3, height - 4, opt->palette, false, 1);
            qDrawShadePanel(p, x + 3, 2, 3, height - 4, opt->palette, false, 1);
        }
    } else if (width > 4) {
        qDrawShadePanel(p, 2, height / 2 - 4, width - 4, 3, opt->palette, false, 1);
        qDrawShadePanel(p, 2, height / 2 - 1, width - 4, 3, opt->palette, false, 1);
    }
    p->restore();
}

void drawToolBarSeparator(const QStyleOption *opt, QPainter *p)
{
    const QRect &r = opt->rect;
    p->save();
    p->setPen(QPen(opt->palette.color(QPalette::Midlight), 1));
    if (opt->state & QStyle::State_Horizontal) {
        const int x = r.left() + r.width() / 2;
        const int y = (r.top() + r.bottom()) / 2 - r.height() / 4;
        p->drawLine(x, y, x, y + r.height() / 2 - 1);
    } else {
        const int y = r.top() + r.height() / 2;
        const int x = (r.left() + r.right()) / 2 - r.width() / 4;
        p->drawLine(x, y, x + r.width() / 2 - 1, y);
    }
    p->restore();
}

void drawDockResizeHandle(const QStyleOption *opt, QPainter *p)
{
    const QRect &r = opt->rect;
    const QPalette &pal = opt->palette;
    p->save();
    if (opt->state & QStyle::State_Horizontal) {
        p->setPen(pal.color(QPalette::Button));
        p->drawLine(r.topLeft(), r.topRight());
        p->setPen(pal.color(QPalette::Mid));
        p->drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
        p->setPen(pal.color(QPalette::Shadow));
        p->drawLine(r.bottomLeft(), r.bottomRight());
    } else {
        p->setPen(pal.color(QPalette::Button));
        p->drawLine(r.topLeft(), r.bottomLeft());
        p->setPen(pal.color(QPalette::Mid));
        p->drawLine(r.right() - 1, r.top(), r.right() - 1, r.bottom());
        p->setPen(pal.color(QPalette::Button));
        p->drawLine(r.topRight(), r.bottomRight());
    }
    p->restore();
}

void drawChevron(const CQuorvelStyle &style, const QStyleOption *opt, QPainter *p, const QWidget *w)
{
    QRect r = opt->rect;
    if (r.width() < 2 || r.height() < 2)
        return;
    if (opt->state & QStyle::State_Sunken) {
        r.setLeft(r.left() + style.pixelMetric(QStyle::PM_ButtonShiftHorizontal, opt, w));
        r.setTop(r.top() + style.pixelMetric(QStyle::PM_ButtonShiftVertical, opt, w));
    }
    const int cx = (r.left() + r.right()) / 2, cy = (r.top() + r.bottom()) / 2;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(
        QPen(opt->palette.color(QPalette::Text), 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p->drawLine(cx - 3, cy - 2, cx + 1, cy + 3);
    p->drawLine(cx + 1, cy + 3, cx + 5, cy - 2);
    p->restore();
}

QPalette::ColorGroup itemGroup(const QStyleOption *opt)
{
    if (!(opt->state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return (opt->state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
}

void drawItemViewItem(const CQuorvelStyle &style, const QStyleOptionViewItem *item, QPainter *p,
                      const QWidget *w)
{
    const QPalette::ColorGroup group = itemGroup(item);
    const bool selected = item->state & QStyle::State_Selected;
    if (selected && item->showDecorationSelected) {
        p->fillRect(item->rect, item->palette.brush(group, QPalette::Highlight));
    } else {
        if (item->backgroundBrush.style() != Qt::NoBrush) {
            const QPointF origin = p->brushOrigin();
            p->setBrushOrigin(item->rect.topLeft());
            p->fillRect(item->rect, item->backgroundBrush);
            p->setBrushOrigin(origin);
        } else {
            p->fillRect(item->rect, item->palette.brush(group, QPalette::Mid));
        }
        if (selected)
            p->fillRect(style.subElementRect(QStyle::SE_ItemViewItemText, item, w),
                        item->palette.brush(group, QPalette::Highlight));
    }
    if (item->state & QStyle::State_HasFocus)
        drawInnerOutline(p, item->rect, QPen(item->palette.color(QPalette::Light), 1));
}

} // namespace

namespace StylePainters {

void drawArrowImage(const CQuorvelStyle &style, QStyle::PrimitiveElement pe,
                    const QStyleOption *opt, QPainter *p, const QWidget *w)
{
    QRect r = opt->rect;
    if (r.width() < 2 || r.height() < 2)
        return;
    static const struct
    {
        QStyle::PrimitiveElement pe;
        const char *name;
    } arrows[] = { { QStyle::PE_IndicatorArrowDown, "down" },
                   { QStyle::PE_IndicatorArrowLeft, "left" },
                   { QStyle::PE_IndicatorArrowRight, "right" },
                   { QStyle::PE_IndicatorArrowUp, "up" } };
    QString name;
    for (const auto &a : arrows)
        if (a.pe == pe)
            name = QLatin1String(a.name);
    if (name.isEmpty())
        return;
    const bool enabled = opt->state & QStyle::State_Enabled;
    const QString file = enabled
        ? QLatin1String("arrow") + name.at(0).toUpper() + name.mid(1) + ".png"
        : QLatin1String("arrow_disabled_") + name + ".png";
    if (opt->state & QStyle::State_Sunken) {
        const int sx = 2 * style.pixelMetric(QStyle::PM_ButtonShiftHorizontal, opt, w);
        const int sy = 2 * style.pixelMetric(QStyle::PM_ButtonShiftVertical, opt, w);
        r.translate(sx, sy);
        r.setSize(r.size() - QSize(sx, sy));
    }
    const QPixmap image = styleImage(file);
    const QSize size = logicalSize(image);
    p->drawPixmap(r.left() + r.width() / 2 - size.width() / 2,
                  r.top() + r.height() / 2 - size.height() / 2, image);
}

bool drawOtherPrimitive(const CQuorvelStyle &style, QStyle::PrimitiveElement pe,
                        const QStyleOption *opt, QPainter *p, const QWidget *w)
{
    if (!opt || !p)
        return true;
    const QPalette &pal = opt->palette;
    const QRect &r = opt->rect;
    const QStyleOptionFrame *frame = frameOption(opt);
    switch (pe) {
    case QStyle::PE_Frame:
        if (frame)
            qDrawPlainRect(p, r, pal.color(QPalette::Shadow), frame->lineWidth);
        return true;
    case QStyle::PE_FrameDockWidget:
        if (frame)
            qDrawShadePanel(p, r, pal, false,
                            frame->lineWidth < 1
                                ? style.pixelMetric(QStyle::PM_DockWidgetFrameWidth, opt, w)
                                : frame->lineWidth);
        return true;
    case QStyle::PE_FrameFocusRect:
    case QStyle::PE_FrameStatusBarItem:
        return true;
    case QStyle::PE_FrameGroupBox:
        if (frame)
            qDrawPlainRect(p, r, pal.color(QPalette::Button), frame->lineWidth);
        return true;
    case QStyle::PE_FrameLineEdit:
        if (frame)
            drawInnerOutline(p, r, QPen(pal.brush(QPalette::AlternateBase), frame->lineWidth));
        return true;
    case QStyle::PE_FrameMenu:
    case QStyle::PE_PanelMenu:
        if (frame)
            qDrawPlainRect(p, r, pal.color(QPalette::AlternateBase), frame->lineWidth);
        return true;
    case QStyle::PE_FrameTabWidget:
        drawInnerOutline(p, r, QPen(pal.color(QPalette::Button), 1));
        return true;
    case QStyle::PE_FrameTabBarBase:
        return opt->styleObject && opt->styleObject->property("TBVer").toInt() != 0;
    case QStyle::PE_PanelLineEdit:
        if (frame) {
            p->fillRect(r.adjusted(frame->lineWidth, frame->lineWidth, -frame->lineWidth,
                                   -frame->lineWidth),
                        pal.brush(QPalette::Dark));
            if (frame->lineWidth > 0) {
                QStyleOptionFrame copy(*frame);
                if (opt->state & QStyle::State_HasFocus)
                    copy.palette.setBrush(QPalette::AlternateBase, pal.brush(QPalette::Light));
                style.proxy()->drawPrimitive(QStyle::PE_FrameLineEdit, &copy, p, w);
            }
        }
        return true;
    case QStyle::PE_IndicatorArrowDown:
    case QStyle::PE_IndicatorArrowLeft:
    case QStyle::PE_IndicatorArrowRight:
    case QStyle::PE_IndicatorArrowUp:
        drawArrowImage(style, pe, opt, p, w);
        return true;
    case QStyle::PE_IndicatorHeaderArrow:
        if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(opt)) {
            if (header->sortIndicator == QStyleOptionHeader::None)
                return true;
            QStyleOption copy(*opt);
            copy.state &= ~QStyle::State_Sunken;
            const bool down = header->sortIndicator == QStyleOptionHeader::SortDown;
            const QStyle::PrimitiveElement arrow = header->orientation == Qt::Horizontal
                ? (down ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown)
                : (down ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight);
            drawArrowImage(style, arrow, &copy, p, w);
            return true;
        }
        return false;
    case QStyle::PE_IndicatorBranch:
        drawBranch(opt, p);
        return true;
    case QStyle::PE_IndicatorItemViewItemCheck: {
        p->save();
        QPalette::ColorRole role = QPalette::Text;
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(opt)) {
            if (item->version >= 4 && item->showDecorationSelected &&
                (opt->state & QStyle::State_Selected))
                role = QPalette::HighlightedText;
        }
        p->setPen(QPen(pal.color(role), 1));
        p->setBrush((opt->state & QStyle::State_NoChange) ? pal.brush(QPalette::Button) : QBrush());
        p->drawRect(QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.left() + 11, r.top() + 11)));
        if (!(opt->state & QStyle::State_Off))
            drawCheckMark(p, r);
        p->restore();
        return true;
    }
    case QStyle::PE_IndicatorCheckBox: {
        p->save();
        const QColor border = pal.color(
            (opt->state & QStyle::State_HasFocus) ? QPalette::Light : QPalette::AlternateBase);
        p->setPen(QPen(border, style.pixelMetric(QStyle::PM_DefaultFrameWidth, opt, w)));
        drawBorderRect(p, r, DB_All, RC_None);
        p->setPen(QPen(pal.color(QPalette::WindowText), 1));
        if (!(opt->state & QStyle::State_Off))
            drawCheckMark(p, r);
        p->restore();
        return true;
    }
    case QStyle::PE_IndicatorMenuCheckMark:
        drawMenuCheckMark(opt, p);
        return true;
    case QStyle::PE_IndicatorDockWidgetResizeHandle:
        drawDockResizeHandle(opt, p);
        return true;
    case QStyle::PE_IndicatorProgressChunk:
        p->fillRect(r, style.progressChunkBrush());
        return true;
    case QStyle::PE_IndicatorSpinPlus:
    case QStyle::PE_IndicatorSpinMinus:
        drawSpinSign(style, pe, opt, p, w);
        return true;
    case QStyle::PE_IndicatorToolBarHandle:
        drawToolBarHandle(opt, p);
        return true;
    case QStyle::PE_IndicatorToolBarSeparator:
        drawToolBarSeparator(opt, p);
        return true;
    case QStyle::PE_PanelScrollAreaCorner:
        p->fillRect(r, pal.brush(QPalette::Mid));
        return true;
    case QStyle::PE_PanelItemViewItem:
        return paintAs<QStyleOptionViewItem>(
            opt, [&](const QStyleOptionViewItem *item) { drawItemViewItem(style, item, p, w); }, 4);
    case QStyle::PE_PanelItemViewRow:
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(opt)) {
            if (item->version >= 4) {
                const bool highlight = (opt->state & QStyle::State_Selected) &&
                    style.styleHint(QStyle::SH_ItemView_ShowDecorationSelected, opt, w);
                p->fillRect(
                    r, pal.brush(itemGroup(opt), highlight ? QPalette::Highlight : QPalette::Mid));
                return true;
            }
        }
        return false;
    default:
        if (pe == CQuorvelStyle::PE_Chevron) {
            drawChevron(style, opt, p, w);
            return true;
        }
        return false;
    }
}

} // namespace StylePainters

void CQuorvelStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                                  const QWidget *w) const
{
    if (!opt || !p)
        return;
    if (StylePainters::drawButtonPrimitive(*this, pe, opt, p, w) ||
        StylePainters::drawLoadingArrowPrimitive(*this, pe, opt, p, w) ||
        StylePainters::drawOtherPrimitive(*this, pe, opt, p, w))
        return;
    QCommonStyle::drawPrimitive(pe, opt, p, w);
}

} // namespace quorvel::Gui
