// The tab content base: bar and current view geometry, the view flags.
#include "Gui/Views/ATabWidgetContent.h"
#include "Gui/Views/CTabArea.h"
#include "Gui/Views/CTabBar.h"

#include "Controller/P7742Globals.h"

#include "CQuorvelStyle.h"

#include <QPainter>
#include <QPaintEvent>

namespace P7742::GUI::Views {

ATabWidgetContent::ATabWidgetContent(QWidget *parent)
    : QWidget(parent)
    , m_tabBarHeight(style()->pixelMetric(quorvel::Gui::CQuorvelStyle::PM_TabContentsBarHeight))
    , m_monitoringOffForced(appOpMode == AOM_MonitoringOff)
{
    setTabBar(new CTabBar(this));
}

ATabWidgetContent::~ATabWidgetContent()
{
    // The area keeps its pages found; this one leaves them now, while its tab stays until
    // the QWidget part has gone.
    m_going = true;
    for (QWidget *up = parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto *area = qobject_cast<CTabArea *>(up)) {
            area->forgetContents();
            break;
        }
    }
}

void ATabWidgetContent::setTabBar(QWidget *bar)
{
    auto *tabBar = qobject_cast<CTabBar *>(bar);
    if (tabBar != nullptr && tabBar == m_tabBar)
        return;
    delete m_tabBar;
    m_tabBar = tabBar;
    if (m_tabBar) {
        m_tabBar->setParent(this);
        m_tabBar->setGeometry(0, 1, width(), m_tabBarHeight);
        m_tabBar->show();
        m_tabBar->installEventFilter(this);
    }
    updateGeometry();
    resizeCurrentView(false);
}

void ATabWidgetContent::setCurrentView(QWidget *view)
{
    if (view == m_currentView)
        return;
    QWidget *previous = m_currentView;
    m_currentView = view;
    if (view)
        resizeCurrentView(true);
    if (previous)
        previous->hide();
    emit currentViewChanged(view, previous);
}

void ATabWidgetContent::resizeCurrentView(bool show)
{
    if (m_currentView == nullptr)
        return;
    if (m_currentView->parentWidget() != this)
        m_currentView->setParent(this);
    const int top = m_tabBar ? m_tabBarHeight + 1 : 0;
    m_currentView->setGeometry(0, top, width(), qMax(0, height() - top));
    if (show)
        m_currentView->show();
}

QSize ATabWidgetContent::minimumSizeHint() const
{
    return QSize(m_tabBar ? m_tabBar->minimumSizeHint().width() : 0, 0);
}

bool ATabWidgetContent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabBar && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

void ATabWidgetContent::resizeEvent(QResizeEvent *)
{
    if (m_tabBar)
        m_tabBar->setGeometry(0, 1, width(), m_tabBarHeight);
    resizeCurrentView(false);
}

void ATabWidgetContent::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().brush(QPalette::Mid));
}

void ATabWidgetContent::onAppOpModeChanged(ApplicationOperationMode, ApplicationOperationMode newMode)
{
    m_monitoringOffForced = newMode == AOM_MonitoringOff;
}

void ATabWidgetContent::onViewActiveChanged(bool active)
{
    m_viewActive = active;
}

void ATabWidgetContent::onViewInUseChanged(bool inUse)
{
    m_viewInUse = inUse;
}

void ATabWidgetContent::setSelectedItems(const QList<QVariant> &, TableId) {}

void ATabWidgetContent::onDataAddedList(DataType type, const QVariantList &ids)
{
    for (const QVariant &id : ids)
        onDataAdded(type, id, QVariant());
}

void ATabWidgetContent::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    for (const QVariant &id : ids)
        onDataChanged(type, id, changedMembers, QVariant());
}

} // namespace P7742::GUI::Views
