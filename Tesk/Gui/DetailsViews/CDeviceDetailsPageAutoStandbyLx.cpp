#include "Gui/DetailsViews/CDeviceDetailsPageAutoStandbyLx.h"
#include "Gui/DetailsViews/DetailsPageParts.h"

#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Gui/DetailsViews/DevicePageSupport.h"
#include "DataModel/deviceProperty.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Graphics/Items/graphicsSwitch.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Types/DetailsViews/CPageInfo.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "remoteControl/CRemoteActionData.h"

#include <QFontMetrics>
#include <QGraphicsLineItem>
#include <QGraphicsLinearLayout>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageAutoStandbyLx::CDeviceDetailsPageAutoStandbyLx(QWidget *parent,
                                                                 CDeviceDetailsViewDefinition *definition,
                                                                 const CPageInfo &pageInfo)
    : CDeviceDetailsPageAutoStandby(parent, definition, pageInfo)
{
}

bool CDeviceDetailsPageAutoStandbyLx::changeUpdatesButtons(const QString &propertyName, qulonglong changes)
{
    return (changes & (DataModel::CDevicePropertyRecord::M_Value | DataModel::CDevicePropertyRecord::M_Flags))
           && (propertyName == QLatin1String("Settings_InputModes")
               || propertyName == QLatin1String("Settings_AutoStandbyMode"));
}

bool CDeviceDetailsPageAutoStandbyLx::supported(const char *property) const
{
    return devicePageSupport::supportsProperty(pageInfo().targetKey().deviceId(), QString::fromLatin1(property));
}

void CDeviceDetailsPageAutoStandbyLx::createMainBar()
{
    if (!m_mainBar || !supported("Status_AutoStandbyStatus"))
        return;
    auto *layout = new QGraphicsLinearLayout(Qt::Horizontal, m_mainBar);
    layout->setContentsMargins(3, 5, 3, 5);
    auto add = [layout](QGraphicsItem *created, bool centred) {
        if (auto *item = dynamic_cast<QGraphicsLayoutItem *>(created)) {
            layout->addItem(item);
            layout->setStretchFactor(item, 1);
            if (centred)
                layout->setAlignment(item, Qt::AlignVCenter);
        }
    };
    auto fixWidth = [](CControlData *item, qreal width) { pageParts::setFixedWidth(item, width); };
    QGraphicsItem *power =
        createItem(quorvel::Gui::RCT_Switch, QStringLiteral("Settings_PwrOn"), F_Power, m_mainBar, RU_ItemRange, 0, 0);
    if (CControlData *item = power ? CControlData::topLevelControl(power) : nullptr) {
        fixWidth(item, 87);
        add(power, false);
        layout->addStretch(1);
    }
    auto *wakeUp = new quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem(tr("AutoWakeup"), m_mainBar);
    wakeUp->setBrush(palette().brush(palette().currentColorGroup(), QPalette::Text));
    add(wakeUp, true);
    QGraphicsItem *lamp = createItem(quorvel::Gui::RCT_Led, QStringLiteral("Status_AutoStandbyStatus"), F_Status,
                                     m_mainBar, RU_ItemRange, 0, 0);
    if (CControlData *item = lamp ? CControlData::topLevelControl(lamp) : nullptr) {
        item->setMinimumSize(QSizeF(19, 19));
        item->setMaximumSize(QSizeF(19, 19));
        item->setThreshold(4.0, -1);
        item->setLabel(QString(), Qt::AlignBottom);
        add(lamp, true);
    }
    layout->insertStretch(4, 10);
    QGraphicsItem *clear = createDummyItem(quorvel::Gui::RCT_Switch, F_Clear, m_mainBar);
    if (CControlData *item = clear ? CControlData::topLevelControl(clear) : nullptr) {
        fixWidth(item, 87);
        item->setVisible(false);
        item->setLabel(tr("Clear"), Qt::AlignCenter);
        add(clear, true);
    }
}

void CDeviceDetailsPageAutoStandbyLx::createContent()
{
    if (!supported("Settings_AutoStandbyMode")) {
        CDeviceDetailsPageAutoStandby::createContent();
        return;
    }
    if (!m_contentWidget)
        return;
    m_separator = new QGraphicsLineItem(m_contentWidget);
    m_separator->setPen(QPen(palette().color(palette().currentColorGroup(), QPalette::Button)));
    auto made = [](QGraphicsItem *created) { return created ? CControlData::topLevelControl(created) : nullptr; };
    if (CControlData *mode = made(createItem(quorvel::Gui::RCT_SwitchRadio, QStringLiteral("Settings_AutoStandbyMode"),
                                             F_Mode, m_contentWidget, RU_ItemRange, 0, 0))) {
        mode->setLabel(QString(), Qt::AlignBottom);
        mode->setOrientation(Qt::Horizontal);
        m_text = createNoticeText(tr("Enable"), m_contentWidget);
    }
    if (CControlData *time = made(createItem(quorvel::Gui::RCT_Digital, QStringLiteral("Settings_AutoStandbyTime"),
                                             F_Time, m_contentWidget, RU_PropertyRange, 0, 0))) {
        m_timeCaption = createNoticeText(tr("Time without signal"), m_contentWidget);
        time->setSuffix(QStringLiteral("min"));
        time->setDecimals(0);
        time->setLabel(QString(), Qt::AlignBottom);
    }
    if (CControlData *threshold =
            made(createItem(quorvel::Gui::RCT_Digital, QStringLiteral("Settings_AutoStandbyThreshold"), F_Threshold,
                            m_contentWidget, RU_PropertyRange, 0, 0))) {
        threshold->setLabel(QString(), Qt::AlignBottom);
        threshold->setSuffix(QStringLiteral("dB"));
        m_thresholdCaption = createNoticeText(tr("Signal threshold"), m_contentWidget);
    }
    if (QGraphicsItem *list = createItem(quorvel::Gui::RCT_List, QStringLiteral("Settings_InputModes"), F_InputMode,
                                         m_contentWidget, RU_ItemRange, 0, 0)) {
        if (CControlData *item = made(list))
            item->setVisible(false);
    }
    // Without a device object there are no input switches.
    Controller::AController *controller = installedController();
    Controller::CDeviceManager *devices = controller ? controller->deviceManager() : nullptr;
    if (Controller::ADevice *device = devices ? devices->deviceAt(pageInfo().targetKey().deviceId()) : nullptr) {
        const int inputs = qMin(device->inputCount(), F_LastInput - F_FirstInput + 1);
        for (int n = 1; n <= inputs; ++n) {
            const QString property = n <= 4 ? QStringLiteral("Input_Analog_AutoStandbyEnable")
                                            : QStringLiteral("Input_Digital_AutoStandbyEnable");
            CControlData *item = made(createItem(quorvel::Gui::RCT_Switch, property, 113 + n, m_contentWidget,
                                                 RU_ItemRange, quint16(n <= 4 ? n : n - 4), 0));
            if (!item)
                continue;
            const QString name = device->inputName(n);
            item->setLabel(name, Qt::AlignCenter);
            if (QGraphicsItem *graphics = item->graphicsItem())
                graphics->setToolTip(tr("Enable automatic standby for input %1").arg(name));
        }
    }
    m_inputsCaption = createNoticeText(tr("Inputs"), m_contentWidget);
}

