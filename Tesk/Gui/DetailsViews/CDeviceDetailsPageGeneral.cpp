#include "Gui/DetailsViews/CDeviceDetailsPageGeneral.h"
#include "Gui/DetailsViews/DetailsPageParts.h"

#include "CQuorvelStyle.h"
#include "Controller/AController.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceProperty.h"
#include "Graphics/Items/graphicsMeter.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DevicePageFrame.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Types/DetailsViews/CPageInfo.h"
#include "dataTypes/AUnit.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CTemperature.h"

#include <QApplication>
#include <QGraphicsLinearLayout>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace P7742::GUI::DetailsViews {

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using GeneralBarText = quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem;

void CDeviceDetailsPageGeneral::CContentWidget::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                                      QWidget *)
{
    const int x = option->rect.width() / 3;
    painter->setPen(QPen(palette().color(palette().currentColorGroup(), QPalette::Button)));
    painter->drawLine(QLineF(x, -1, x, option->rect.height()));
}

CDeviceDetailsPageGeneral::CDeviceDetailsPageGeneral(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                     const CPageInfo &pageInfo)
    : ADeviceDetailsPage(parent, definition, pageInfo)
{
}

QVector<CDeviceDetailsPageGeneral::MainBarEntry> CDeviceDetailsPageGeneral::mainBarSequence(bool power, bool lockLed,
                                                                                            bool errorLed)
{
    QVector<MainBarEntry> entries;
    auto insertAt = [&entries](int index, MainBarEntry entry) { entries.insert(qMin(index, entries.size()), entry); };
    if (power)
        entries << MB_Power << MB_Stretch1;
    entries << MB_LockText;
    if (lockLed)
        entries << MB_LockLed;
    insertAt(4, MB_Stretch1);
    entries << MB_ErrorText;
    if (errorLed)
        entries << MB_ErrorLed;
    insertAt(7, MB_Stretch10);
    return entries;
}

QSizeF CDeviceDetailsPageGeneral::contentSize() const
{
    return m_contentWidget ? m_contentWidget->geometry().size() : QSizeF();
}

bool CDeviceDetailsPageGeneral::isOwnDevice(const QString &key) const
{
    const CDevicePropertyKey property(key);
    return property.isValid() && property.deviceId() == pageInfo().targetKey().deviceId();
}

QGraphicsItem *CDeviceDetailsPageGeneral::createBareItem(RemoteControlType type, const QString &property, int function,
                                                         QGraphicsItem *parent, quint16 record)
{
    QGraphicsItem *created = createItem(type, property, function, parent, RU_ItemRange, record, 0);
    if (CControlData *item = created ? CControlData::topLevelControl(created) : nullptr) {
        item->setLabel(QString(), Qt::AlignBottom);
        if (type == quorvel::Gui::RCT_SwitchRadio)
            item->setOrientation(Qt::Horizontal);
    }
    return created;
}

void CDeviceDetailsPageGeneral::createItems()
{
    if (m_mainBar)
        return;
    m_mainBar = new CDetailsControlBar(pageBody());
    m_contentWidget = new CContentWidget(pageBody());
    createMainBar();
    createContent();
    devicePageFrame::layOut(pageBody(), m_mainBar, m_contentWidget, m_channelBar);
}

