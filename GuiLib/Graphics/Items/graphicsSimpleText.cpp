#include "graphicsSimpleText.h"

#include "CColorPalette.h"
#include "CGetColorPaletteEvent.h"
#include "CQuorvelStyle.h"
#include "itemRules.h"
#include "remoteControl/CBinarySection.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextOption>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsSimpleText::m_typeId = QStringLiteral("CGraphicsSimpleText");

namespace {
constexpr int colorIndexCount = 23;
constexpr int roleSimpleText = 4;
constexpr int roleLabelText = 1;

// A palette entry's fill, or an invalid colour outside the palette (without its warning).
QColor fillOf(const CColorPalette &palette, int index)
{
    return index >= 0 && index < colorIndexCount ? palette.colorPair(index).fillColor() : QColor();
}

} // namespace

CGraphicsSimpleText::CGraphicsSimpleText(quint64 uniqueId, QGraphicsItem *parent)
    : CGraphicsSimpleText(uniqueId, QStringLiteral("Text"), parent)
{
}

CGraphicsSimpleText::CGraphicsSimpleText(quint64 uniqueId, const QString &text,
                                         QGraphicsItem *parent)
    : CControlDataWidget(RCT_Text, uniqueId, parent)
{
    commonInit();
    setText(text);
}

CGraphicsSimpleText::CGraphicsSimpleText(const CGraphicsSimpleText &other)
    : CControlDataWidget(RCT_Text, other.uniqueId())
{
    commonInit();
    *this = other;
}

CGraphicsSimpleText &CGraphicsSimpleText::operator=(const CGraphicsSimpleText &other)
{
    if (this == &other)
        return *this;
    CControlData::operator=(other);
    setRect(other.geometry());
    setText(other.m_text);
    setFont(other.font());
    setWorkMode(other.workMode());
    return *this;
}

CGraphicsSimpleText::~CGraphicsSimpleText() = default;

CGraphicsSimpleText *CGraphicsSimpleText::createItem(const CGraphicsSimpleText *other)
{
    return other ? new CGraphicsSimpleText(*other) : new CGraphicsSimpleText(0);
}

void CGraphicsSimpleText::commonInit()
{
    update();
    setData(1, roleSimpleText);
    setRect(QRectF(QPointF(), sizeHint(Qt::PreferredSize)));
    clearFont();
    setWorkMode(WM_Edit);
}

QSizeF CGraphicsSimpleText::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(5, 5);
    case Qt::PreferredSize:
        return QSizeF(100, 20);
    case Qt::MaximumSize:
        return QSizeF(16777215, 16777215);
    default:
        return constraint;
    }
}

void CGraphicsSimpleText::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                QWidget *widget)
{
    if (widget && option && !isTransparent())
        painter->fillRect(option->exposedRect, palette().brush(QPalette::Window));
    if (m_text.isEmpty())
        return;
    painter->save();
    painter->setPen(m_pen);
    painter->setFont(font());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawText(boundingRect(), m_text, QTextOption(Qt::AlignLeft));
    painter->restore();
}

void CGraphicsSimpleText::setText(const QString &text, bool repaint)
{
    m_text = text;
    if (repaint)
        update();
}

void CGraphicsSimpleText::setLabel(const QString &text, Qt::AlignmentFlag)
{
    setText(text);
}

void CGraphicsSimpleText::setPen(const QPen &pen, bool repaint)
{
    m_pen = pen;
    if (repaint)
        update();
}

void CGraphicsSimpleText::setBackgroundMode(Qt::BGMode mode, bool repaint)
{
    const bool transparent = mode == Qt::TransparentMode;
    if (transparent != isTransparent()) {
        if (transparent)
            setControlFlag(ControlFlag(TransparentFlag));
        else
            removeControlFlag(ControlFlag(TransparentFlag));
    }
    if (repaint)
        update();
}

void CGraphicsSimpleText::clearFont()
{
    const CQuorvelStyle *style = quorvelStyle();
    if (!style)
        return;
    setFont(style->font(0));
    setColorIndex(CT_MainColor, 0);
}

void CGraphicsSimpleText::setControlFlag(ControlFlag flag)
{
    CControlData::setControlFlag(flag);
    if (quint32(flag) == TransparentFlag)
        update();
}

void CGraphicsSimpleText::setControlFlags(ControlFlags flags)
{
    const bool before = isTransparent();
    CControlData::setControlFlags(flags);
    if (before != isTransparent())
        update();
}

QColor CGraphicsSimpleText::paletteColor(ColorType type) const
{
    if (const CColorPalette *palette = CGetColorPaletteEvent::query(QApplication::style()))
        return fillOf(*palette, colorIndex(type));
    return QApplication::palette().color(QPalette::Text);
}

void CGraphicsSimpleText::onColorIndexChanged(ColorType type, int)
{
    const int role = data(1).toInt();
    if (type == CT_LabelFont) {
        if (const CQuorvelStyle *style = quorvelStyle()) {
            setFont(style->font(colorIndex(CT_LabelFont)));
            update();
        }
    } else if ((type == CT_MainColor && role == roleSimpleText) ||
               (type == CT_LabelColor && role == roleLabelText)) {
        setPen(QPen(paletteColor(type)), true);
    }
}

void CGraphicsSimpleText::updateStyleSettings()
{
    const CQuorvelStyle *style = quorvelStyle();
    m_pen = QPen(style ? fillOf(*style->colorPalette(), colorIndex(CT_MainColor))
                       : QApplication::palette().color(QPalette::Text));
    update();
    CControlDataWidget::updateStyleSettings();
}

void CGraphicsSimpleText::setPos(const QPointF &pos)
{
    setRect(QRectF(pos, geometry().size()));
}

void CGraphicsSimpleText::setRect(const QRectF &rect)
{
    applyGeometry(rect, ItemRules::roundedRect(rect));
}

void CGraphicsSimpleText::setWorkMode(WorkMode mode)
{
    applyWidgetWorkMode(mode);
}

void CGraphicsSimpleText::serializeBinary(QDataStream &stream, bool load)
{
    // The text lives in this record, so the widget base's section is not written.
    CControlData::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    QString text = m_text;
    QFont itemFont = font();
    QRectF rect = geometry();
    section.field(text).font(itemFont).rect(rect);
    if (!load || !section.ok())
        return;
    setText(text);
    setFont(itemFont);
    setRect(rect);
}

} // namespace quorvel::Gui::Graphics::Items
