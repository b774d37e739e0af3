#pragma once
// The device properties page outside device-list editing: the bar that tells how to start
// editing and, online in Configuration, a notice listing the selected amplifiers that were
// found on the network but could not be connected, with their addresses.

#include "Gui/DetailsViews/ADetailsPage.h"
#include "TableId.h"

#include <QList>
#include <QVariant>

class QGraphicsSimpleTextItem;

namespace P7742::GUI::DetailsViews {
class CDetailsControlBar;
}

namespace P7742::GUI::Views::Tabs::DevicesTabs {

class CDevicePropertiesDisabledTopBar;

class CDevicePropertiesDisabledPage : public DetailsViews::ADetailsPage
{
    Q_OBJECT

public:
    CDevicePropertiesDisabledPage(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo);

    // The notice for the selection (the table is not consulted).
    void updateContent(const QList<QVariant> &selection, P7742::GUI::TableId table);

    QString notice() const;
    CDevicePropertiesDisabledTopBar *topBar() const { return m_topBar; }

protected:
    void createItems();
    void createTopBar();
    void createContent();
    void createBottomBar();
    void layoutContent() override;

private:
    CDevicePropertiesDisabledTopBar *m_topBar = nullptr;
    DetailsViews::CDetailsControlBar *m_bottomBar = nullptr;
    QGraphicsWidget *m_content = nullptr;
    QGraphicsSimpleTextItem *m_notice = nullptr;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
