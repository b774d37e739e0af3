#include "Gui/DetailsViews/CDeviceDetailsPageMCLLx.h"

#include "CDeviceProperty.h"
#include "Controller/AController.h"
#include "Types/DetailsViews/CPageInfo.h"

#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageMCLLx::CDeviceDetailsPageMCLLx(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                 const CPageInfo &pageInfo)
    : CDeviceDetailsPageMCL(parent, definition, pageInfo)
{
}

void CDeviceDetailsPageMCLLx::createContent()
{
    if (!m_contentWidget)
        return;
    m_text = createNoticeText(tr("Mains current limiter"), m_contentWidget);
    const QPen pen(palette().color(palette().currentColorGroup(), QPalette::Button));
    m_lineTop = new QGraphicsLineItem(m_contentWidget);
    m_lineBottom = new QGraphicsLineItem(m_contentWidget);
    m_lineTop->setPen(pen);
    m_lineBottom->setPen(pen);
    createItem(quorvel::Gui::RCT_Switch, QStringLiteral("Settings_MCLEnable"), F_MclFirst, m_contentWidget,
               RU_ItemRange, 0, 0);
    QGraphicsItem *created = createItem(quorvel::Gui::RCT_Digital, QStringLiteral("Settings_MCLValue"), F_MclLast,
                                        m_contentWidget, RU_PropertyRange, 0, 0);
    CControlData *value = created ? CControlData::topLevelControl(created) : nullptr;
    if (!value)
        return;
    value->setLabel(QString(), Qt::AlignBottom);
    value->setSuffix(QStringLiteral("%"));
    // The limits of the device type, also when the project holds no record of the property.
    Controller::AController *controller = installedController();
    quorvel::RemLib::RemoteDriver::CDeviceProperty property;
    property.setDeviceId(pageInfo().targetKey().deviceId());
    property.setDeviceChannel(pageInfo().targetKey().channelNumber());
    property.setPropertyName(QStringLiteral("Settings_MCLValue"), QString());
    if (controller && controller->devicePropertyInfo(property)) {
        value->setLimitMinimum(property.minValue(), QString());
        value->setLimitMaximum(property.maxValue(), QString());
        value->setStep(property.step(), QString());
    }
}

void CDeviceDetailsPageMCLLx::layoutContent()
{
    const qreal w = pageBody() ? pageBody()->geometry().width() : 0;
    const qreal h = pageBody() ? pageBody()->geometry().height() : 0;
    if (w <= 0 || h <= 0 || !m_text)
        return;
    const qreal x0 = 0.02 * w;
    m_text->setPos(7, 10);
    const qreal y1 = 0.1875 * h;
    const qreal y2 = y1 + 0.125 * h;
    m_lineTop->setLine(x0, y1, w - x0, y1);
    m_lineBottom->setLine(x0, y2, w - x0, y2);
    const int y = int(y2 - 0.082 * h);
    if (CControlData *item = control(F_MclFirst))
        item->setRect(QRectF(int(0.3 * w) - 48, y, 190, 0));
    if (CControlData *item = control(F_MclLast))
        item->setRect(QRectF(int(0.52 * w) + 48, y, int(0.2 * w), 0));
}

} // namespace P7742::GUI::DetailsViews
