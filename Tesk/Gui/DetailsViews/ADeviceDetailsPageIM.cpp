#include "Gui/DetailsViews/ADeviceDetailsPageIM.h"

#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DevicePageFrame.h"
#include "Types/DetailsViews/ADetailsViewDefinition.h"

#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace P7742::GUI::DetailsViews {

namespace imPageInternal {
// The rows below the error row: function and row label.
struct ImRow
{
    int function;
    const char *label;
};
constexpr ImRow kImRows[] = {
    { ADeviceDetailsPageIM::F_Error, QT_TRANSLATE_NOOP("ADeviceDetailsPageIM", "IM error") },
    { ADeviceDetailsPageIM::F_Notch, QT_TRANSLATE_NOOP("ADeviceDetailsPageIM", "Notch filter") },
    { ADeviceDetailsPageIM::F_DetectionTime, QT_TRANSLATE_NOOP("ADeviceDetailsPageIM", "Detection time (s)") },
    { ADeviceDetailsPageIM::F_Frequency, QT_TRANSLATE_NOOP("ADeviceDetailsPageIM", "Frequency (Hz)") },
    { ADeviceDetailsPageIM::F_FrequencyFine, QT_TRANSLATE_NOOP("ADeviceDetailsPageIM", "Frequency fine (Hz)") },
    { ADeviceDetailsPageIM::F_Q, QT_TRANSLATE_NOOP("ADeviceDetailsPageIM", "Selectivity Q") },
    { ADeviceDetailsPageIM::F_Threshold, QT_TRANSLATE_NOOP("ADeviceDetailsPageIM", "Threshold (dBu)") },
    { ADeviceDetailsPageIM::F_Detected, QT_TRANSLATE_NOOP("ADeviceDetailsPageIM", "Detected") },
};
} // namespace imPageInternal

ADeviceDetailsPageIM::ADeviceDetailsPageIM(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                           const CPageInfo &pageInfo)
    : ADeviceDetailsPage(parent, definition, pageInfo)
{
}

int ADeviceDetailsPageIM::inputCount() const
{
    Controller::AController *controller = installedController();
    Controller::CDeviceManager *devices = controller ? controller->deviceManager() : nullptr;
    Controller::ADevice *device =
        devices && definition() ? devices->deviceAt(definition()->targetKey().deviceId()) : nullptr;
    return device ? device->inputCount() : 0;
}

void ADeviceDetailsPageIM::createItems()
{
    if (m_mainBar)
        return;
    m_mainBar = new CDetailsControlBar(pageBody());
    m_contentWidget = new QGraphicsWidget(pageBody());
    createMainBar();
    createContent();
    devicePageFrame::layOut(pageBody(), m_mainBar, m_contentWidget, m_channelBar);
}

ADetailsPage::CControlData *ADeviceDetailsPageIM::createPositionItem(RemoteControlType type, int function, int position,
                                                       QGraphicsItem *parent, RangeUsage usage)
{
    const int count = inputCount();
    const QString property = propertyForFunction(function, position > 3);
    if (property.isEmpty())
        return nullptr;
    QGraphicsItem *created =
        createItem(type, property, function, parent, usage, quint16(recordOf(position, count)), 0);
    CControlData *item = created ? CControlData::topLevelControl(created) : nullptr;
    if (item)
        m_items[function] << item;
    return item;
}

void ADeviceDetailsPageIM::createMainBar()
{
    const int count = inputCount();
    if (count <= 0 || !m_mainBar)
        return;
    m_mainBarLabel = new quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem(tr("Enable IM"), m_mainBar);
    m_mainBarLabel->setBrush(palette().brush(palette().currentColorGroup(), QPalette::Text));
    Controller::AController *controller = installedController();
    Controller::ADevice *device = controller && controller->deviceManager()
                                      ? controller->deviceManager()->deviceAt(pageInfo().targetKey().deviceId())
                                      : nullptr;
    for (int i = 0; i < count; ++i) {
        CControlData *item = createPositionItem(quorvel::Gui::RCT_Switch, F_Enable, i, m_mainBar, RU_ItemRange);
        if (!item)
            continue;
        const QString name = device ? device->inputName(i + 1) : QString();
        item->setLabel(QStringLiteral("INPUT %1").arg(name), Qt::AlignCenter);
        if (QGraphicsItem *graphics = item->graphicsItem())
            graphics->setToolTip(tr("Enable IM for input %1").arg(name));
    }
}

