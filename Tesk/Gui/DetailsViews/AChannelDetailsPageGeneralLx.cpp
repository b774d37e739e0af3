// The amplifier family's General page: the input grid, its layout, the fallback and override
// display and the reactions to the device's input properties.
#include "Gui/DetailsViews/AChannelDetailsPageGeneralLx.h"

#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "DataModel/deviceProperty.h"
#include "Types/DetailsViews/CChannelDetailsViewDefinition.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QTextDocument>

namespace P7742::GUI::DetailsViews {

namespace generalLxInternal {
constexpr qulonglong kValueMember = DataModel::CDevicePropertyRecord::M_Value;
constexpr qulonglong kFlagsMember = DataModel::CDevicePropertyRecord::M_Flags;

QString sharedText(const char *text)
{
    return QCoreApplication::translate("P7742Text", text);
}

// The value of the property record, invalid when it cannot be read.
QVariant propertyValue(Controller::AController *controller, const QString &id)
{
    DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value);
    record.setUniqueId(QVariant(id));
    if (!controller || !controller->getRecord(&record) || !record.isValid(DataModel::CDevicePropertyRecord::M_Value))
        return QVariant();
    return record.value();
}
} // namespace generalLxInternal

using namespace generalLxInternal;

bool AChannelDetailsPageGeneralLx::gridPlaces(const GridMetrics &m, GridPlaces &places)
{
    const qreal W = m.width;
    const qreal H = m.height;
    if (!(W > 0) || !(H > 0))
        return false;
    const int a = int(0.077 * W);
    const int b = int(0.056 * W);
    const int x2 = a + b + 2;
    const int c = int(0.73 * H);
    const int rows[4] = { c - 108, c - 82, c - 26, c };
    const qreal e = W > 690 ? 0.18 * (W - 690) : 0;

    places.switchWidth = a;
    for (int row = 0; row < 4; ++row) {
        places.switches[row] = QPointF(b, rows[row]);
        places.switches[row + 4] = QPointF(x2, rows[row]);
    }
    places.routingCaption = QPointF(x2 - 37, 0.807 * H);
    places.row12Caption = QPointF(0.02 * W - 5, rows[1] - 11);
    places.row34Caption = QPointF(0.02 * W - 5, rows[3] - 11);
    places.fallbackLed = QRectF(0.02 * W + e, c - 164 - 0.1 * H, 10, 10);
    places.overrideLed = QRectF(0.02 * W + e, c - 138 - 0.1 * H, 10, 10);
    places.shortFallbackLabel = W < 480;
    if (m.fallback) {
        places.regularCaption = QPointF(x2 - m.regularTextWidth / 2, rows[0] - 20);
        places.groupCaption = QPointF(x2 - m.groupTextWidth / 2, rows[2] - 20);
    }
    return true;
}

AChannelDetailsPageGeneralLx::FallbackDisplay AChannelDetailsPageGeneralLx::fallbackDisplay(quint8 modeBits)
{
    FallbackDisplay display;
    const bool fallback = modeBits & MB_Fallback;
    const bool override = modeBits & MB_Override;
    display.fallbackLed = fallback;
    display.overrideLed = override;
    display.regularCaption = fallback || override;
    display.groupCaption = fallback || override;
    if (override && !fallback)
        display.groupText = sharedText("Override");
    else if (fallback && !override)
        display.groupText = sharedText("Fallback");
    else
        display.groupText = sharedText("Fallback / Override");
    return display;
}

AChannelDetailsPageGeneralLx::AChannelDetailsPageGeneralLx(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                                           const CPageInfo &pageInfo)
    : AChannelDetailsPageGeneral(parent, definition, pageInfo)
{
}

AChannelDetailsPageGeneralLx::~AChannelDetailsPageGeneralLx() = default;

QGraphicsSimpleTextItem *AChannelDetailsPageGeneralLx::caption(const QString &text)
{
    return createNoticeText(text, contentWidget());
}

