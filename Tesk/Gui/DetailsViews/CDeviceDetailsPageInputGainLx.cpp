#include "Gui/DetailsViews/CDeviceDetailsPageInputGainLx.h"
#include "Gui/DetailsViews/DetailsPageParts.h"

#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Gui/DetailsViews/DevicePageSupport.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Types/DetailsViews/CPageInfo.h"
#include "remoteControl/CRemoteActionData.h"

#include <QGraphicsLineItem>
#include <QGraphicsLinearLayout>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace P7742::GUI::DetailsViews {

using InputGainText = quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem;

CDeviceDetailsPageInputGainLx::CDeviceDetailsPageInputGainLx(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                             const CPageInfo &pageInfo)
    : CDeviceDetailsPageInputGain(parent, definition, pageInfo)
{
}

double CDeviceDetailsPageInputGainLx::ledThreshold(int function)
{
    if (function >= F_Isp && function < F_Isp + InputPositions)
        return 2;
    if (function >= F_Ovl && function < F_Ovl + InputPositions)
        return 4;
    return 0;
}

QString CDeviceDetailsPageInputGainLx::inputNameOf(int position)
{
    return QStringLiteral("%1%2").arg(position < 4 ? QStringLiteral("A") : QStringLiteral("D")).arg(recordOf(position));
}

bool CDeviceDetailsPageInputGainLx::supported(const char *property) const
{
    return devicePageSupport::supportsProperty(pageInfo().targetKey().deviceId(), QString::fromLatin1(property));
}

void CDeviceDetailsPageInputGainLx::createMainBar()
{
    if (!m_mainBar || !supported("Settings_InputGainEnable"))
        return;
    auto *layout = new QGraphicsLinearLayout(Qt::Horizontal, m_mainBar);
    layout->setContentsMargins(3, 5, 3, 5);
    m_enableLabel = new InputGainText(tr("Enable"), m_mainBar);
    m_enableLabel->setBrush(palette().brush(palette().currentColorGroup(), QPalette::Text));
    layout->addItem(m_enableLabel);
    layout->setStretchFactor(m_enableLabel, 1);
    layout->addStretch(1);
    auto fix = [layout](QGraphicsItem *created, const QString &label, qreal width) {
        CControlData *item = created ? CControlData::topLevelControl(created) : nullptr;
        if (!item)
            return false;
        item->setLabel(label, Qt::AlignCenter);
        pageParts::setFixedWidth(item, width);
        if (auto *layoutItem = dynamic_cast<QGraphicsLayoutItem *>(created)) {
            layout->addItem(layoutItem);
            layout->setStretchFactor(layoutItem, 1);
        }
        return true;
    };
    QGraphicsItem *enable = createItem(quorvel::Gui::RCT_Switch, QStringLiteral("Settings_InputGainEnable"),
                                       F_GainEnable, m_mainBar, RU_ItemRange, 0, 0);
    if (fix(enable, tr("Input gain"), 120)) {
        enable->setToolTip(tr("Enable Input gain"));
        layout->addStretch(10);
    }
    fix(createDummyItem(quorvel::Gui::RCT_Switch, F_Clear, m_mainBar), tr("Clear"), 75);
}

