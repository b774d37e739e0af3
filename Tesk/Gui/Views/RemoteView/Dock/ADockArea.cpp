// The dock area's frame, tabs and the facade's data notifications.
#include "ADockArea.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "CQuorvelStyle.h"

#include <QPainter>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace P7742::GUI::Views::RemoteView::Dock {

ADockArea::ADockArea(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_tabWidget = new QTabWidget;
    m_layout->addWidget(m_tabWidget);
    setLayout(m_layout);
    CApplication *app = CApplication::instance();
    if (Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr) {
        using G = Controller::AGuiInterface;
        connect(gui, &G::dataAdded, this, &ADockArea::onDataAdded);
        connect(gui, &G::dataChanged, this, &ADockArea::onDataChanged);
        gui->connectAddedBatchPerId(this, &ADockArea::onDataAdded);
        gui->connectChangedBatchPerId(this, &ADockArea::onDataChanged);
        connect(gui, &G::dataRemoved, this, &ADockArea::onDataRemoved);
    }
}

QWidget *ADockArea::tabWidgetAt(int index) const
{
    return m_tabWidget ? m_tabWidget->widget(index) : nullptr;
}

QList<QWidget *> ADockArea::tabWidgets() const
{
    QList<QWidget *> pages;
    for (int i = 0; m_tabWidget && i < m_tabWidget->count(); ++i)
        pages << m_tabWidget->widget(i);
    return pages;
}

void ADockArea::addTabs(QWidget *first, const QString &firstText, QWidget *second, const QString &secondText)
{
    m_tabWidget->setUpdatesEnabled(false);
    m_tabWidget->addTab(first, firstText);
    m_tabWidget->addTab(second, secondText);
    m_tabWidget->setUpdatesEnabled(true);
}

void ADockArea::setTabTexts(const QString texts[4])
{
    if (!m_tabWidget || m_tabWidget->count() <= 1)
        return;
    m_tabWidget->setTabText(0, texts[0]);
    m_tabWidget->setTabToolTip(0, texts[1]);
    m_tabWidget->setTabText(1, texts[2]);
    m_tabWidget->setTabToolTip(1, texts[3]);
}

void ADockArea::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(palette().brush(QPalette::Button).color());
    const int w = width(), h = height();
    QMargins m;
    if (m_layout) {
        m = m_layout->contentsMargins();
        painter.drawLine(m.left() + 1, 0, m.left() + 1, h - 1 - m.bottom());
        painter.drawLine(w - 1 - m.right(), 0, w - 1 - m.right(), h - 1 - m.bottom());
    } else {
        painter.drawLine(0, 0, 0, h - 1);
        painter.drawLine(w - 1, 0, w - 1, h - 1);
    }
    const int bar = style()->pixelMetric(quorvel::Gui::CQuorvelStyle::PM_TabContentsBarHeight, nullptr, this);
    painter.fillRect(QRect(m.left(), bar - m.top(), w - m.left() - m.right(), h - bar),
                     palette().brush(QPalette::Mid).color());
}

QWidget *makeDockScrollArea(QWidget *element)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setBackgroundRole(QPalette::Mid);
    area->setWidgetResizable(true);
    area->setWidget(element);
    return area;
}

} // namespace P7742::GUI::Views::RemoteView::Dock
