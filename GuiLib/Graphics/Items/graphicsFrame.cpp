#include "graphicsFrame.h"

#include "CColorPalette.h"
#include "CGetColorPaletteEvent.h"
#include "CQuorvelStyle.h"
#include "remoteControl/CBinarySection.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsFrame::m_typeId = QStringLiteral("CGraphicsFrame");

namespace {
constexpr int colorIndexCount = 23;
constexpr double captionHitHeight = 24;
constexpr double borderBand = 5;
} // namespace

CGraphicsFrame::CGraphicsFrame(quint64 uniqueId, QGraphicsItem *parent)
    : CControlDataWidget(RCT_Frame, uniqueId, parent)
{
    commonInit();
    setRect(QRectF(QPointF(0, 0), sizeHint(Qt::PreferredSize)));
}

CGraphicsFrame::CGraphicsFrame(quint64 uniqueId, const QRectF &rect, QGraphicsItem *parent)
    : CControlDataWidget(RCT_Frame, uniqueId, parent)
{
    commonInit();
    setGeometry(rect);
}

CGraphicsFrame::CGraphicsFrame(quint64 uniqueId, double x, double y, double width,
                               double height, QGraphicsItem *parent)
    : CGraphicsFrame(uniqueId, QRectF(x, y, width, height), parent)
{
}

CGraphicsFrame::CGraphicsFrame(const CGraphicsFrame &other)
    : CControlDataWidget(RCT_Frame, other.uniqueId())
{
    commonInit();
    *this = other;
}

CGraphicsFrame &CGraphicsFrame::operator=(const CGraphicsFrame &other)
{
    if (this == &other)
        return *this;
    CControlDataWidget::operator=(other);
    setAlignment(other.alignment());
    setRect(other.rectangle());
    setWorkMode(other.workMode());
    setLabel(other.label(), Qt::AlignBottom);
    return *this;
}

CGraphicsFrame::~CGraphicsFrame() = default;

CGraphicsFrame *CGraphicsFrame::createItem(const CGraphicsFrame *source)
{
    return source ? new CGraphicsFrame(*source) : new CGraphicsFrame(0);
}

void CGraphicsFrame::commonInit()
{
    if (QApplication::layoutDirection() == Qt::RightToLeft)
        m_alignment = Qt::AlignRight | Qt::AlignVCenter;
    setColorIndex(CT_MainColor, 17);
    setColorIndex(CT_LabelColor, 19);
    setControlFlags(controlFlags() | ControlFlags(CaptionFlag));
    setWorkMode(WM_Edit);
}

void CGraphicsFrame::setGeometry(const QRectF &rect)
{
    setRect(rect);
}

QSizeF CGraphicsFrame::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    Q_UNUSED(constraint)
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(50, 25);
    case Qt::MaximumSize:
        return QSizeF(16777215, 16777215);
    default:
        return QSizeF(320, 240);
    }
}

QColor CGraphicsFrame::paletteColor(ColorType type, const QColor &fallback) const
{
    const CColorPalette *palette = CGetColorPaletteEvent::query(QApplication::style());
    if (!palette)
        return fallback;
    const int index = colorIndex(type);
    return index < colorIndexCount ? palette->colorPair(index).fillColor() : QColor();
}

void CGraphicsFrame::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const CQuorvelStyle *style = quorvelStyle();
    const QColor outline = style ? style->colorOutline() : QApplication::palette().button().color();
    painter->save();
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(0, 0, size().width() - 1, size().height() - 1));
    painter->restore();
    drawCaptionFrame(painter);
    drawCaptionName(painter);
}

void CGraphicsFrame::drawCaptionFrame(QPainter *painter) const
{
    if (!hasCaption())
        return;
    const int c = QApplication::style()->pixelMetric(CQuorvelStyle::PM_FrameItemCaptionHeight);
    const QColor color = paletteColor(CT_MainColor, QApplication::palette().button().color());
    painter->save();
    painter->setPen(color);
    painter->setBrush(color);
    painter->drawRect(QRectF(1, 1, size().width() - 3, c - 1));
    painter->restore();
}

void CGraphicsFrame::drawCaptionName(QPainter *painter) const
{
    const CQuorvelStyle *style = quorvelStyle();
    if (!hasCaption() || !style)
        return;
    const QFont font = style->font(1);
    const int c = style->pixelMetric(CQuorvelStyle::PM_FrameItemCaptionHeight);
    const int m = style->pixelMetric(QStyle::PM_ButtonMargin);
    const QRectF text(m, m, size().width() - 2 * m, c + 1 - 2 * m);
    painter->save();
    painter->setPen(paletteColor(CT_LabelColor, QApplication::palette().text().color()));
    painter->setFont(font);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QString elided =
        QFontMetricsF(font).elidedText(m_label, Qt::ElideRight, int(text.width()));
    painter->drawText(text, m_alignment, elided);
    painter->restore();
}

QPainterPath CGraphicsFrame::shape() const
{
    const double w = size().width();
    const double h = size().height();
    QPainterPath path;
    path.addRect(0, 0, w, h);
    path.addRect(borderBand, borderBand, w - 2 * borderBand, h - 2 * borderBand);
    if (hasCaption())
        path.addRect(0, 0, w, captionHitHeight);
    return path;
}

void CGraphicsFrame::serializeBinary(QDataStream &stream, bool load)
{
    // The caption lives in this record, so the widget base's section is not written.
    CControlData::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion);
    QPointF position = pos();
    QRectF rect(QPointF(), size());
    QString caption = m_label;
    section.point(position).rect(rect).field(caption);
    qint16 alignment = qint16(m_alignment & 0xFFFF);
    if (!load || section.version() >= 2)
        section.field(alignment);
    if (!load || !section.ok())
        return;
    m_label = caption;
    setRect(rect);
    setPos(position);
    if (section.version() >= 2)
        setAlignment(Qt::Alignment(quint16(alignment)));
}

void CGraphicsFrame::setLabel(const QString &text, Qt::AlignmentFlag)
{
    QString caption = text;
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (caption == m_label)
        return;
    m_label = caption;
    update();
}

void CGraphicsFrame::onColorIndexChanged(ColorType type, int)
{
    if (type == CT_MainColor || type == CT_LabelColor || type == CT_LabelFont)
        update();
}

void CGraphicsFrame::setAlignment(Qt::Alignment alignment)
{
    if (int(alignment) == m_alignment)
        return;
    m_alignment = int(alignment);
    update();
}

void CGraphicsFrame::setRect(const QRectF &rect)
{
    applyGeometry(rect, rect);
}

void CGraphicsFrame::setPos(const QPointF &pos)
{
    setRect(QRectF(pos, size()));
}

void CGraphicsFrame::setWorkMode(WorkMode mode)
{
    applyWidgetWorkMode(mode);
}

TrackerMovingDirections CGraphicsFrame::trackerMovingDirections(TrackerHandle) const
{
    return TMD_All;
}

void CGraphicsFrame::setControlFlags(ControlFlags flags)
{
    CControlData::setControlFlags(flags);
    update();
}

} // namespace quorvel::Gui::Graphics::Items
