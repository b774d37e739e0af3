// The properties and tools tabs, the delayed selection and the notifications for the
// properties dock.
#include "CRemoteItemArea.h"

#include "CManageDockElement.h"
#include "CPropertiesDockElement.h"

#include <QTimer>

namespace P7742::GUI::Views::RemoteView::Dock {

CRemoteItemArea::CRemoteItemArea(QWidget *parent)
    : ADockArea(parent)
{
    setupUi();
    retranslateUi();
}

CRemoteItemArea::~CRemoteItemArea() = default;

void CRemoteItemArea::setupUi()
{
    m_properties = new CPropertiesDockElement(nullptr);
    m_manage = new CManageDockElement(nullptr);
    QWidget *first = makeDockScrollArea(m_properties);
    QWidget *second = makeDockScrollArea(m_manage);
    addTabs(first, tr("Properties"), second, tr("Manage"));
}

void CRemoteItemArea::retranslateUi()
{
    // The manage tab is added as "Manage" and shown as "Tools".
    const QString texts[4] = { tr("Properties"), tr("Edit properties of the view or a selected control."),
                               tr("Tools"), tr("Copy, paste, join, align or delete controls.") };
    setTabTexts(texts);
}

void CRemoteItemArea::setSelectedRemoteItemIds(const QList<quint64> &ids)
{
    if (!m_properties)
        return;
    if (!m_pending)
        m_pending = std::make_unique<QList<quint64>>();
    *m_pending = ids;
    QTimer::singleShot(SelectionDelayMs, this, &CRemoteItemArea::onSetItemSelectionTimeout);
}

void CRemoteItemArea::onSetItemSelectionTimeout()
{
    if (!m_pending)
        return;
    const std::unique_ptr<QList<quint64>> ids = std::move(m_pending);
    if (m_properties)
        m_properties->setSelectedUniqueIds(*ids);
}

void CRemoteItemArea::onDataAdded(P7742::DataType dataType, const QVariant &id, QVariant v)
{
    if (m_properties)
        m_properties->onDataAdded(dataType, id, v);
}

void CRemoteItemArea::onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, QVariant v)
{
    if (m_properties)
        m_properties->onDataChanged(dataType, id, changes, v);
}

void CRemoteItemArea::onDataRemoved(P7742::DataType dataType, const QVariant &id, QVariant v)
{
    if (m_properties)
        m_properties->onDataRemoved(dataType, id, v);
}

CPropertiesDockElement *CRemoteItemArea::propertiesDock() const
{
    return m_properties.data();
}

CManageDockElement *CRemoteItemArea::manageDock() const
{
    return m_manage.data();
}

} // namespace P7742::GUI::Views::RemoteView::Dock
