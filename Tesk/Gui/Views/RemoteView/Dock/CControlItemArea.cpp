// The palette and templates tabs and the signals that reach the templates dock.
#include "CControlItemArea.h"

#include "CControlsDockElement.h"
#include "CTemplatesDockElement.h"

namespace P7742::GUI::Views::RemoteView::Dock {

CControlItemArea::CControlItemArea(QWidget *parent)
    : ADockArea(parent)
{
    setupUi();
    retranslateUi();
}

void CControlItemArea::setupUi()
{
    m_controls = new CControlsDockElement(nullptr);
    m_templates = new CTemplatesDockElement(nullptr);
    QWidget *first = makeDockScrollArea(m_controls);
    QWidget *second = makeDockScrollArea(m_templates);
    addTabs(first, tr("Controls"), second, tr("Templates"));
    connect(this, &CControlItemArea::remoteItemSelectionChanged, m_templates,
            &CTemplatesDockElement::onRemoteItemSelectionChanged);
    connect(this, &CControlItemArea::activeViewChanged, m_templates, &CTemplatesDockElement::onActiveViewChanged);
}

void CControlItemArea::retranslateUi()
{
    const QString texts[4] = { tr("Controls"), tr("Show available controls"), tr("Templates"),
                               tr("Show available templates") };
    setTabTexts(texts);
}

CControlsDockElement *CControlItemArea::controlsDock() const
{
    return m_controls.data();
}

CTemplatesDockElement *CControlItemArea::templatesDock() const
{
    return m_templates.data();
}

} // namespace P7742::GUI::Views::RemoteView::Dock