void CDeviceDetailsPageInputGainLx::createContent()
{
    if (!m_contentWidget)
        return;
    if (!supported("Input_Analog_Gain")) {
        CDeviceDetailsPageInputGain::createContent();
        return;
    }
    const QPalette::ColorGroup group = palette().currentColorGroup();
    auto header = [this, group](const QString &text) {
        auto *item = new InputGainText(text, pageBody());
        item->setBrush(palette().brush(group, QPalette::Text));
        return item;
    };
    m_headerIsp = header(tr("ISP"));
    m_headerOvl = header(tr("OVL"));
    m_headerInput = header(tr("Input"));
    m_headerGain = header(tr("Gain"));
    const QPen pen(palette().color(group, QPalette::Button));
    m_lineLower = new QGraphicsLineItem(pageBody());
    m_lineLower->setPen(pen);
    m_lineUpper = new QGraphicsLineItem(pageBody());
    m_lineUpper->setPen(pen);
    for (int i = 0; i < InputPositions; ++i) {
        m_inputNames << createNoticeText(inputNameOf(i), pageBody());
        const quint16 record = quint16(recordOf(i));
        const QString status = QString::fromLatin1(i < 4 ? "Input_Analog_Status" : "Input_Digital_Status");
        for (int function : { F_Isp + i, F_Ovl + i }) {
            QGraphicsItem *created =
                createItem(quorvel::Gui::RCT_Led, status, function, pageBody(), RU_PropertyRange, record, 0);
            if (CControlData *led = created ? CControlData::topLevelControl(created) : nullptr) {
                led->setLabel(QString(), Qt::AlignBottom);
                led->setThreshold(ledThreshold(function), 0);
                if (function >= F_Ovl)
                    led->setColorIndex(CControlData::CT_MainColor, 13);
            }
        }
        QGraphicsItem *created = createItem(quorvel::Gui::RCT_Digital,
                                            QString::fromLatin1(i < 4 ? "Input_Analog_Gain" : "Input_Digital_Gain"),
                                            F_Gain + i, pageBody(), RU_PropertyRange, record, 0);
        if (CControlData *gain = created ? CControlData::topLevelControl(created) : nullptr) {
            gain->setLabel(QString(), Qt::AlignBottom);
            gain->setSuffix(QStringLiteral("dB"));
        }
    }
}

void CDeviceDetailsPageInputGainLx::layoutContent()
{
    if (!m_headerIsp) {
        CDeviceDetailsPageInputGain::layoutContent();
        return;
    }
    const qreal W = pageBody()->geometry().width();
    const qreal H = pageBody()->geometry().height();
    if (!m_contentWidget || W <= 0 || H <= 0)
        return;
    const qreal x0 = 0.02 * W;
    const qreal y0 = 0.1 * H;
    const qreal r = 0.09 * H;
    const qreal xOvl = 0.04 * W + 20;
    const qreal xInput = 0.17 * W;
    const qreal xGain = 0.27 * W;
    if (m_enableLabel)
        m_enableLabel->setPos(x0, 9);
    m_headerIsp->setPos(x0, y0);
    m_headerOvl->setPos(xOvl, y0);
    m_headerInput->setPos(xInput, y0);
    m_headerGain->setPos(xGain, y0);
    m_lineLower->setLine(x0, int(5.5 * r + 21), W - x0, int(5.5 * r + 21));
    m_lineUpper->setLine(x0, int(0.15 * H), W - x0, int(0.15 * H));
    for (int i = 0; i < InputPositions; ++i) {
        const qreal y = rowY(i, r);
        m_inputNames.at(i)->setPos(xInput + 8, y + 2);
        if (CControlData *led = control(F_Isp + i))
            led->setPos(QPointF(int(x0), int(y + 2)));
        if (CControlData *led = control(F_Ovl + i))
            led->setPos(QPointF(int(xOvl + 2), int(y + 2)));
        if (CControlData *gain = control(F_Gain + i)) {
            gain->setPos(QPointF(int(xGain), int(y)));
            gain->setRect(QRectF(gain->rectangle().topLeft(), QSizeF(int(0.28 * W), gain->rectangle().height())));
        }
    }
}

void CDeviceDetailsPageInputGainLx::onTryAction(quorvel::Gui::CRemoteActionData &data)
{
    bool number = false;
    if (data.functionKey.toInt(&number) == F_Clear && number) {
        Controller::AController *controller = installedController();
        if (Controller::CDeviceManager *devices = controller ? controller->deviceManager() : nullptr)
            devices->objectReset(pageInfo().targetKey().deviceId(), quorvel::RemLib::ARemoteModule::ORT_Reserved11, 0);
    }
    CDeviceDetailsPageInputGain::onTryAction(data);
}

} // namespace P7742::GUI::DetailsViews
