// The details window frame: tabs from the definition, monitoring that follows the current
// tab, the window's own monitoring, and the pages' signals.
#include "Gui/DetailsViews/ADetailsWidget.h"

#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/DetailsViews/CDetailsInfoBar.h"
#include "Gui/Views/CMonitoringLedger.h"
#include "Gui/Views/RemoteView/CRemoteItemView.h"

#include "DetailsViews/ADetailsViewDefinition.h"
#include "DetailsViews/CPageInfo.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace P7742::GUI::DetailsViews {

ADetailsWidget::ADetailsWidget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    commonInit();
}

ADetailsWidget::ADetailsWidget(const ADetailsViewDefinition *definition, QWidget *parent, Qt::WindowFlags flags)
    : ADetailsWidget(parent, flags)
{
    setDetailsInfo(definition);
}

ADetailsWidget::~ADetailsWidget()
{
    // The window's own references go first; then the pages, which end their own monitoring
    // and still read the definition copy, before the copy goes.
    m_ledger->releaseAll();
    if (m_tabWidget) {
        disconnect(m_tabWidget, &QTabWidget::currentChanged, this, &ADetailsWidget::onCurrentPageChanged);
        delete m_tabWidget;
        m_tabWidget = nullptr;
    }
    m_pages.clear(); // every page had a tab
}

void ADetailsWidget::commonInit()
{
    m_currentIndex = -1;
    if (!m_ledger)
        m_ledger = std::make_unique<Views::CMonitoringLedger>(Views::RemoteView::CRemoteItemView::installedController());
    setMinimumSize(sizeHint());
    setMaximumSize(sizeHint());
    resize(sizeHint());
}

CPageIndexes ADetailsWidget::currentIndex() const
{
    CPageIndexes index;
    index.setIndexes(quint32(qint32(m_currentIndex)));
    return index;
}

bool ADetailsWidget::setDetailsInfo(const ADetailsViewDefinition *definition)
{
    if (m_definition || definition == nullptr)
        return false;
    m_definition = ADetailsViewDefinition::createObject(definition);
    if (!m_definition)
        return false;
    setupGui();
    return true;
}

void ADetailsWidget::monitorItem(const QString &key, bool add)
{
    if (add)
        m_ledger->take(key, QStringList{ key });
    else
        m_ledger->release(key);
}

void ADetailsWidget::addMonitoredKey(const QString &key)
{
    if (!key.isEmpty() && !m_monitoredKeys.contains(key))
        m_monitoredKeys << key;
}

void ADetailsWidget::emitDataChanged(DataType type, const QVariant &id, qulonglong changes, const QVariant &value)
{
    emit dataChanged(type, id, changes, value);
}

void ADetailsWidget::setCurrentIndex(CPageIndexes index)
{
    const int page = index.activePage();
    if (!m_tabWidget || page < 0 || page >= m_tabWidget->count())
        return;
    m_tabWidget->setCurrentIndex(page);
    onCurrentPageChanged(page); // nothing when the tab's change already got there
}

ADetailsPage *ADetailsWidget::detailsPageAt(int index) const
{
    return index >= 0 && m_tabWidget ? qobject_cast<ADetailsPage *>(m_tabWidget->widget(index)) : nullptr;
}

void ADetailsWidget::onCurrentPageChanged(int index)
{
    if (index == m_currentIndex)
        return;
    if (ADetailsPage *previous = detailsPageAt(m_currentIndex))
        previous->monitorItems(false, nullptr);
    if (ADetailsPage *next = detailsPageAt(index))
        next->monitorItems(true, nullptr);
    m_currentIndex = index;
}

void ADetailsWidget::connectPage(ADetailsPage *page)
{
    connect(page, &ADetailsPage::action, this, &ADetailsWidget::action, Qt::DirectConnection);
    connect(page, &ADetailsPage::tryAction, this, &ADetailsWidget::tryAction, Qt::DirectConnection);
    connect(this, &ADetailsWidget::dataChanged, page, &ADetailsPage::onDataChanged, Qt::DirectConnection);
}

void ADetailsWidget::createInfoBar()
{
    if (!m_infoBar)
        m_infoBar = new CDetailsInfoBar(CDetailsInfoBar::TT_None, this);
    updateInfo();
}

void ADetailsWidget::setupGui()
{
    if (!m_definition || m_tabWidget)
        return;
    m_tabWidget = new QTabWidget(this);
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &ADetailsWidget::onCurrentPageChanged);
    for (const CPageInfo &info : qAsConst(m_definition->pageInfos())) {
        QWidget *page = createPage(info);
        if (page == nullptr)
            continue;
        const int tab = m_tabWidget->addTab(page, info.title());
        m_tabWidget->setTabEnabled(tab, info.isEnabled());
        m_pages.insert(info.pageId(), page);
    }
    createInfoBar();
    m_tabWidget->setFixedHeight(kHeight - kInfoBarHeight);
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_tabWidget);
    layout->addWidget(m_infoBar);
    setLayout(layout);
    if (m_definition->startPageIndex() != -1)
        setCurrentIndex(CPageIndexes(qint16(m_definition->startPageIndex()), 0));
}

void ADetailsWidget::updateInfo() {}

} // namespace P7742::GUI::DetailsViews
