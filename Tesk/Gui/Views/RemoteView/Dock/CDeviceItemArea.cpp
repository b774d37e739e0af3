// The groups and channels tabs and the order in which data changes reach them.
#include "CDeviceItemArea.h"

#include "CGroupsDockElement.h"
#include "CChannelsDockElement.h"

#include <QTabWidget>

namespace P7742::GUI::Views::RemoteView::Dock {

CDeviceItemArea::CDeviceItemArea(QWidget *parent)
    : ADockArea(parent)
{
    setupUi();
    retranslateUi();
}

void CDeviceItemArea::setupUi()
{
    m_groups = new CGroupsDockElement(this);
    m_channels = new CChannelsDockElement(this);
    addTabs(m_groups, tr("Groups"), m_channels, tr("Channels"));
}

void CDeviceItemArea::retranslateUi()
{
    const QString texts[4] = { tr("Groups"), tr("Show available groups"), tr("Channels"),
                               tr("Show available channels") };
    setTabTexts(texts);
}

void CDeviceItemArea::onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, QVariant v)
{
    if (m_channels)
        m_channels->onDataChanged(dataType, id, changes, v);
    if (m_groups)
        m_groups->onDataChanged(dataType, id, changes, v);
}

CGroupsDockElement *CDeviceItemArea::groupsDock() const
{
    return m_groups.data();
}

CChannelsDockElement *CDeviceItemArea::channelsDock() const
{
    return m_channels.data();
}

} // namespace P7742::GUI::Views::RemoteView::Dock