void ADeviceDetailsPageIM::createContent()
{
    using namespace imPageInternal;
    const int count = inputCount();
    const QPalette::ColorGroup group = palette().currentColorGroup();
    if (count < 1) {
        m_noInputs = true;
        m_rowLabels.insert(F_Error, createNoticeText(tr("Input monitoring is not available for the selected device."),
                                                     m_contentWidget));
        return;
    }
    while (m_lines.size() < 4) {
        auto *line = new QGraphicsLineItem(m_contentWidget);
        line->setPen(QPen(palette().color(group, QPalette::Button)));
        m_lines << line;
    }
    createPilotLockSection();
    for (int i = 0; i < count; ++i) {
        for (const ImRow &row : kImRows) {
            const RemoteControlType type = row.function == F_Error      ? quorvel::Gui::RCT_Led
                                           : row.function == F_Notch    ? quorvel::Gui::RCT_Switch
                                           : row.function == F_Detected ? quorvel::Gui::RCT_Display
                                                                        : quorvel::Gui::RCT_Digital;
            const bool ranged = type == quorvel::Gui::RCT_Digital;
            CControlData *item = createPositionItem(type, row.function, i, m_contentWidget,
                                                    ranged ? RU_PropertyRange : RU_ItemRange);
            if (!item)
                continue;
            if (row.function == F_Error) {
                item->setMinimumSize(QSizeF(19, 19));
                item->setMaximumSize(QSizeF(19, 19));
            }
            if (row.function == F_Notch)
                item->setLabel(tr("NOTCH"), Qt::AlignCenter);
            else
                item->setLabel(QString(), Qt::AlignBottom);
            if (row.function == F_Detected)
                item->setDecimals(1);
            if (i == 0)
                m_rowLabels.insert(row.function, createNoticeText(tr(row.label), m_contentWidget));
        }
        const struct { int function; const char *label; bool digitalOnly; } leds[] = {
            { F_Pilot, QT_TR_NOOP("Pilot"), false },
            { F_Lock, QT_TR_NOOP("Lock"), true },
            { F_DataPri, QT_TR_NOOP("PRI"), true },
            { F_DataSec, QT_TR_NOOP("SEC"), true },
        };
        for (const auto &led : leds) {
            if (led.digitalOnly && i <= 3)
                continue;
            CControlData *item = createPositionItem(quorvel::Gui::RCT_Led, led.function, i, m_contentWidget,
                                                    RU_ItemRange);
            if (!item)
                continue;
            item->setMinimumSize(QSizeF(19, 19));
            item->setMaximumSize(QSizeF(19, 19));
            item->setLabel(tr(led.label), Qt::AlignLeft);
            if (led.function == F_Lock)
                item->setThreshold(3, 0);
        }
    }
}

void ADeviceDetailsPageIM::layoutContent()
{
    if (!m_contentWidget)
        return;
    const qreal W = m_contentWidget->geometry().width();
    const qreal H = m_contentWidget->geometry().height();
    if (W <= 0 || H <= 0)
        return;
    if (inputCount() < 1) {
        if (QGraphicsSimpleTextItem *notice = m_rowLabels.value(F_Error))
            notice->setPos(7, 10);
        return;
    }
    const int w = itemWidth(W);
    const qreal x0 = 0.02 * W;
    const qreal y0 = 0.175 * H;
    const qreal r = 0.075 * H;
    const qreal s = 0.185 * W;
    auto at = [this](int function, int index) { return m_items.value(function).value(index); };
    auto label = [this](int function, qreal x, qreal y) {
        if (QGraphicsSimpleTextItem *text = m_rowLabels.value(function))
            text->setPos(x, y);
    };
    auto widthOf = [w](CControlData *item, qreal x, qreal y) {
        item->setPos(QPointF(x, y));
        item->setRect(QRectF(item->rectangle().topLeft(), QSizeF(w, item->rectangle().height())));
    };
    for (int i = 0; i < inputCount(); ++i) {
        const int c = int(0.25 * W + (i % 4) * s);
        qreal y = y0 + r;
        if (CControlData *enable = at(F_Enable, i)) {
            if (i == 0 && m_mainBarLabel) {
                m_mainBarLabel->setText(W > 500 ? tr("Enable IM") : tr("Enable"));
                m_mainBarLabel->setPos(x0, 9);
            }
            widthOf(enable, c, 4);
        }
        if (CControlData *error = at(F_Error, i)) {
            if (i == 0)
                label(F_Error, x0, y + 1);
            error->setPos(QPointF(int(c + 0.4 * s), int(y - 2)));
            y += r;
        }
        for (int function : { int(F_Notch), int(F_DetectionTime), int(F_Frequency), int(F_FrequencyFine), int(F_Q),
                              int(F_Threshold) }) {
            CControlData *item = at(function, i);
            if (!item)
                continue;
            if (i == 0)
                label(function, x0, y + 3);
            widthOf(item, c, int(y));
            y += function == F_Threshold ? 1.4 * r : r;
        }
        if (i == 0 && !m_items.value(F_Detected).isEmpty())
            label(F_Detected, x0, y + 3);
        const QPointF lamp(int(c + 0.6 * s), int(y - 2));
        if (CControlData *lock = at(F_Lock, i))
            lock->setPos(lamp);
        if (CControlData *pilot = at(F_Pilot, i)) {
            pilot->setPos(lamp);
            y += 0.8 * r;
        }
        if (CControlData *pri = at(F_DataPri, i))
            pri->setPos(QPointF(int(c + 0.6 * s), int(y + 2)));
        if (CControlData *sec = at(F_DataSec, i))
            sec->setPos(QPointF(int(c + 0.6 * s), int(y + 0.8 * r + 6)));
        if (CControlData *detected = at(F_Detected, i))
            widthOf(detected, c, int(y));
    }
    const qreal y3 = y0 + (m_items.value(F_FrequencyFine).isEmpty() ? 7 : 8) * r;
    const qreal lineYs[] = { y0 + 0.72 * r, y0 + 1.68 * r, y3,
                             y3 + (m_items.value(F_Pilot).isEmpty() ? 1.4 : 2.9) * r + 4 };
    for (int k = 0; k < m_lines.size() && k < 4; ++k)
        m_lines.at(k)->setLine(x0, lineYs[k], W - x0, lineYs[k]);
}

} // namespace P7742::GUI::DetailsViews