void CDeviceDetailsPageGeneral::createMainBar()
{
    auto *layout = new QGraphicsLinearLayout(Qt::Horizontal, m_mainBar);
    layout->setContentsMargins(3, 5, 3, 5);
    QGraphicsItem *power = createItem(quorvel::Gui::RCT_Switch, QStringLiteral("Settings_PwrOn"), F_Power, m_mainBar,
                                      RU_ItemRange, 0, 0);
    QGraphicsItem *lock = createBareItem(quorvel::Gui::RCT_Led, QStringLiteral("Status_LockMode"), 1, m_mainBar);
    QGraphicsItem *error = createBareItem(quorvel::Gui::RCT_Led, QStringLiteral("Error_GnrlErr"), 2, m_mainBar);
    if (CControlData *item = power ? CControlData::topLevelControl(power) : nullptr)
        pageParts::setFixedWidth(item, 87);
    for (QGraphicsItem *led : { lock, error }) {
        if (CControlData *item = led ? CControlData::topLevelControl(led) : nullptr) {
            item->setMinimumSize(QSizeF(19, 19));
            item->setMaximumSize(QSizeF(19, 19));
        }
    }
    auto add = [layout](QGraphicsLayoutItem *item, bool centred) {
        if (!item)
            return;
        layout->addItem(item);
        layout->setStretchFactor(item, 1);
        if (centred)
            layout->setAlignment(item, Qt::AlignVCenter);
    };
    auto text = [this](const char *source) {
        auto *item = new GeneralBarText(tr(source), m_mainBar);
        item->setBrush(palette().brush(palette().currentColorGroup(), QPalette::Text));
        return item;
    };
    for (MainBarEntry entry : mainBarSequence(power, lock, error)) {
        switch (entry) {
        case MB_Power:
            add(dynamic_cast<QGraphicsLayoutItem *>(power), false);
            break;
        case MB_Stretch1:
            layout->addStretch(1);
            break;
        case MB_Stretch10:
            layout->addStretch(10);
            break;
        case MB_LockText:
            add(text(QT_TR_NOOP("Lock")), true);
            break;
        case MB_ErrorText:
            add(text(QT_TR_NOOP("Error")), true);
            break;
        case MB_LockLed:
            add(dynamic_cast<QGraphicsLayoutItem *>(lock), true);
            break;
        case MB_ErrorLed:
            add(dynamic_cast<QGraphicsLayoutItem *>(error), true);
            break;
        }
    }
}

void CDeviceDetailsPageGeneral::createContent()
{
    createTemperatureSection();
    layoutContent();
}

void CDeviceDetailsPageGeneral::createTemperatureSection()
{
    m_supplyTempLabel = createNoticeText(QCoreApplication::translate("P7742Text", "Power supply temp."), m_contentWidget);
    const struct { const char *property; int function; const char *label; } leds[] = {
        { "Error_SmpsTempOff", 3, QT_TR_NOOP("OVR") },
        { "Error_SmpsTempWarn", 4, QT_TR_NOOP("WRN") },
    };
    for (const auto &led : leds) {
        QGraphicsItem *created = createItem(quorvel::Gui::RCT_Led, QString::fromLatin1(led.property), led.function,
                                            m_contentWidget, RU_ItemRange, 0, 0);
        if (CControlData *item = created ? CControlData::topLevelControl(created) : nullptr)
            item->setLabel(tr(led.label), Qt::AlignLeft);
    }
    QGraphicsItem *meter = createItem(quorvel::Gui::RCT_Meter, QStringLiteral("Status_SmpsTemperature"), 5,
                                      m_contentWidget, RU_ItemRange, 0, 0);
    if (CControlData *item = meter ? CControlData::topLevelControl(meter) : nullptr) {
        item->setLimits(20, 80, item->functionKey());
        if (auto *graphics = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsMeter *>(item))
            graphics->setThresholdMarkerVisible(false);
        setTemperatureUnit(P7742::unitTemperature);
    }
    m_mainsVoltageLabel = createNoticeText(QStringLiteral("Mains voltage"), m_contentWidget);
    createBareItem(quorvel::Gui::RCT_Display, QStringLiteral("Status_SmpsVoltage"), F_GeneralExtra, m_contentWidget);
}