void CDeviceDetailsPageAutoStandbyLx::layoutContent()
{
    if (!m_inputsCaption) {
        CDeviceDetailsPageAutoStandby::layoutContent();
        return;
    }
    const qreal W = m_contentWidget->geometry().width();
    const qreal H = m_contentWidget->geometry().height();
    if (W <= 0 || H <= 0)
        return;
    const QFontMetrics metrics(font());
    const qreal g = qMin<qreal>(200, 0.2 * W);
    const qreal x0 = 0.27 * W;
    const qreal dy = 0.12 * H;
    qreal y = 0.05 * H;
    const struct { int function; QGraphicsSimpleTextItem *caption; int width; } rows[] = {
        { F_Mode, m_text, int(3 * g) }, { F_Time, m_timeCaption, int(g) }, { F_Threshold, m_thresholdCaption, int(g) },
    };
    for (const auto &row : rows) {
        CControlData *item = control(row.function);
        if (!item)
            continue;
        item->setRect(QRectF(item->rectangle().topLeft(), QSizeF(row.width, item->rectangle().height())));
        item->setPos(QPointF(int(x0), int(y)));
        if (row.caption)
            row.caption->setPos(int(x0 - (metrics.horizontalAdvance(row.caption->text()) + 10)), int(y + 3));
        y += dy;
    }
    m_separator->setLine(0.02 * W, y, W - 0.02 * W, y);
    const int xc = int(x0 + 0.5 * g);
    const int yi = int(y + 0.5 * dy);
    const int w = int(0.5 * g);
    m_inputsCaption->setPos(int(xc - (metrics.horizontalAdvance(m_inputsCaption->text()) + 10)), int(yi + 3));
    const int rowOffsets[] = { 0, 26, 62, 88 };
    for (int function = F_FirstInput; function <= F_LastInput; ++function) {
        CControlData *item = control(function);
        if (!item)
            continue;
        const int index = function - F_FirstInput;
        const int x = index < 4 ? xc : xc + w + 2;
        item->setRect(QRectF(x, yi + rowOffsets[index % 4], w, item->rectangle().height()));
    }
}

void CDeviceDetailsPageAutoStandbyLx::onDevicePropertyChanged(QString id, qulonglong changes)
{
    ADetailsPage::onDevicePropertyChanged(id, changes);
    const quorvel::CoreLib::DataTypes::CDevicePropertyKey key(id);
    if (!key.isValid() || key.deviceId() != pageInfo().targetKey().deviceId() || !m_contentWidget)
        return;
    if (changeUpdatesButtons(key.propertyName(), changes))
        updateButtons();
}

void CDeviceDetailsPageAutoStandbyLx::updateButtons()
{
    ++m_buttonUpdates;
    Controller::AController *controller = installedController();
    Controller::CDeviceManager *devices = controller ? controller->deviceManager() : nullptr;
    Controller::ADevice *device = devices ? devices->deviceAt(pageInfo().targetKey().deviceId()) : nullptr;
    if (!device)
        return; // enabled states stay as they are
    for (int function = F_FirstInput; function <= F_LastInput; ++function) {
        CControlData *item = control(function);
        if (!dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsSwitch *>(item))
            continue;
        DataModel::CDevicePropertyRecord record(0);
        record.setUniqueId(QVariant(item->functionKey()));
        item->setItemEnabled(device->fixDeviceAutoStandByInputSelect(record, nullptr, nullptr) == 1);
    }
}

void CDeviceDetailsPageAutoStandbyLx::onTryAction(quorvel::Gui::CRemoteActionData &data)
{
    bool number = false;
    if (data.functionKey.toInt(&number) == F_Clear && number) {
        Controller::AController *controller = installedController();
        if (Controller::CDeviceManager *devices = controller ? controller->deviceManager() : nullptr)
            devices->objectReset(pageInfo().targetKey().deviceId(), quorvel::RemLib::ARemoteModule::ORT_Reserved11, 0);
        return;
    }
    CDeviceDetailsPageAutoStandby::onTryAction(data);
}

} // namespace P7742::GUI::DetailsViews