void AChannelDetailsPageGeneralLx::createInputRoutingSection()
{
    Controller::AController *controller = installedController();
    if (!contentWidget() || !controller)
        return;
    const quint16 deviceId = info()->targetKey().deviceId();
    Controller::ADevice *device = controller->deviceManager() ? controller->deviceManager()->deviceAt(deviceId) : nullptr;

    m_routingCaption = caption(tr("Input routing"));
    m_row12Caption = caption(QStringLiteral("1/2"));
    m_row34Caption = caption(QStringLiteral("3/4"));

    const int inputs = device ? device->inputCount() : 0;
    for (int i = 1; i <= inputs; ++i) {
        QGraphicsItem *created = createItem(quorvel::Gui::RCT_Switch, QStringLiteral("Config_InputEnable%1").arg(i),
                                            FI_InputSource + i, contentWidget(), RU_ItemRange, 0, 0);
        CControlData *item = CControlData::topLevelControl(created);
        if (!item)
            continue;
        const QString name = device->inputName(i);
        item->setLabel(name, Qt::AlignCenter);
        created->setToolTip(tr("Input %1").arg(name));
    }

    // Hidden items: only their notices count (input modes, stream names).
    auto hidden = [this](RemoteControlType type, const QString &name, int function, quint16 record) {
        if (CControlData *item = CControlData::topLevelControl(
                createItem(type, name, function, contentWidget(), RU_ItemRange, record, 0)))
            item->setVisible(false);
    };
    hidden(quorvel::Gui::RCT_List, QStringLiteral("Settings_InputModes"), FI_InputSource, 0);
    for (quint16 record = 1; record <= 4; ++record)
        hidden(quorvel::Gui::RCT_Display, QStringLiteral("Input_Digital_TxStream"), FI_InputSource, record);

    Controller::CRemLib *remLib = controller->remLib();
    if (!remLib || !remLib->isDevicePropertySupported(deviceId, 0, QStringLiteral("Status_InputFallbackActive"))
        || !remLib->isDevicePropertySupported(deviceId, 0, QStringLiteral("Settings_InputFallbackMode")))
        return;
    hidden(quorvel::Gui::RCT_List, QStringLiteral("Settings_InputFallbackMode"), FI_InputFallbackMode, 0);
    hidden(quorvel::Gui::RCT_List, QStringLiteral("Settings_InputOverrideMode"), FI_InputOverrideMode, 0);
    if (CControlData *led = CControlData::topLevelControl(createItem(
            quorvel::Gui::RCT_Led, QStringLiteral("Status_InputFallbackActive"), FI_InputFallbackActive,
            contentWidget(), RU_ItemRange, 0, 0)))
        led->setLabel(tr("%1 active").arg(sharedText("Fallback")), Qt::AlignRight);
    if (CControlData *led = CControlData::topLevelControl(createItem(
            quorvel::Gui::RCT_Led, QStringLiteral("Status_InputOverrideActive"), FI_InputOverrideActive,
            contentWidget(), RU_ItemRange, 0, 0)))
        led->setLabel(tr("%1 (A3)").arg(sharedText("Override")), Qt::AlignRight);
    m_regularCaption = caption(tr("Regular"));
    m_groupCaption = caption(sharedText("Fallback / Override"));
}

void AChannelDetailsPageGeneralLx::layoutContent()
{
    AChannelDetailsPageGeneral::layoutContent();
    if (!contentWidget() || !installedController())
        return;
    const QRectF geometry = contentWidget()->geometry();
    CControlData *fallbackLed = slotItem(FI_InputFallbackActive);
    GridMetrics metrics;
    metrics.width = geometry.width();
    metrics.height = geometry.height();
    metrics.fallback = fallbackLed != nullptr;
    const QFontMetrics fm(font());
    if (m_regularCaption)
        metrics.regularTextWidth = fm.horizontalAdvance(m_regularCaption->text());
    if (m_groupCaption)
        metrics.groupTextWidth = fm.horizontalAdvance(m_groupCaption->text());
    GridPlaces places;
    if (!gridPlaces(metrics, places))
        return;

    if (m_routingCaption)
        m_routingCaption->setPos(places.routingCaption);
    if (m_row12Caption)
        m_row12Caption->setPos(places.row12Caption);
    if (m_row34Caption)
        m_row34Caption->setPos(places.row34Caption);
    if (fallbackLed) {
        fallbackLed->setRect(places.fallbackLed);
        fallbackLed->setLabel(places.shortFallbackLabel ? sharedText("Fallback")
                                                        : tr("%1 active").arg(sharedText("Fallback")),
                              Qt::AlignRight);
        if (m_regularCaption)
            m_regularCaption->setPos(places.regularCaption);
        if (m_groupCaption)
            m_groupCaption->setPos(places.groupCaption);
    }
    if (CControlData *overrideLed = slotItem(FI_InputOverrideActive)) {
        overrideLed->setRect(places.overrideLed);
    }
    for (int i = 0; i < 8; ++i) {
        if (CControlData *item = slotItem(FI_InputEnable1 + i))
            item->setRect(QRectF(places.switches[i], QSizeF(places.switchWidth, item->rectangle().height())));
    }
}

