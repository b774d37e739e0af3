// The system check table's header overlays.
#include "CSystemCheckHeader.h"

#include "CSystemCheckDelegate.h"
#include "CSystemCheckTableModel.h"
#include "CQuorvelStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace P7742::GUI::Views::SystemCheckTable {

using ChannelTable::CCOL_ZHF;
using ChannelTable::CCOL_ZLF;
using ChannelTable::CCOL_ZMFLFRear;
using ChannelTable::ChannelColumn;

CSystemCheckHeader::CSystemCheckHeader(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setSortIndicatorShown(true);
    setSectionsClickable(true);
}

CSystemCheckHeader::~CSystemCheckHeader() = default;

ChannelColumn CSystemCheckHeader::impedanceKind(int logicalIndex) const
{
    const auto *channels = qobject_cast<const ChannelTable::CChannelTableModel *>(model());
    if (!channels)
        return ChannelTable::CCOL_None;
    const ChannelColumn kind = channels->findCCOLByColumn(logicalIndex);
    return kind == CCOL_ZHF || kind == CCOL_ZLF || kind == CCOL_ZMFLFRear ? kind : ChannelTable::CCOL_None;
}

void CSystemCheckHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The style may leave the painter clipped to the label it drew.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    const ChannelColumn kind = impedanceKind(logicalIndex);
    if (kind == ChannelTable::CCOL_None || rect.width() <= 2 || height() <= 2)
        return;
    // The ground over what the style drew of the section (its label and sort mark) stops a
    // unit short of the separator and the bottom line, which keep their pixels at any scale;
    // the captions come in a picture of their own, clear around the glyphs (its edge falls on
    // a whole pixel of the screen, at a fractional scale over those lines).
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width() - 2, height() - 2),
                      palette().color(group, QPalette::Mid));
    const QPixmap captions = sectionPixmap(kind, logicalIndex, rect.width(), Qt::transparent);
    if (!captions.isNull())
        painter->drawPixmap(rect.topLeft(), captions);
}

QPixmap CSystemCheckHeader::createPixmap(ChannelColumn kind, int &x) const
{
    const auto *channels = qobject_cast<const ChannelTable::CChannelTableModel *>(model());
    if (!channels || (kind != CCOL_ZHF && kind != CCOL_ZLF && kind != CCOL_ZMFLFRear))
        return QPixmap();
    const int section = channels->findColumnByCCOL(kind);
    if (section < 0)
        return QPixmap();
    x = sectionViewportPosition(section);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    return sectionPixmap(kind, section, sectionSize(section), palette().color(group, QPalette::Mid));
}

QPixmap CSystemCheckHeader::sectionPixmap(ChannelColumn kind, int section, int s, const QColor &ground) const
{
    const int hh = height() - 1;
    const int h2 = hh / 2;
    if (s <= 1 || hh <= 0)
        return QPixmap();
    // In the screen's own pixels, so that the captions are drawn as sharp as the header's
    // other texts at any scale (a pixmap of the widget's size would be stretched).
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(QSize(s - 1, hh) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    pixmap.fill(ground);
    QPainter painter(&pixmap);
    painter.setPen(palette().color(group, QPalette::Text));
    const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == section;
    const QPixmap arrow = sorted ? sortArrow(sortIndicatorOrder()) : QPixmap();
    // Centred in what the sort mark leaves.
    const int captionRight = (s - 1) - (arrow.isNull() ? 5 : sortArrowRoom(arrow));
    painter.drawText(QRect(QPoint(0, 0), QPoint(captionRight, h2 - 1)), Qt::AlignCenter, caption(kind));
    const auto *systemCheck = qobject_cast<const CSystemCheckTableModel *>(model());
    if (!systemCheck || systemCheck->graphicImpedanceDisplayMode()) {
        for (int label : { 4, 8, 16 }) {
            const int left = int(getPixelPos(label, s - 1) - 10);
            painter.drawText(QRect(left, h2, 20, h2), Qt::AlignCenter, QString::number(label));
        }
    } else {
        const int half = (s - 1) / 2;
        painter.drawText(QRect(0, h2, half, h2), Qt::AlignCenter, tr("calib"));
        painter.drawText(QRect(half, h2, half, h2), Qt::AlignCenter, tr("check"));
    }
    if (!arrow.isNull())
        painter.drawPixmap((s - 1) - sortArrowRoom(arrow), (height() - arrow.height()) / 2, arrow);
    return pixmap;
}

QString CSystemCheckHeader::caption(ChannelColumn kind)
{
    switch (kind) {
    case CCOL_ZHF:
        return tr("ZHF Ohm");
    case CCOL_ZLF:
        return tr("ZLF Ohm");
    case CCOL_ZMFLFRear:
        return tr("ZMF/ZLF rear Ohm");
    default:
        return QString();
    }
}

int CSystemCheckHeader::sectionWidthHint(ChannelColumn kind, const QFontMetrics &cells) const
{
    const QString text = caption(kind);
    if (text.isEmpty())
        return 0;
    const QFontMetrics header = fontMetrics();
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    const auto padded = [margin](int width) { return width + 2 * margin; };
    // The pixmap is a pixel narrower than the section; the caption keeps clear of the sort
    // mark, which any section may show.
    const int arrowRoom = qMax(sortArrowRoom(sortArrow(Qt::AscendingOrder)), sortArrowRoom(sortArrow(Qt::DescendingOrder)));
    const int captionNeed = padded(header.horizontalAdvance(text)) + arrowRoom + 2;
    // The numeric display: "calib" and "check", and a value below each, on a half each.
    const int label = qMax(header.horizontalAdvance(tr("calib")), header.horizontalAdvance(tr("check")));
    const int value = cells.horizontalAdvance(QStringLiteral("888.8"));
    const int halvesNeed = 2 * padded(qMax(label, value)) + 2;
    // The graphic display: the scale's labels a quarter of the width apart, each in its 20 px.
    const int scaleNeed = 4 * qMax(20, padded(header.horizontalAdvance(QStringLiteral("16")))) + 1;
    return qMax(captionNeed, qMax(halvesNeed, scaleNeed));
}

QPixmap CSystemCheckHeader::sortArrow(Qt::SortOrder order)
{
    const QString path = order == Qt::DescendingOrder ? QStringLiteral(":/quorvel/elements/images/arrowDown.png")
                                                      : QStringLiteral(":/quorvel/elements/images/arrowUp.png");
    return QPixmap(quorvel::Gui::CQuorvelStyle::resourcePath(path));
}

int CSystemCheckHeader::sortArrowRoom(const QPixmap &arrow)
{
    return arrow.isNull() ? 0 : qRound(arrow.width() / arrow.devicePixelRatio()) + 5;
}

} // namespace P7742::GUI::Views::SystemCheckTable
