#include "Gui/CCollapsibleDock.h"

#include "CAppSettings.h"
#include "Controller/CApplication.h"
#include "Gui/CCollapsibleDockHeader.h"

#include <QMainWindow>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace P7742::GUI {

namespace {

constexpr int kForcedMinimumMs = 100;

} // namespace

CCollapsibleDock::CCollapsibleDock(QWidget *parent)
    : QDockWidget(parent)
{
    setup(QString());
}

CCollapsibleDock::CCollapsibleDock(const QString &title, bool toggleOrientation, QWidget *parent)
    : QDockWidget(title, parent)
    , m_toggleOrientation(toggleOrientation)
{
    setup(title);
}

void CCollapsibleDock::setup(const QString &title)
{
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto *bar = new QWidget(this);
    auto *layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    m_header = new CCollapsibleDockHeader(title, m_toggleOrientation, bar);
    layout->addWidget(m_header);
    const int m = dockWidgetMargin();
    bar->setContentsMargins(m, m, m, 0);
    setTitleBarWidget(bar);
    connect(m_header, &QPushButton::clicked, this, &CCollapsibleDock::onHeaderClicked);
}

int CCollapsibleDock::dockWidgetMargin() const
{
    return style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth);
}

void CCollapsibleDock::setToggleOrientation(bool sideways)
{
    m_toggleOrientation = sideways;
    m_header->setToggleOrientation(sideways);
}

void CCollapsibleDock::setSettingsKey(const QString &node, const QString &prefix)
{
    m_settingsNode = node;
    m_settingsPrefix = prefix;
    loadQSettings();
}

QSize CCollapsibleDock::mainWindowSize() const
{
    CApplication *app = CApplication::instance();
    const QWidget *window = app && app->GetMainWindow() ? app->GetMainWindow() : this->window();
    return window->size();
}

unsigned int CCollapsibleDock::shareOf(const QWidget *content) const
{
    const QSize main = mainWindowSize();
    if (m_toggleOrientation)
        return main.width() > 0 ? unsigned(content->width() * 10000 / main.width()) : 0;
    return main.height() > 0 ? unsigned(content->height() * 10000 / main.height()) : 0;
}

int CCollapsibleDock::sharedHeight() const
{
    const int share = int(quint32(mainWindowSize().height()) * m_sizeShare / 10000u);
    auto *window = qobject_cast<const QMainWindow *>(parentWidget());
    if (!m_columnPartner || !m_columnPartner->isVisible() || !window || !window->centralWidget())
        return share;
    // The docks of an area share the central widget's height, a separator between them.
    const int column = window->centralWidget()->height();
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const int title = titleBarWidget() ? titleBarWidget()->sizeHint().height() : 0;
    const int left = column - m_columnPartner->minimumSizeHint().height() - separator - title;
    return qMax(0, qMin(share, left));
}

bool CCollapsibleDock::readDockWidget()
{
    if (!m_contentWidget)
        m_contentWidget = widget();
    if (!m_contentWidget || widget() != m_contentWidget)
        return false;
    m_contentMinimumSize = m_contentWidget->minimumSize();
    m_sizeShare = shareOf(m_contentWidget);
    return true;
}

void CCollapsibleDock::loadQSettings()
{
    if (m_settingsNode.isEmpty() || m_settingsPrefix.isEmpty())
        return;
    if (!readDockWidget()) {
        qCritical("LOADING SETTINGS IS NOT POSSIBLE BEFORE APPLYING A WIDGET");
        return;
    }
    Controller::CAppSettings settings;
    settings.beginGroup(m_settingsNode);
    m_sizeShare = settings.value(m_settingsPrefix + QStringLiteral("Size"), m_defaultShare).toUInt();
    m_contentVisible = settings.value(m_settingsPrefix + QStringLiteral("Visible"), true).toBool();
    settings.endGroup();
    m_header->setChecked(!m_contentVisible);
}

void CCollapsibleDock::saveQSettings() const
{
    if (m_settingsNode.isEmpty() || m_settingsPrefix.isEmpty())
        return;
    Controller::CAppSettings settings;
    settings.beginGroup(m_settingsNode);
    settings.setValue(m_settingsPrefix + QStringLiteral("Size"), m_sizeShare);
    settings.setValue(m_settingsPrefix + QStringLiteral("Visible"), m_contentVisible);
    settings.endGroup();
}

void CCollapsibleDock::updateDockWidget()
{
    const int m = dockWidgetMargin();
    if (m_contentVisible && m_contentWidget) {
        if (widget() != m_contentWidget) {
            QWidget *placeholder = widget();
            setWidget(m_contentWidget);
            delete placeholder;
        }
        const QSize main = mainWindowSize();
        if (m_toggleOrientation && m_sizeShare != 0)
            m_contentWidget->setMinimumWidth(int(quint32(main.width()) * m_sizeShare / 10000u));
        else
            m_contentWidget->setMinimumHeight(sharedHeight());
        QTimer::singleShot(kForcedMinimumMs, this, &CCollapsibleDock::restoreMinSize);
        if (m_toggleOrientation)
            setFeatures(QDockWidget::NoDockWidgetFeatures);
        titleBarWidget()->setContentsMargins(m, m, m, 0);
    } else if (!m_contentVisible && m_contentWidget) {
        if (widget() == m_contentWidget) {
            // The content stays alive (without parent dock) for the next unfold.
            auto *placeholder = new QWidget;
            placeholder->setSizePolicy(m_toggleOrientation ? QSizePolicy::Fixed : QSizePolicy::MinimumExpanding,
                                       m_toggleOrientation ? QSizePolicy::MinimumExpanding : QSizePolicy::Fixed);
            m_contentWidget->setParent(this);
            m_contentWidget->hide();
            setWidget(placeholder);
        }
        if (m_toggleOrientation)
            setFeatures(QDockWidget::DockWidgetVerticalTitleBar);
        titleBarWidget()->setContentsMargins(m, m, m, m);
    }
    emit contentVisibilityChanged(m_contentVisible);
}

void CCollapsibleDock::onHeaderClicked(bool checked)
{
    m_contentVisible = !checked;
    updateDockWidget();
}

void CCollapsibleDock::restoreMinSize()
{
    if (m_contentMinimumSize.width() >= 0 && m_contentMinimumSize.height() >= 0 && widget())
        widget()->setMinimumSize(m_contentMinimumSize);
}

void CCollapsibleDock::resizeEvent(QResizeEvent *event)
{
    QDockWidget::resizeEvent(event);
    if (m_contentWidget && widget() == m_contentWidget && m_contentWidget->isVisible())
        m_sizeShare = shareOf(m_contentWidget);
}

void CCollapsibleDock::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    updateDockWidget();
}

void CCollapsibleDock::hideEvent(QHideEvent *event)
{
    QDockWidget::hideEvent(event);
    saveQSettings();
}

} // namespace P7742::GUI
