#include "Gui/DetailsViews/CDeviceDetailsPageNarviLx.h"

#include "Controller/AController.h"
#include "Gui/DetailsViews/DevicePageSupport.h"
#include "DataModel/deviceProperty.h"
#include "Types/DetailsViews/CPageInfo.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QFontMetrics>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QTextDocument>

namespace P7742::GUI::DetailsViews {

namespace narviPageInternal {
// The items in creation order: function, kind, property, record, label, caption.
struct NarviItem
{
    int function;
    quorvel::Gui::RemoteControlType type;
    const char *property;
    quint16 record;
    const char *label;
    const char *caption;
};
constexpr quorvel::Gui::RemoteControlType kNarviDisplay = quorvel::Gui::RCT_Display;
constexpr quorvel::Gui::RemoteControlType kNarviLed = quorvel::Gui::RCT_Led;
#define NARVI_TR(text) QT_TRANSLATE_NOOP("CDeviceDetailsPageNarviLx", text)
constexpr NarviItem kNarviItems[] = {
    { 78, kNarviDisplay, "Input_Digital_RxDevice", 1, NARVI_TR("Name"), NARVI_TR("Connected NV") },
    { 79, kNarviDisplay, "Input_Digital_RxConnector", 1, NARVI_TR("Connector"), nullptr },
    { 80, kNarviDisplay, "Input_Digital_TxStream", 1, NARVI_TR("Subscribed to"), NARVI_TR("In D1") },
    { 81, kNarviDisplay, "Input_Digital_RxLabel", 1, NARVI_TR("Rx Label"), nullptr },
    { 92, kNarviLed, "Input_Digital_NvDataPri", 1, NARVI_TR("PRI"), nullptr },
    { 93, kNarviLed, "Input_Digital_NvDataSec", 1, NARVI_TR("SEC"), nullptr },
    { 82, kNarviDisplay, "Input_Digital_TxStream", 2, nullptr, NARVI_TR("In D2") },
    { 83, kNarviDisplay, "Input_Digital_RxLabel", 2, nullptr, nullptr },
    { 94, kNarviLed, "Input_Digital_NvDataPri", 2, nullptr, nullptr },
    { 95, kNarviLed, "Input_Digital_NvDataSec", 2, nullptr, nullptr },
    { 86, kNarviDisplay, "Input_Digital_RxDevice", 3, NARVI_TR("Name"), NARVI_TR("Connected NV") },
    { 87, kNarviDisplay, "Input_Digital_RxConnector", 3, NARVI_TR("Connector"), nullptr },
    { 88, kNarviDisplay, "Input_Digital_TxStream", 3, NARVI_TR("Subscribed to"), NARVI_TR("In D3") },
    { 89, kNarviDisplay, "Input_Digital_RxLabel", 3, NARVI_TR("Rx Label"), nullptr },
    { 96, kNarviLed, "Input_Digital_NvDataPri", 3, NARVI_TR("PRI"), nullptr },
    { 97, kNarviLed, "Input_Digital_NvDataSec", 3, NARVI_TR("SEC"), nullptr },
    { 90, kNarviDisplay, "Input_Digital_TxStream", 4, nullptr, NARVI_TR("In D4") },
    { 91, kNarviDisplay, "Input_Digital_RxLabel", 4, nullptr, nullptr },
    { 98, kNarviLed, "Input_Digital_NvDataPri", 4, nullptr, nullptr },
    { 99, kNarviLed, "Input_Digital_NvDataSec", 4, nullptr, nullptr },
};
#undef NARVI_TR
} // namespace narviPageInternal

CDeviceDetailsPageNarviLx::CDeviceDetailsPageNarviLx(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                     const CPageInfo &pageInfo)
    : CDeviceDetailsPageNarvi(parent, definition, pageInfo)
{
}

int CDeviceDetailsPageNarviLx::toolTipFunctionFor(const QString &propertyName, int record)
{
    const struct { const char *property; int functions[4]; } routes[] = {
        // record 2, 3, 4, any other
        { "Input_Digital_TxStream", { 82, 88, 90, 80 } },
        { "Input_Digital_RxLabel", { 83, 89, 91, 81 } },
        { "Input_Digital_RxDevice", { 78, 86, 86, 78 } },
        { "Input_Digital_RxConnector", { 79, 87, 87, 79 } },
    };
    for (const auto &route : routes) {
        if (propertyName == QLatin1String(route.property))
            return route.functions[record >= 2 && record <= 4 ? record - 2 : 3];
    }
    return -1;
}

void CDeviceDetailsPageNarviLx::createContent()
{
    using namespace narviPageInternal;
    if (!devicePageSupport::supportsProperty(pageInfo().targetKey().deviceId(), QStringLiteral("Input_Digital_RxDevice"))) {
        CDeviceDetailsPageNarvi::createContent();
        return;
    }
    if (!m_contentWidget)
        return;
    m_separator = new QGraphicsLineItem(m_contentWidget);
    m_separator->setPen(QPen(palette().color(palette().currentColorGroup(), QPalette::Button)));
    m_captions.clear();
    m_headerD1D2 = createNoticeText(tr("Input D1/D2"), m_contentWidget);
    m_headerD3D4 = createNoticeText(tr("Input D3/D4"), m_contentWidget);
    for (const NarviItem &entry : kNarviItems) {
        QGraphicsItem *created = createItem(entry.type, QString::fromLatin1(entry.property), entry.function,
                                            m_contentWidget, RU_ItemRange, entry.record, 0);
        CControlData *item = created ? CControlData::topLevelControl(created) : nullptr;
        if (!item)
            continue;
        item->setLabel(entry.label ? tr(entry.label) : QString(), Qt::AlignTop);
        if (entry.type == kNarviLed) {
            item->setMinimumSize(QSizeF(19, 19));
            item->setMaximumSize(QSizeF(19, 19));
        }
        if (entry.caption)
            m_captions.insert(entry.function, createNoticeText(tr(entry.caption), m_contentWidget));
    }
}

void CDeviceDetailsPageNarviLx::layoutContent()
{
    if (!m_headerD1D2) {
        CDeviceDetailsPageNarvi::layoutContent();
        return;
    }
    const qreal W = m_contentWidget->geometry().width();
    const qreal H = m_contentWidget->geometry().height();
    if (W <= 0 || H <= 0)
        return;
    const QFontMetrics metrics(font());
    m_separator->setLine(0.02 * W, 0.5 * H, W - 0.02 * W, 0.5 * H);
    m_headerD1D2->setPos(0.02 * W, 10);
    if (m_headerD3D4)
        m_headerD3D4->setPos(0.02 * W, 0.5 * H + 10);
    const qreal A = 0.42 * W;
    const int x1 = int(0.23 * W);
    const qreal x2 = 0.23 * W + A + 2;
    const qreal w2 = 0.4 * A;
    const int step = int(0.075 * H);
    const qreal xP = x2 + w2 + 5;
    const qreal xS = xP + 25;
    int y = 0;
    auto wide = [&](int function) {
        CControlData *item = control(function);
        if (!item)
            return false;
        item->setRect(QRectF(x1, y, int(A), 20));
        if (QGraphicsSimpleTextItem *caption = m_captions.value(function))
            caption->setPos(x1 - metrics.horizontalAdvance(caption->text()) - 10, y + 4);
        return true;
    };
    auto narrow = [&](int function) {
        CControlData *item = control(function);
        if (!item)
            return false;
        item->setRect(QRectF(int(x2), y, int(w2), 20));
        return true;
    };
    auto lamp = [&](int function, qreal x, qreal at) {
        if (CControlData *item = control(function))
            item->setPos(QPointF(x, at));
    };
    // One half: the unit and its connector, then both inputs of the pair.
    auto half = [&](int top, int unit, int firstLamp, int secondInputDy) {
        y = top;
        wide(unit);
        if (narrow(unit + 1))
            y = int(y + 1.5 * step + 15);
        wide(unit + 2);
        lamp(firstLamp, xP, y);
        lamp(firstLamp + 1, xS, y);
        if (narrow(unit + 3))
            y += step;
        wide(unit + 4);
        lamp(firstLamp + 2, xP, y + secondInputDy);
        lamp(firstLamp + 3, xS, y + secondInputDy);
        narrow(unit + 5);
    };
    half(int(0.16 * H), 78, 92, 2);
    half(int(0.66 * H), 86, 96, 0);
}

void CDeviceDetailsPageNarviLx::onDevicePropertyChanged(QString id, qulonglong changes)
{
    ADetailsPage::onDevicePropertyChanged(id, changes);
    const quorvel::CoreLib::DataTypes::CDevicePropertyKey key(id);
    if (!key.isValid()
        || !(changes & (DataModel::CDevicePropertyRecord::M_Value | DataModel::CDevicePropertyRecord::M_Flags))
        || key.deviceId() != pageInfo().targetKey().deviceId())
        return;
    const int function = toolTipFunctionFor(key.propertyName(), key.recordNumber());
    if (function < 0)
        return;
    Controller::AController *controller = installedController();
    DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value);
    record.setUniqueId(QVariant(id));
    CControlData *item = control(function);
    if (!controller || !item || !controller->getRecord(&record) || !item->graphicsItem())
        return;
    // The names are other parties' text: never rich text in a tool tip.
    item->graphicsItem()->setToolTip(Qt::convertFromPlainText(record.value().toString()));
}

} // namespace P7742::GUI::DetailsViews
