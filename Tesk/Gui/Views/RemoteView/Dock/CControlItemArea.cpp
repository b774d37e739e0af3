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
    m_controlsArea = first;
    addTabs(first, tr("Controls"), second, tr("Templates"));
    keepPaletteWhole();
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

void CControlItemArea::keepPaletteWhole()
{
    if (!m_controls || !m_controlsArea)
        return;
    m_controls->ensurePolished();
    const int need = qMax(m_controls->sizeHint().height(), m_controls->minimumSizeHint().height());
    if (m_controlsArea->minimumHeight() != need)
        m_controlsArea->setMinimumHeight(need);
}

bool CControlItemArea::event(QEvent *event)
{
    // The palette's height follows its buttons' font and style.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutRequest:
        keepPaletteWhole();
        break;
    default:
        break;
    }
    return ADockArea::event(event);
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