void CDeviceDetailsPageGeneral::layoutContent()
{
    const QSizeF size = contentSize();
    const qreal W = size.width();
    const qreal H = size.height();
    if (W <= 0 || H <= 0)
        return;
    const int L = int(0.35 * W);
    if (m_supplyTempLabel)
        m_supplyTempLabel->setPos(7, 10);
    const struct { int function; QRectF rect; } placed[] = {
        { 3, QRectF(int(0.45 * L), int(0.095 * H), 65, 20) },
        { 4, QRectF(int(0.45 * L), int(0.17 * H), 65, 20) },
        { 5, QRectF(int(0.42 * L), int(0.26 * H), 60, int(0.48 * H)) },
        { F_GeneralExtra, QRectF(int(0.25 * L), int(0.915 * H), int(0.42 * L), 20) },
    };
    for (const auto &entry : placed) {
        if (CControlData *item = control(entry.function))
            item->setRect(entry.rect);
    }
    if (m_mainsVoltageLabel)
        m_mainsVoltageLabel->setPos(7, 0.85 * H);
}

void CDeviceDetailsPageGeneral::setTemperatureUnit(UnitTemperature unit)
{
    using namespace quorvel::CoreLib::DataTypes;
    CControlData *meter = control(5);
    if (!meter)
        return;
    meter->setPropertyUnitConverter(unitConverter(UnitType::Temperature, UnitDelay(-1), UnitLength(-1), unit));
    meter->setLabel(QStringLiteral("T (%1)").arg(CTemperature::suffix(P7742::unitTemperature)), Qt::AlignBottom);
}

void CDeviceDetailsPageGeneral::onDevicePropertyChanged(QString key, qulonglong changes)
{
    ADeviceDetailsPage::onDevicePropertyChanged(key, changes);
    if (!isOwnDevice(key))
        return;
    Controller::AController *controller = installedController();
    if (!controller)
        return;
    const CDevicePropertyKey property(key);
    const QString name = property.propertyName();
    if (name == QLatin1String("Settings_InputMode") || name == QLatin1String("Settings_InputModes")) {
        DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value
                                                | DataModel::CDevicePropertyRecord::M_Flags);
        record.setUniqueId(QVariant(key));
        if (controller->getRecord(&record)
            && (record.isValid(DataModel::CDevicePropertyRecord::M_Value)
                || record.isValid(DataModel::CDevicePropertyRecord::M_Flags))) {
            m_inputMode = record.value().toInt();
            updateButtons();
        }
    }
    if (!(changes & DataModel::CDevicePropertyRecord::M_Value)
        || !(name.startsWith(QLatin1String("Input_")) || name.startsWith(QLatin1String("Status_Digin"))))
        return;
    const QList<CControlData *> items = remoteScene()->itemList().itemsByKey(key);
    if (items.isEmpty())
        return;
    DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value
                                            | DataModel::CDevicePropertyRecord::M_ValueStringIndex);
    record.setUniqueId(QVariant(key));
    if (!controller->getRecord(&record) || record.valueStringIndex() <= 0)
        return;
    const QString text = controller->valueToString(record.valueStringIndex(), record.value());
    // Only what shows text takes the text: an LED of the box (the Kelo's input lock) keeps the
    // number it lights by.
    for (CControlData *item : items)
        if (item->controlType() == quorvel::Gui::RCT_Display)
            item->setRemoteValue(QVariant(text), QVariant(key), true);
}

void CDeviceDetailsPageGeneral::updateButtons() {}

void CDeviceDetailsPageGeneral::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    ADeviceDetailsPage::updateStyleSettings(style);
    const QBrush text = palette().brush(palette().currentColorGroup(), QPalette::Text);
    if (m_mainBar) {
        if (auto *layout = dynamic_cast<QGraphicsLinearLayout *>(m_mainBar->layout())) {
            for (int i = 0; i < layout->count(); ++i) {
                if (auto *item = dynamic_cast<GeneralBarText *>(layout->itemAt(i)))
                    item->setBrush(text);
            }
        }
    }
    for (QGraphicsSimpleTextItem *label : { m_supplyTempLabel, m_mainsVoltageLabel }) {
        if (label)
            label->setBrush(text);
    }
}

} // namespace P7742::GUI::DetailsViews
