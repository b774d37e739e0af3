#include "CTitleWidget.h"

#include "AssignIfChanged.h"
#include "CColorPalette.h"
#include "CGetColorPaletteEvent.h"
#include "DrawHelpers.h"

#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvel::Gui {

CTitleWidget::CTitleWidget(QWidget *parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
    commonInit();
}

CTitleWidget::CTitleWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
    commonInit();
    setWindowTitle(title);
}

void CTitleWidget::commonInit()
{
    setBackgroundRole(QPalette::Mid);
    QFrame::setFrameShape(QFrame::Box);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(1, m_titleHeight + 1, 1, 1);
    m_layout->setSpacing(0);
}

bool CTitleWidget::validColorIndex(int index)
{
    return index >= 0 && index < CColorPalette::EntryCount;
}

void CTitleWidget::setTitleHeight(int height, bool repaint)
{
    if (height < 0 || height == m_titleHeight)
        return;
    m_titleHeight = height;
    QMargins margins = m_layout->contentsMargins();
    margins.setTop(height + 1);
    m_layout->setContentsMargins(margins);
    if (repaint)
        update();
}

void CTitleWidget::setTitleAlignment(Qt::Alignment alignment)
{
    if (assignIfChanged(m_titleAlignment, alignment))
        update();
}

void CTitleWidget::setTitleColorIndex(int index, bool repaint)
{
    if (!validColorIndex(index) || index == m_titleColorIndex)
        return;
    m_titleColorIndex = index;
    if (repaint)
        update();
}

void CTitleWidget::setContentsColorIndex(int index, bool repaint)
{
    if (!validColorIndex(index) || index == m_contentsColorIndex)
        return;
    m_contentsColorIndex = index;
    if (repaint)
        update();
}

void CTitleWidget::clearLayout()
{
    if (m_contentsLayout) {
        m_layout->removeItem(m_contentsLayout);
        delete m_contentsLayout;
        m_contentsLayout = nullptr;
    }
    if (m_contentsWidget) {
        m_layout->removeWidget(m_contentsWidget);
        delete m_contentsWidget;
        m_contentsWidget = nullptr;
    }
}

void CTitleWidget::setContentsLayout(QLayout *layout)
{
    clearLayout();
    m_contentsLayout = layout;
    if (layout)
        m_layout->addLayout(layout);
}

void CTitleWidget::setContentsWidget(QWidget *widget)
{
    clearLayout();
    m_contentsWidget = widget;
    if (widget)
        m_layout->addWidget(widget);
}

void CTitleWidget::setFrameShape(QFrame::Shape shape)
{
    setBackgroundRole(shape == QFrame::Panel ? QPalette::Window : QPalette::Mid);
    QFrame::setFrameShape(shape);
}

void CTitleWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    const int W = width();
    const int H = height();
    const int T = m_titleHeight;
    const QFrame::Shape shape = frameShape();
    const bool box = shape == QFrame::Box;

    const QPen framePen(pal.color(box ? QPalette::Button : QPalette::Dark), 1, Qt::SolidLine);

    const CColorPalette *colors = nullptr;
    if (m_titleColorIndex != -1 || m_contentsColorIndex != -1)
        colors = CGetColorPaletteEvent::query(style());
    QColor titleColor = pal.color(box ? QPalette::Button : QPalette::Window);
    if (colors && m_titleColorIndex != -1)
        titleColor = colors->colorPair(m_titleColorIndex).fillColor();
    QBrush contentsBrush = pal.brush(box ? QPalette::Mid : QPalette::Window);
    if (colors && m_contentsColorIndex != -1)
        contentsBrush = QBrush(colors->colorPair(m_contentsColorIndex).fillColor());
    const QPen titlePen(titleColor, 1);

    QRect title(QPoint(0, 0), QPoint(W - 1, qMin(T + 1, H - 1)));
    if (shape != QFrame::NoFrame) {
        title.adjust(1, 1, -1, 0);
        if (H <= T)
            title.setBottom(title.bottom() - 1);
    }
    p.fillRect(title, titleColor);

    if (shape != QFrame::NoFrame) {
        p.setPen(titlePen);
        p.drawLine(1, 1, W - 2, 1);
        p.drawLine(1, 1, 1, T);
        p.drawLine(W - 2, 1, W - 2, T);
        if (H <= T)
            p.drawLine(1, H - 2, W - 2, H - 2);
    }

    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
    style()->drawItemText(&p, title.translated(margin, 0), int(m_titleAlignment), pal, isEnabled(),
                          windowTitle(), box ? QPalette::ButtonText : QPalette::Text);

    if (H > T)
        p.fillRect(QRect(QPoint(title.left(), T + 1), QPoint(title.right(), H - 2)), contentsBrush);

    if (box || shape == QFrame::Panel) {
        CCornerColors corners(pal.color(box ? QPalette::Button : QPalette::Mid));
        if (box && H > T)
            corners.bottomLeft = corners.bottomRight = pal.color(QPalette::Mid);
        p.setPen(framePen);
        drawBorderRect(&p, QRect(QPoint(0, 0), QPoint(W - 1, H - 1)), DB_All, RC_All, &corners);
        if (shape == QFrame::Panel) {
            p.setPen(framePen);
            p.drawLine(title.left(), title.bottom() - 1, title.right(), title.bottom() - 1);
        }
    }
}

} // namespace quorvel::Gui
