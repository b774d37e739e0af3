#pragma once

// CDeviceItemArea: the "Groups / Channels" dock's content: the groups dock and the channels
// dock as tabs. Data changes reach the channels dock first, then the groups dock; added and
// removed data the channels dock hears itself.

#include "ADockArea.h"

#include <QPointer>

namespace P7742::GUI::Views::RemoteView::Dock {

class CGroupsDockElement;
class CChannelsDockElement;

class CDeviceItemArea : public ADockArea
{
    Q_OBJECT

public:
    explicit CDeviceItemArea(QWidget *parent = nullptr);

    void setupUi();
    void retranslateUi();

    CGroupsDockElement *groupsDock() const;
    CChannelsDockElement *channelsDock() const;

public slots:
    void onDataAdded(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, QVariant v) override;
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) override {}

private:
    QPointer<CGroupsDockElement> m_groups; // child
    QPointer<CChannelsDockElement> m_channels; // child
};

} // namespace P7742::GUI::Views::RemoteView::Dock
