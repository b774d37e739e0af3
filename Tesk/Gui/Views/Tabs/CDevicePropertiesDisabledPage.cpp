// The disabled device properties page and its notice of amplifiers found but not connected.
#include "Gui/Views/Tabs/CDevicePropertiesDisabledPage.h"

#include "CQuorvelStyle.h"
#include "Controller/AController.h"
#include "Controller/P7742Globals.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/Views/Tabs/CDevicePropertiesTopBar.h"
#include "Gui/Views/Tabs/ConnectionProblemNotice.h"

#include <QApplication>
#include <QGraphicsSimpleTextItem>

namespace P7742::GUI::Views::Tabs::DevicesTabs {

CDevicePropertiesDisabledPage::CDevicePropertiesDisabledPage(QWidget *parent, ADetailsViewDefinition *definition,
                                                             const CPageInfo &pageInfo)
    : ADetailsPage(parent, definition, pageInfo)
{
    setSlotCount(0);
    createItems();
    setWorkMode(quorvel::Gui::Graphics::WM_Operate);
}

void CDevicePropertiesDisabledPage::createItems()
{
    if (m_content || m_topBar || m_bottomBar)
        return;
    createTopBar();
    createContent();
    createBottomBar();
    layOutBetweenBars(m_topBar, m_content, m_bottomBar);
    layoutContent();
}

void CDevicePropertiesDisabledPage::createTopBar()
{
    if (!m_topBar)
        m_topBar = new CDevicePropertiesDisabledTopBar(mainWidget());
}

void CDevicePropertiesDisabledPage::createContent()
{
    if (m_content)
        return;
    m_content = new QGraphicsWidget(mainWidget());
    setPageBody(m_content);
    m_notice = new QGraphicsSimpleTextItem(QString(), m_content);
    if (auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()))
        m_notice->setFont(QFont(style->font(6)));
    m_notice->setBrush(palette().brush(palette().currentColorGroup(), QPalette::Text));
    m_notice->setPos(20, 20);
}

void CDevicePropertiesDisabledPage::createBottomBar()
{
    if (!m_bottomBar)
        m_bottomBar = new DetailsViews::CDetailsControlBar(mainWidget());
}

void CDevicePropertiesDisabledPage::layoutContent()
{
    if (m_notice)
        m_notice->setPos(20, 20);
}

QString CDevicePropertiesDisabledPage::notice() const
{
    return m_notice ? m_notice->text() : QString();
}

void CDevicePropertiesDisabledPage::updateContent(const QList<QVariant> &selection, TableId)
{
    if (!m_notice)
        return;
    QString text;
    if (appOpMode == AOM_Edit && appOnlineMode == AOOM_Online && !selection.isEmpty()) {
        QList<quint16> ids;
        for (const QVariant &id : selection) {
            bool ok = false;
            const uint number = id.toUInt(&ok);
            if (ok && number <= 0xFFFF)
                ids << quint16(number);
        }
        const ConnectionProblemNotice notice =
            connectionProblemNotice(installedController(), ids, selection.size(), tr("\nID\tIP Address"));
        if (notice.problems)
            text = notice.text;
    }
    // Asked again on every amplifier's status change while a rig comes online: the page is
    // painted again only when its notice changes.
    if (text == m_notice->text())
        return;
    m_notice->setText(text);
    update();
    viewport()->update();
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
