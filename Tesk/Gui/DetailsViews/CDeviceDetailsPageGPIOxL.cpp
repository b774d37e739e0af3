#include "Gui/DetailsViews/CDeviceDetailsPageGPIOxL.h"

#include "Controller/AController.h"
#include "DataModel/deviceProperty.h"
#include "Types/DetailsViews/CPageInfo.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include <algorithm>

namespace P7742::GUI::DetailsViews {

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

CDeviceDetailsPageGPIOxL::CDeviceDetailsPageGPIOxL(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                   const CPageInfo &pageInfo)
    : CDeviceDetailsPageGPIO(parent, definition, pageInfo)
{
}

QString CDeviceDetailsPageGPIOxL::functionText(int mode, const QString &inputText, const QString &outputText)
{
    const QString text = mode >= 1 && mode <= 4 ? inputText : (mode == 5 || mode == 6 ? outputText : QString());
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QVector<ADetailsPage::CControlData *> *CDeviceDetailsPageGPIOxL::column(int function)
{
    switch (function) {
    case F_Mode:
        return &m_modes;
    case F_Function:
        return &m_functions;
    case F_IoState:
        return &m_ioStates;
    case F_ObjectState:
        return &m_objectStates;
    case F_FaultState:
        return &m_faultStates;
    default:
        return nullptr;
    }
}

ADetailsPage::CControlData *CDeviceDetailsPageGPIOxL::cell(int function, int gpio) const
{
    auto *self = const_cast<CDeviceDetailsPageGPIOxL *>(this);
    const QVector<CControlData *> *list = self->column(function);
    return list && gpio >= 1 && gpio <= list->size() ? list->at(gpio - 1) : nullptr;
}

void CDeviceDetailsPageGPIOxL::createContent()
{
    if (!m_contentWidget)
        return;
    for (QVector<CControlData *> *list : { &m_modes, &m_functions, &m_ioStates, &m_objectStates, &m_faultStates })
        *list = QVector<CControlData *>(GpioCount, nullptr);
    m_numberLabels.clear();
    m_text = createNoticeText(tr("GPIO"), m_contentWidget);
    m_headingMode = createNoticeText(tr("Mode"), m_contentWidget);
    m_headingFunction = createNoticeText(tr("Function"), m_contentWidget);
    m_headingIo = createNoticeText(tr("IO"), m_contentWidget);
    m_headingState = createNoticeText(tr("State"), m_contentWidget);
    m_headingError = createNoticeText(tr("Error"), m_contentWidget);
    const QPen pen(palette().color(palette().currentColorGroup(), QPalette::Button));
    m_lineTop = new QGraphicsLineItem(m_contentWidget);
    m_lineBottom = new QGraphicsLineItem(m_contentWidget);
    m_lineTop->setPen(pen);
    m_lineBottom->setPen(pen);
    auto bound = [this](RemoteControlType type, const char *property, int function, int gpio) {
        QGraphicsItem *created = createItem(type, QString::fromLatin1(property), function, m_contentWidget,
                                            RU_ItemRange, quint16(gpio), 0);
        return created ? CControlData::topLevelControl(created) : nullptr;
    };
    for (int n = 1; n <= GpioCount; ++n) {
        m_numberLabels << createNoticeText(QString::number(n), m_contentWidget);
        if (CControlData *mode = bound(quorvel::Gui::RCT_Display, "Gpio_Mode", F_Mode, n)) {
            mode->setLabel(QString(), Qt::AlignBottom);
            m_modes[n - 1] = mode;
        }
        // Bound only to have both function properties monitored; the placeholder shows them.
        for (const char *property : { "Gpio_FunctionIn", "Gpio_FunctionOut" }) {
            if (CControlData *hidden = bound(quorvel::Gui::RCT_Display, property, F_Function, n))
                hidden->setVisible(false);
        }
        if (QGraphicsItem *placeholder = createDummyItem(quorvel::Gui::RCT_Display, F_Function, m_contentWidget)) {
            if (CControlData *function = CControlData::topLevelControl(placeholder)) {
                function->setLabel(QString(), Qt::AlignBottom);
                m_functions[n - 1] = function;
            }
        }
        const struct { const char *property; int function; } leds[] = {
            { "Gpio_State", F_IoState }, { "Gpio_ObjectState", F_ObjectState }, { "Gpio_FaultState", F_FaultState },
        };
        for (const auto &entry : leds) {
            if (CControlData *led = bound(quorvel::Gui::RCT_Led, entry.property, entry.function, n)) {
                led->setMinimumSize(QSizeF(19, 19));
                led->setMaximumSize(QSizeF(19, 19));
                led->setLabel(QString(), Qt::AlignBottom);
                (*column(entry.function))[n - 1] = led;
            }
        }
    }
}

void CDeviceDetailsPageGPIOxL::layoutContent()
{
    if (!m_headingMode) {
        CDeviceDetailsPageGPIO::layoutContent();
        return;
    }
    const qreal w = pageBody()->geometry().width();
    const qreal h = pageBody()->geometry().height();
    if (!m_contentWidget || w <= 0 || h <= 0)
        return;
    const qreal x0 = 0.02 * w;
    const qreal y0 = 0.1 * h;
    const int c = int(0.28 * w);
    const bool objectStates =
        std::any_of(m_objectStates.cbegin(), m_objectStates.cend(), [](CControlData *led) { return led != nullptr; });
    const qreal xMode = (objectStates ? 0.13 : 0.14) * w;
    const qreal xFunction = (objectStates ? 0.43 : 0.45) * w;
    const qreal xIo = (objectStates ? 0.76 : 0.78) * w;
    const qreal xState = 0.84 * w;
    const qreal xError = (objectStates ? 0.92 : 0.88) * w;
    const qreal yh = y0 + 32;
    m_text->setPos(x0 + 10, yh);
    m_headingMode->setPos(xMode, yh);
    m_headingFunction->setPos(xFunction, yh);
    m_headingIo->setPos(xIo, yh);
    m_headingState->setPos(xState, yh);
    m_headingState->setVisible(objectStates);
    m_headingError->setPos(xError, yh);
    m_lineTop->setLine(x0, y0, w - x0, y0);
    m_lineBottom->setLine(x0, y0 + 70, w - x0, y0 + 70);
    auto wideCell = [c](CControlData *item, qreal x, int y) {
        if (!item)
            return;
        item->setPos(QPointF(int(x), y));
        item->setRect(QRectF(item->rectangle().topLeft(), QSizeF(c, item->rectangle().height())));
    };
    auto ledCell = [](CControlData *item, qreal x, int y) {
        if (item)
            item->setPos(QPointF(int(x), y));
    };
    for (int i = 0; i < GpioCount; ++i) {
        const qreal yr = (i + 3) * 35 + y0;
        if (i < m_numberLabels.size())
            m_numberLabels.at(i)->setPos(x0 + 18, yr);
        const int y = int(yr);
        wideCell(m_modes.value(i), xMode, y);
        wideCell(m_functions.value(i), xFunction, y);
        ledCell(m_ioStates.value(i), xIo, y);
        ledCell(m_objectStates.value(i), xState, y);
        ledCell(m_faultStates.value(i), xError, y);
    }
}

QString CDeviceDetailsPageGPIOxL::valueText(const QString &key, QVariant *value) const
{
    Controller::AController *controller = installedController();
    DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value
                                            | DataModel::CDevicePropertyRecord::M_ValueStringIndex);
    record.setUniqueId(QVariant(key));
    if (!controller || !controller->getRecord(&record))
        return QString();
    if (value)
        *value = record.value();
    return record.valueStringIndex() > 0 ? controller->valueToString(record.valueStringIndex(), record.value())
                                         : QString();
}

void CDeviceDetailsPageGPIOxL::onDevicePropertyChanged(QString id, qulonglong changes)
{
    const CDevicePropertyKey key(id);
    if (!key.isValid() || key.deviceId() != pageInfo().targetKey().deviceId() || !m_contentWidget)
        return;
    ADetailsPage::onDevicePropertyChanged(id, changes);
    const QString name = key.propertyName();
    const int gpio = key.recordNumber();
    if (gpio < 1 || gpio > GpioCount)
        return;
    const bool isIn = name == QLatin1String("Gpio_FunctionIn");
    const bool isOut = name == QLatin1String("Gpio_FunctionOut");
    auto sibling = [&key](const char *property) {
        CDevicePropertyKey other(key.deviceId(), quint8(key.channelNumber()), QString::fromLatin1(property));
        other.setRecordNumber(key.recordNumber());
        return other.toString();
    };
    CControlData *function = m_functions.value(gpio - 1);
    if (changes & DataModel::CDevicePropertyRecord::M_Value) {
        if (name == QLatin1String("Gpio_Mode")) {
            QVariant modeValue;
            Controller::AController *controller = installedController();
            DataModel::CDevicePropertyRecord mode(DataModel::CDevicePropertyRecord::M_Value);
            mode.setUniqueId(QVariant(id));
            QString text;
            if (controller && controller->getRecord(&mode)) {
                const QString modeText = valueText(id, &modeValue);
                if (!modeText.isEmpty()) {
                    if (CControlData *display = m_modes.value(gpio - 1))
                        display->setRemoteValue(QVariant(modeText), QVariant(id), true);
                }
                const int m = modeValue.toInt();
                text = functionText(m, m >= 1 && m <= 4 ? valueText(sibling("Gpio_FunctionIn")) : QString(),
                                    m == 5 || m == 6 ? valueText(sibling("Gpio_FunctionOut")) : QString());
            } else {
                text = functionText(0, QString(), QString());
            }
            if (function)
                function->setRemoteValue(QVariant(text), QVariant(function->functionKey()), true);
        } else if (isIn || isOut) {
            DataModel::CDevicePropertyRecord mode(DataModel::CDevicePropertyRecord::M_Value);
            mode.setUniqueId(QVariant(sibling("Gpio_Mode")));
            Controller::AController *controller = installedController();
            if (controller && controller->getRecord(&mode) && functionChangeShows(mode.value().toInt(), isIn)) {
                const QString text = valueText(id);
                if (!text.isEmpty() && function)
                    function->setRemoteValue(QVariant(text), QVariant(function->functionKey()), true);
            }
        }
    }
    if ((changes & DataModel::CDevicePropertyRecord::M_Flags) && (isIn || isOut)) {
        Controller::AController *controller = installedController();
        DataModel::CDevicePropertyRecord flags(DataModel::CDevicePropertyRecord::M_Flags);
        flags.setUniqueId(QVariant(id));
        if (controller && controller->getRecord(&flags) && flags.isValid(DataModel::CDevicePropertyRecord::M_Flags)) {
            const quint8 mask = updatedMask(m_loaded.value(gpio - 1), isIn ? LM_FunctionIn : LM_FunctionOut,
                                            flags.isLoaded());
            m_loaded.insert(gpio - 1, mask);
            if (function) {
                quorvel::Gui::StateFlags state = function->state();
                if (mask == LM_Both)
                    state &= ~quorvel::Gui::StateFlags(quorvel::Gui::SF_NotRead);
                else
                    state |= quorvel::Gui::SF_NotRead;
                function->setState(state);
            }
        }
    }
}

} // namespace P7742::GUI::DetailsViews
