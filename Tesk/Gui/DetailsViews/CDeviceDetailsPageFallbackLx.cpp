#include "Gui/DetailsViews/CDeviceDetailsPageFallbackLx.h"

#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Gui/DetailsViews/DevicePageSupport.h"
#include "DataModel/deviceProperty.h"
#include "Types/DetailsViews/ADetailsViewDefinition.h"
#include "Types/DetailsViews/CPageInfo.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageFallbackLx::CDeviceDetailsPageFallbackLx(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                           const CPageInfo &pageInfo)
    : CDeviceDetailsPageFallback(parent, definition, pageInfo)
{
}

int CDeviceDetailsPageFallbackLx::statusFunctionFor(const QString &propertyName)
{
    if (propertyName == QLatin1String("Settings_InputFallbackMode"))
        return F_FallbackActive;
    if (propertyName == QLatin1String("Settings_InputOverrideMode"))
        return F_OverrideActive;
    return -1;
}

void CDeviceDetailsPageFallbackLx::createContent()
{
    const quint16 deviceId = definition() ? definition()->targetKey().deviceId() : 0;
    auto supported = [deviceId](const char *name) {
        return devicePageSupport::supportsProperty(deviceId, QString::fromLatin1(name));
    };
    if (!supported("Settings_InputFallbackMode") || !supported("Status_InputFallbackActive")) {
        CDeviceDetailsPageFallback::createContent();
        return;
    }
    if (m_contentWidget) {
        m_separator = new QGraphicsLineItem(m_contentWidget);
        m_separator->setPen(QPen(palette().color(palette().currentColorGroup(), QPalette::Button)));
        m_text = createNoticeText(tr("Fallback"), m_contentWidget);
        m_overrideHeading = createNoticeText(tr("Override"), m_contentWidget);
        m_note = createNoticeText(tr("Note:\nInput monitoring (IM) settings\nare used for fallback detection"),
                                  m_contentWidget);
        m_sourceLabels.clear();
        for (const QString &label : { tr("Source"), QStringLiteral("1/2"), QStringLiteral("3/4"), tr("Source"),
                                      QStringLiteral("1/2"), QStringLiteral("A3") })
            m_sourceLabels << createNoticeText(label, m_contentWidget);
    }
    const struct { int function; const char *property; } radios[] = {
        { F_FallbackMode, "Settings_InputFallbackMode" },
        { F_FallbackActive, "Status_InputFallbackActive" },
        { F_OverrideMode, "Settings_InputOverrideMode" },
        { F_OverrideActive, "Status_InputOverrideActive" },
    };
    for (const auto &radio : radios) {
        QGraphicsItem *created = createItem(quorvel::Gui::RCT_SwitchRadio, QString::fromLatin1(radio.property),
                                            radio.function, m_contentWidget, RU_ItemRange, 0, 0);
        if (CControlData *item = created ? CControlData::topLevelControl(created) : nullptr) {
            item->setLabel(QString(), Qt::AlignBottom);
            item->setOrientation(Qt::Vertical);
        }
    }
    const struct { int function; const char *property; const char *label; const char *suffix; } digitals[] = {
        { F_Threshold, "Settings_InputOverrideThreshold", QT_TR_NOOP("Threshold"), QT_TR_NOOP("dBu") },
        { F_HoldTime, "Settings_InputOverrideHoldTime", QT_TR_NOOP("Hold time"), QT_TR_NOOP("s") },
        { F_AttackTime, "Settings_InputOverrideAttackTime", QT_TR_NOOP("Attack time"), QT_TR_NOOP("s") },
        { F_ReleaseTime, "Settings_InputOverrideReleaseTime", QT_TR_NOOP("Release time"), QT_TR_NOOP("s") },
    };
    for (const auto &digital : digitals) {
        QGraphicsItem *created = createItem(quorvel::Gui::RCT_Digital, QString::fromLatin1(digital.property),
                                            digital.function, m_contentWidget, RU_PropertyRange, 0, 0);
        if (CControlData *item = created ? CControlData::topLevelControl(created) : nullptr) {
            item->setLabel(tr(digital.label), Qt::AlignLeft);
            item->setSuffix(tr(digital.suffix));
        }
    }
}

void CDeviceDetailsPageFallbackLx::layoutContent()
{
    if (!m_overrideHeading) {
        CDeviceDetailsPageFallback::layoutContent();
        return;
    }
    const qreal w = m_contentWidget ? m_contentWidget->geometry().width() : 0;
    const qreal h = m_contentWidget ? m_contentWidget->geometry().height() : 0;
    if (w <= 0 || h <= 0)
        return;
    const int x1 = int(0.03 * w);
    const int x2 = int(0.32 * w);
    const int x3 = int(0.57 * w);
    const int y1 = int(0.2 * h);
    const int y2 = int(0.7 * h);
    m_separator->setLine(0, 0.5 * h, w, 0.5 * h);
    m_text->setPos(7, 10);
    m_overrideHeading->setPos(7, 0.5 * h + 10);
    m_note->setPos(x3, y1);
    const int offsets[] = { 4, 27, 50 };
    for (int i = 0; i < m_sourceLabels.size(); ++i)
        m_sourceLabels.at(i)->setPos(x2 - 25, (i < 3 ? y1 : y2) + offsets[i % 3]);
    if (CControlData *item = control(F_FallbackMode))
        item->setPos(QPointF(x1, y1));
    if (CControlData *item = control(F_OverrideMode))
        item->setPos(QPointF(x1, y2));
    if (CControlData *item = control(F_FallbackActive))
        item->setRect(QRectF(x2, y1 + 23, int(0.18 * w), 20));
    if (CControlData *item = control(F_OverrideActive))
        item->setRect(QRectF(x2, y2 + 23, int(0.18 * w), 20));
    const struct { int function; int y; } digitals[] = {
        { F_Threshold, y2 - 30 }, { F_AttackTime, y2 }, { F_HoldTime, y2 + 30 }, { F_ReleaseTime, y2 + 60 },
    };
    for (const auto &digital : digitals) {
        if (CControlData *item = control(digital.function))
            item->setRect(QRectF(x3 + 100, digital.y, int(0.18 * w), 20));
    }
}

void CDeviceDetailsPageFallbackLx::onDevicePropertyChanged(QString id, qulonglong changes)
{
    if (!m_contentWidget)
        return;
    ADetailsPage::onDevicePropertyChanged(id, changes);
    if (!(changes & (DataModel::CDevicePropertyRecord::M_Value | DataModel::CDevicePropertyRecord::M_Flags)))
        return;
    const int target = statusFunctionFor(quorvel::CoreLib::DataTypes::CDevicePropertyKey(id).propertyName());
    if (target < 0)
        return;
    Controller::AController *controller = installedController();
    Controller::CDeviceManager *devices = controller ? controller->deviceManager() : nullptr;
    Controller::ADevice *device =
        devices && definition() ? devices->deviceAt(definition()->targetKey().deviceId()) : nullptr;
    CControlData *item = control(target);
    if (!device || !item)
        return;
    DataModel::CDevicePropertyRecord record(0);
    record.setUniqueId(QVariant(item->functionKey()));
    const int rule = target == F_FallbackActive ? device->fixDeviceFallbackActive(record)
                                                : device->fixDeviceOverrideActive(record, false);
    item->setItemEnabled(rule == 1);
}

} // namespace P7742::GUI::DetailsViews
