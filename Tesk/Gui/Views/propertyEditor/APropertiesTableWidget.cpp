// The host of a property table: the layout, the delayed view and the content.
#include "APropertiesTableWidget.h"

#include "APropertiesTableModel.h"
#include "APropertiesTableView.h"

#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>

namespace P7742::GUI {

APropertiesTableWidget::APropertiesTableWidget(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    QTimer::singleShot(50, this, &APropertiesTableWidget::onCreate);
}

APropertiesTableWidget::~APropertiesTableWidget()
{
    // A view the content did not take is ours to free; it goes before its model.
    if (m_view && !m_view->parent())
        delete m_view.data();
    delete m_content.data();
}

void APropertiesTableWidget::setupUi()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void APropertiesTableWidget::changeModel(APropertiesTableModel *model)
{
    if (model == m_model.get())
        return;
    if (m_view)
        m_view->setModel(model);
    m_model.reset(model);
}

QMargins APropertiesTableWidget::contentsMargins() const
{
    return m_layout ? m_layout->contentsMargins() : QMargins();
}

void APropertiesTableWidget::setContentsMargins(int left, int top, int right, int bottom)
{
    if (m_layout)
        m_layout->setContentsMargins(left, top, right, bottom);
}

void APropertiesTableWidget::onCreate()
{
    if (m_view && !m_view->parent())
        delete m_view.data();
    m_view = new APropertiesTableView;
    if (!m_model)
        m_model = std::make_unique<APropertiesTableModel>();
    m_view->setModel(m_model.get());
    m_view->horizontalHeader()->hide();
    delete m_content.data();
    m_content = createContent();
    if (m_content) {
        m_content->setParent(this);
        m_layout->addWidget(m_content);
    }
}

} // namespace P7742::GUI
