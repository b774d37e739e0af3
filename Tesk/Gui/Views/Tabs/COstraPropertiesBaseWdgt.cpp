// The common frame of the box page's sections.
#include "COstraPropertiesBaseWdgt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

COstraPropertiesBaseWdgt::COstraPropertiesBaseWdgt(QWidget *parent, const QString &title)
    : CStyleWidget(parent)
    , m_outerLayout(new QVBoxLayout(this))
    , m_contentRow(new QHBoxLayout)
{
    if (!title.isEmpty())
        m_outerLayout->addWidget(new QLabel(title, this), 0, Qt::AlignLeft);
    m_outerLayout->addLayout(m_contentRow);
}

COstraPropertiesBaseWdgt::~COstraPropertiesBaseWdgt() = default;

void COstraPropertiesBaseWdgt::SetHost(const QString &host)
{
    m_host = host;
    UpdateElements();
}

void COstraPropertiesBaseWdgt::SetEnableInteraction(bool enable)
{
    m_interaction = enable;
    UpdateElements();
}

void COstraPropertiesBaseWdgt::setContentLayout(QLayout *layout)
{
    m_contentRow->addWidget(new QWidget(this), 5);
    m_contentRow->addLayout(layout, 90);
    m_contentRow->addWidget(new QWidget(this), 5);
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