void AChannelDetailsPageGeneralLx::updateFallbackControls()
{
    if (!contentWidget())
        return;
    const FallbackDisplay display = fallbackDisplay(m_modeBits);
    if (CControlData *led = slotItem(FI_InputFallbackActive))
        led->setVisible(display.fallbackLed);
    if (CControlData *led = slotItem(FI_InputOverrideActive))
        led->setVisible(display.overrideLed);
    if (m_regularCaption)
        m_regularCaption->setVisible(display.regularCaption);
    if (m_groupCaption) {
        m_groupCaption->setText(display.groupText);
        m_groupCaption->setVisible(display.groupCaption);
    }
    layoutContent();
}

bool AChannelDetailsPageGeneralLx::isOwnDeviceChange(const QString &id, qulonglong changes, qulonglong wanted) const
{
    return (changes & wanted) && quorvel::CoreLib::DataTypes::CDevicePropertyKey(id).deviceId()
                                     == pageInfo().targetKey().deviceId();
}

void AChannelDetailsPageGeneralLx::onDevicePropertyChanged(QString id, qulonglong changes)
{
    AChannelDetailsPageGeneral::onDevicePropertyChanged(id, changes);
    if (!isOwnDeviceChange(id, changes, kValueMember | kFlagsMember))
        return;
    const quorvel::CoreLib::DataTypes::CDevicePropertyKey key(id);
    const QString name = key.propertyName();
    if (name == QLatin1String("Input_Digital_TxStream"))
        onStreamNameChanged(id, key.recordNumber());
    else if (name == QLatin1String("Settings_InputFallbackMode"))
        onModeChanged(id, MB_Fallback);
    else if (name == QLatin1String("Settings_InputOverrideMode"))
        onModeChanged(id, MB_Override);
}

void AChannelDetailsPageGeneralLx::onStreamNameChanged(const QString &id, int record)
{
    // Records 1 to 4 name the streams of D1 to D4; any other would reach another item.
    if (record < 1 || record > 4)
        return;
    Controller::AController *controller = installedController();
    const QVariant value = propertyValue(controller, id);
    CControlData *item = slotItem(FI_InputSource + 4 + record);
    if (!value.isValid() || !item || !item->graphicsItem())
        return;
    const QString text = value.toString();
    if (!text.isEmpty()) {
        // The stream's name comes from the audio network: shown as plain text, never as markup.
        item->graphicsItem()->setToolTip(Qt::convertFromPlainText(text));
        return;
    }
    Controller::ADevice *device = controller->deviceManager()
                                      ? controller->deviceManager()->deviceAt(info()->targetKey().deviceId())
                                      : nullptr;
    if (device)
        item->graphicsItem()->setToolTip(tr("Input %1").arg(device->inputName(record + 4)));
}

void AChannelDetailsPageGeneralLx::onModeChanged(const QString &id, ModeBit bit)
{
    const QVariant value = propertyValue(installedController(), id);
    if (!value.isValid())
        return;
    if (value.toInt() != 0)
        m_modeBits |= bit;
    else
        m_modeBits &= quint8(~bit);
    updateFallbackControls();
}

} // namespace P7742::GUI::DetailsViews
