// EQ graph editor: the band-number markers on the curves.
#include "CGraphicsEqGraphEditor.h"

#include "CGraphicsCurveNumberItem.h"

#include "CQuorvelStyle.h"

#include <QApplication>

namespace quorvel::Gui::Graphics {

CGraphicsCurveNumberItem *CGraphicsEqGraphEditor::createNumberItem(unsigned int key)
{
    auto *item = new CGraphicsCurveNumberItem(this);
    const QRectF g = graphRect();
    if (g.width() > 0 && g.height() > 0)
        item->setClipRect(g);
    item->setKey(key);
    item->setVisible(m_numbersVisible);
    item->setGeometry(0, 0, 30, 30);
    item->setAcceptedMouseButtons(Qt::LeftButton);
    if (const auto *style = qobject_cast<const CQuorvelStyle *>(QApplication::style())) {
        item->setFont(style->font(3));
        QPalette palette = item->palette();
        palette.setBrush(QPalette::All, QPalette::Highlight,
                         QBrush(style->buttonOnColor(), Qt::SolidPattern));
        item->setPalette(palette);
    }
    connect(item, &CGraphicsCurveNumberItem::selectBand, this, &CGraphicsEqGraph::selectBand);
    return item;
}

void CGraphicsEqGraphEditor::setNumberFrequency(CurveNumberKey key, double frequency,
                                                int curveIndex)
{
    CGraphicsCurveNumberItem *&item = m_numbers[key];
    if (!item)
        item = createNumberItem(key);
    item->setFrequency(frequency);
    item->setCurveIndex(curveIndex);
    preferredNumberPosition(item);
}

QPointF CGraphicsEqGraphEditor::preferredNumberPosition(CGraphicsCurveNumberItem *item)
{
    if (!item)
        return QPointF(0, 0);
    const int column = indexOfFrequency(item->frequency());
    if (column == -1)
        return QPointF(0, 0);
    const QRectF g = graphRect();
    const double hh = item->boundingRect().height() / 2;
    const double hw = item->boundingRect().width() / 2;
    double y = curvePoint(item->curveIndex(), column).y() + g.y();
    if (y + hh > g.y() + g.height() - 2)
        y = g.y() + g.height() - hh - 2;
    else if (y - hh < g.y())
        y = g.y() + hh;
    double x = g.x() + column;
    if (x + hw > g.x() + g.width() - 2)
        x = g.x() + g.width() - hw - 2;
    else if (x - hw < g.x())
        x = g.x() + hw;
    const QPointF centre(x, y);
    item->setCenterPos(centre);
    return centre;
}

void CGraphicsEqGraphEditor::updateNumberPositions(int curveIndex)
{
    for (CGraphicsCurveNumberItem *item : qAsConst(m_numbers)) {
        if (item->curveIndex() == curveIndex)
            preferredNumberPosition(item);
    }
}

void CGraphicsEqGraphEditor::updateNumberItemsClipRect()
{
    for (CGraphicsCurveNumberItem *item : qAsConst(m_numbers))
        item->setClipRect(graphRect());
}

void CGraphicsEqGraphEditor::clearNumberFrequency(CurveNumberKey key)
{
    delete m_numbers.take(key);
}

void CGraphicsEqGraphEditor::clearNumbering()
{
    qDeleteAll(m_numbers);
    m_numbers.clear();
}

void CGraphicsEqGraphEditor::setNumbersVisible(bool visible)
{
    if (visible == m_numbersVisible)
        return;
    m_numbersVisible = visible;
    for (CGraphicsCurveNumberItem *item : qAsConst(m_numbers))
        item->setVisible(visible);
}

void CGraphicsEqGraphEditor::setCurve(const CCurveData &curve, int index, bool redraw)
{
    CGraphicsEqGraph::setCurve(curve, index, redraw);
    updateNumberPositions(index);
}

} // namespace quorvel::Gui::Graphics
