// The load monitoring page: its ways, building and rebuilding, the table layout and the
// percentages of the deviation displays.
#include "Gui/DetailsViews/CChannelDetailsPageLoadMon.h"

#include "CSpeakerSetupInfo.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DetailsPageParts.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Types/DetailsViews/CChannelDetailsViewDefinition.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSpeakerClass.h"

#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsLinearLayout>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include <algorithm>

namespace P7742::GUI::DetailsViews {

namespace loadMonInternal {
constexpr quint64 kValueMember = DataModel::CDevicePropertyRecord::M_Value;
constexpr quint64 kFlagsMember = DataModel::CDevicePropertyRecord::M_Flags;

void fixSize(quorvel::Gui::Graphics::Items::CControlData *item, const QSizeF &size)
{
    item->setMinimumSize(size);
    item->setMaximumSize(size);
}
} // namespace loadMonInternal

using namespace loadMonInternal;
using pageParts::setWaiting;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

QList<CLoadMonWayInfo> CChannelDetailsPageLoadMon::waysOf(const QVector<quorvel::CoreLib::DataTypes::CSpeakerClass> &entries)
{
    QList<CLoadMonWayInfo> ways;
    int dropped = 0;
    auto add = [&](const CLoadMonWayInfo &way) {
        if (ways.size() < kMaxWays)
            ways << way;
        else
            ++dropped;
    };
    for (int i = 0; i < entries.size(); ++i) {
        const QStringList names = entries.at(i).m_wayNames.split(QLatin1Char(','), Qt::SkipEmptyParts);
        const quint8 mask = entries.at(i).m_ways;
        const QString first = names.value(0);
        if (mask & 0x1)
            add({ i, 1, first });
        if (mask & 0x2)
            add({ i, 2, (mask & 0x1) ? names.value(1) : first });
    }
    if (dropped > 0)
        qWarning("CChannelDetailsPageLoadMon: %d ways beyond the table's three left out %s %d", dropped, __FILE__,
                 __LINE__);
    return ways;
}

int CChannelDetailsPageLoadMon::rowFunction(LoadMonRow row, int way)
{
    return int(row) < 9 ? FI_LoadCellFirst + int(row) + 9 * way : -1 + 9 * way;
}

CChannelDetailsPageLoadMon::LoadMonRow CChannelDetailsPageLoadMon::functionRow(int function)
{
    if (function < FI_LoadCellFirst || function > FI_LoadCellLast)
        return LMR_Error;
    return LoadMonRow((function - FI_LoadCellFirst) % 9);
}

int CChannelDetailsPageLoadMon::caluclatePercentValue(double value, double reference)
{
    if (value == 0 || reference == 0)
        return 0;
    return int((value - reference) * 100 / reference + 0.5);
}

QVariant CChannelDetailsPageLoadMon::percentShown(double value, double calibration)
{
    if (calibration == 0 && value != 0)
        return QStringLiteral("Invalid calibration");
    return std::clamp(caluclatePercentValue(value, calibration), -999, 999);
}

bool CChannelDetailsPageLoadMon::tablePlaces(const TableMetrics &m, TablePlaces &p)
{
    const qreal W = m.width;
    const qreal H = m.height;
    if (!(W > 0) || !(H > 0))
        return false;
    const qreal rowH = 0.07 * H;
    const qreal x0 = 0.03 * W;
    const qreal gap = 0.4 * x0;
    const qreal lineOff = 0.7 * rowH + 5;
    qreal y = 0.03 * H;
    const qreal wanted = std::max(0.2 * W, qreal(90));
    p.columnWidth = wanted > 280 ? 280 : int(wanted);
    const int ways = m.nameWidths.size();
    p.columnX.clear();
    for (int w = 0; w < ways; ++w)
        p.columnX << int(w * (gap + p.columnWidth) + 0.35 * W);
    p.summaryLed = QPointF(int(70 + x0), int(y));
    p.captions.clear();
    p.headings = QVector<QPointF>(ways);
    p.cells.clear();
    p.lines.clear();
    for (int k = 0; k < m.rows.size(); ++k) {
        const LoadMonRow row = m.rows.at(k);
        p.captions << QPointF(x0, y);
        QVector<QRectF> cells;
        for (int w = 0; w < ways; ++w) {
            const int xw = p.columnX.at(w);
            if (row == LMR_Error) {
                p.headings[w] = QPointF(xw + 1, y);
                cells << QRectF(int(xw + m.nameWidths.at(w) + 10), int(y - 2), -1, 0);
            } else {
                cells << QRectF(xw, int(y - 5), p.columnWidth, 0);
            }
        }
        p.cells << cells;
        if (row == LMR_Error || row == LMR_Threshold || k == m.rows.size() - 1) {
            p.lines << int(lineOff + y);
            y += 10;
        }
        y += rowH;
    }
    return true;
}

CChannelDetailsPageLoadMon::CChannelDetailsPageLoadMon(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                                       const CPageInfo &pageInfo)
    : AChannelDetailsPage(parent, definition, pageInfo)
{
}

CChannelDetailsPageLoadMon::~CChannelDetailsPageLoadMon() = default;

QList<CChannelDetailsPageLoadMon::LoadMonRow> CChannelDetailsPageLoadMon::rows() const
{
    return { LMR_Error, LMR_ZMax, LMR_ZMin, LMR_PilotLevel, LMR_Threshold, LMR_Deviation, LMR_LastError, LMR_ErrorTime };
}

QString CChannelDetailsPageLoadMon::propertiesForMonitoring(LoadMonRow row) const
{
    static const char *const names[] = { "ChErr_ImpErr",   "En_PzMaxLM",      "En_PzMinLM",
                                         "En_PilotLevelLM", "En_UThresholdLM", "En_ZCalibrateLM",
                                         "En_ZLoadMonLM",   "En_ZLastErrLM",   "En_En_ErrorTimeLM" };
    return int(row) >= 0 && int(row) < 9 ? QString::fromLatin1(names[row]) : QString();
}

QString CChannelDetailsPageLoadMon::propertyLabel(LoadMonRow row) const
{
    static const char *const labels[] = { "LM Error",    "Z Max. (%)",    "Z Min. (%)",     "Pilot level (dBu)",
                                          "Large signal threshold (V)", "Calibration", "Deviation (%)",
                                          "Last error (%)", "Last error time" };
    return int(row) >= 0 && int(row) < 9 ? QString::fromLatin1(labels[row]) : QString();
}

QGraphicsSimpleTextItem *CChannelDetailsPageLoadMon::text(const QString &text, QGraphicsItem *parent)
{
    return createNoticeText(text, parent);
}

void CChannelDetailsPageLoadMon::updateWayInfo()
{
    m_ways.clear();
    Controller::AController *controller = installedController();
    const auto *channel = dynamic_cast<const CChannelDetailsViewDefinition *>(info());
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    if (!controller || !channel || !controller->speakerSetupInfo(channel->speakerId(), setup))
        return;
    QVector<quorvel::CoreLib::DataTypes::CSpeakerClass> entries;
    for (int i = 0; i < setup.wayCount(); ++i) {
        quorvel::CoreLib::DataTypes::CSpeakerClass speakerClass;
        if (setup.speakerClass(speakerClass, i))
            entries << speakerClass;
    }
    m_ways = waysOf(entries);
}

void CChannelDetailsPageLoadMon::createItems()
{
    if (m_mainBar)
        return;
    m_mainBar = new CDetailsControlBar(pageBody());
    m_content = new QGraphicsWidget(pageBody());
    updateWayInfo();
    createMainBar();
    createContent();
    pageParts::layOutFrame(pageBody(), m_mainBar, m_content, deviceBar());
}

void CChannelDetailsPageLoadMon::createMainBar()
{
    if (!m_mainBar)
        return;
    auto *layout = new QGraphicsLinearLayout(Qt::Horizontal, m_mainBar);
    layout->setContentsMargins(3, 5, 3, 5);
    auto fixedWidth = [](QGraphicsItem *created, qreal w) {
        CControlData *item = CControlData::topLevelControl(created);
        auto *entry = dynamic_cast<QGraphicsLayoutItem *>(created);
        if (!item || !entry)
            return static_cast<QGraphicsLayoutItem *>(nullptr);
        pageParts::setFixedWidth(item, w);
        return entry;
    };
    if (QGraphicsLayoutItem *entry = fixedWidth(createItem(quorvel::Gui::RCT_Switch, QStringLiteral("En_En_Enabled"),
                                                           FI_LoadMonitoring, m_mainBar, RU_ItemRange, 0, 0), 160)) {
        layout->addItem(entry);
        layout->setStretchFactor(entry, 1);
        layout->addStretch(5);
    }
    auto *caption = new quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem(tr("Detection time"), m_mainBar);
    caption->setBrush(palette().brush(palette().currentColorGroup(), QPalette::Text));
    layout->addItem(caption);
    layout->setStretchFactor(caption, 1);
    layout->setAlignment(caption, Qt::AlignVCenter);
    QGraphicsItem *time = createItem(quorvel::Gui::RCT_Digital, QStringLiteral("En_En_DetectionTime"),
                                     FI_LoadDetectionTime, m_mainBar, RU_PropertyRange, 0, 0);
    if (QGraphicsLayoutItem *entry = fixedWidth(time, 150)) {
        CControlData *item = CControlData::topLevelControl(time);
        item->setLabel(QString(), Qt::AlignBottom);
        item->setSuffix(QStringLiteral("s"));
        layout->addItem(entry);
        layout->setStretchFactor(entry, 1);
    }
}

AChannelDetailsPage::CControlData *CChannelDetailsPageLoadMon::wayItem(RemoteControlType type, const QString &property,
                                                                      int function, RangeUsage usage, quint16 record,
                                                                      int channelOffset)
{
    CControlData *item = CControlData::topLevelControl(
        createItem(type, property, function, m_content, usage, record, quint8(channelOffset)));
    if (item)
        item->setLabel(QString(), Qt::AlignBottom);
    return item;
}

void CChannelDetailsPageLoadMon::createContent()
{
    if (!m_content)
        return;
    m_rowCaptions.clear();
    if (m_ways.isEmpty()) {
        m_rowCaptions << text(tr("Note: The Load Monitoring function is not available for the selected device or "
                                 "loudspeaker type."),
                              m_content);
        return;
    }
    if (CControlData *summary = wayItem(quorvel::Gui::RCT_Led, propertiesForMonitoring(LMR_Error), FI_LoadSummary,
                                        RU_ItemRange, 0, 0))
        fixSize(summary, QSizeF(15, 15));
    for (LoadMonRow row : rows()) {
        m_rowCaptions << text(propertyLabel(row), m_content);
        for (int w = 0; w < m_ways.size(); ++w) {
            const CLoadMonWayInfo &way = m_ways.at(w);
            switch (row) {
            case LMR_Error:
                m_wayHeadings << text(way.name, m_content);
                createErrorLed(w);
                if (CControlData *calibration = wayItem(quorvel::Gui::RCT_Display, propertiesForMonitoring(LMR_Calibration),
                                                        rowFunction(LMR_Calibration, w), RU_PropertyRange,
                                                        quint16(way.wayRecord), way.channelOffset))
                    calibration->setVisible(false);
                break;
            case LMR_ZMax:
            case LMR_ZMin:
            case LMR_PilotLevel:
                wayItem(quorvel::Gui::RCT_Digital, propertiesForMonitoring(row), rowFunction(row, w), RU_PropertyRange,
                        quint16(way.wayRecord), way.channelOffset);
                break;
            case LMR_Threshold:
                createThreshDigital(w);
                break;
            case LMR_Deviation:
            case LMR_LastError:
                if (CControlData *display = CControlData::topLevelControl(
                        createOhmItem(quorvel::Gui::RCT_Display, propertiesForMonitoring(row), rowFunction(row, w),
                                      quint16(way.wayRecord), quint8(way.channelOffset)))) {
                    display->setLabel(QString(), Qt::AlignBottom);
                    display->setStep(1, QString());
                    display->setDecimals(0);
                }
                break;
            case LMR_ErrorTime:
                if (w == 0)
                    wayItem(quorvel::Gui::RCT_Display, propertiesForMonitoring(row), rowFunction(row, 0),
                            RU_PropertyRange, 0, way.channelOffset);
                break;
            case LMR_Calibration:
                break;
            }
        }
    }
    const QPen pen(palette().color(palette().currentColorGroup(), QPalette::Button), 1);
    for (int i = 0; i < 3; ++i) {
        auto *line = new QGraphicsLineItem(0, 0, 0, 0, m_content);
        line->setPen(pen);
        m_lines << line;
    }
}

void CChannelDetailsPageLoadMon::createErrorLed(int w)
{
    const CLoadMonWayInfo &way = m_ways.at(w);
    if (CControlData *led = wayItem(quorvel::Gui::RCT_Led, QStringLiteral("En_ImpErrLM"), rowFunction(LMR_Error, w),
                                    RU_ItemRange, quint16(way.wayRecord), way.channelOffset))
        fixSize(led, QSizeF(15, 15));
}

void CChannelDetailsPageLoadMon::createThreshDigital(int w)
{
    if (w != 0 || m_ways.isEmpty())
        return;
    const CLoadMonWayInfo &way = m_ways.at(0);
    wayItem(quorvel::Gui::RCT_Digital, propertiesForMonitoring(LMR_Threshold), rowFunction(LMR_Threshold, 0),
            RU_PropertyRange, quint16(way.wayRecord), way.channelOffset);
}

QGraphicsItem *CChannelDetailsPageLoadMon::createOhmItem(RemoteControlType type, const QString &propertyName,
                                                         int function, unsigned short record,
                                                         unsigned char channelOffset)
{
    CControlData *bound = CControlData::topLevelControl(
        createItem(type, propertyName, function, m_content, RU_ItemRange, record, channelOffset));
    if (!bound)
        return nullptr;
    // The bound item stays hidden and monitored; the page writes the percentage into the
    // placeholder, which takes over the slot.
    bound->setVisible(false);
    return createDummyItem(type, function, m_content);
}

void CChannelDetailsPageLoadMon::layoutContent()
{
    if (!m_content || !pageBody())
        return;
    const QRectF body = pageBody()->geometry();
    if (m_ways.isEmpty()) {
        if (!m_rowCaptions.isEmpty())
            m_rowCaptions.first()->setPos(0.05 * body.width(), 0.05 * body.height());
        return;
    }
    TableMetrics metrics;
    metrics.width = body.width();
    metrics.height = body.height();
    metrics.rows = rows();
    const QFontMetricsF fm(font());
    for (const CLoadMonWayInfo &way : m_ways)
        metrics.nameWidths << fm.horizontalAdvance(way.name);
    TablePlaces p;
    if (!tablePlaces(metrics, p))
        return;
    if (CControlData *summary = findItem(uniqueId(FI_LoadSummary)))
        summary->setRect(QRectF(p.summaryLed, summary->rectangle().size()));
    for (int k = 0; k < metrics.rows.size(); ++k) {
        if (k < m_rowCaptions.size())
            m_rowCaptions.at(k)->setPos(p.captions.at(k));
        for (int w = 0; w < m_ways.size(); ++w) {
            if (metrics.rows.at(k) == LMR_Error && w < m_wayHeadings.size())
                m_wayHeadings.at(w)->setPos(p.headings.at(w));
            CControlData *item = findItem(uniqueId(rowFunction(metrics.rows.at(k), w)));
            if (!item)
                continue;
            const QRectF cell = p.cells.at(k).at(w);
            const QRectF now = item->rectangle();
            item->setRect(QRectF(cell.x(), cell.y(), cell.width() < 0 ? now.width() : cell.width(), now.height()));
        }
    }
    for (int i = 0; i < p.lines.size() && i < m_lines.size(); ++i)
        m_lines.at(i)->setLine(0, p.lines.at(i), body.width(), p.lines.at(i));
}

QVariant CChannelDetailsPageLoadMon::siblingValue(const CDevicePropertyKey &key, const QString &name) const
{
    Controller::AController *controller = installedController();
    DataModel::CDevicePropertyRecord record(kValueMember);
    record.setKey(CDevicePropertyKey(key.deviceId(), key.channelNumber(), name, key.recordNumber()));
    if (!controller || !controller->getRecord(&record) || !record.isValid(kValueMember))
        return QVariant();
    return record.value();
}

void CChannelDetailsPageLoadMon::showPercent(CControlData *display, const QVariant &value, const QVariant &calibration)
{
    if (!display || !value.isValid() || !calibration.isValid())
        return;
    display->setRemoteValue(percentShown(value.toDouble(), calibration.toDouble()), QVariant(), false);
}

void CChannelDetailsPageLoadMon::onDevicePropertyChanged(QString id, qulonglong changes)
{
    AChannelDetailsPage::onDevicePropertyChanged(id, changes);
    const quint64 wanted = changes & (kValueMember | kFlagsMember);
    if (!wanted || !m_content)
        return;
    Controller::AController *controller = installedController();
    DataModel::CDevicePropertyRecord record(wanted);
    record.setUniqueId(QVariant(id));
    if (!controller || !controller->getRecord(&record) || record.validMembers() == 0)
        return;
    const QString name = record.propertyName();
    LoadMonRow kind;
    if (name == propertiesForMonitoring(LMR_Deviation))
        kind = LMR_Deviation;
    else if (name == propertiesForMonitoring(LMR_LastError))
        kind = LMR_LastError;
    else if (name == propertiesForMonitoring(LMR_Calibration))
        kind = LMR_Calibration;
    else
        return;
    const int offset = record.channelNumber() - info()->channelNumber();
    int way = -1;
    for (int w = 0; w < m_ways.size(); ++w) {
        if (m_ways.at(w).channelOffset == offset && m_ways.at(w).wayRecord == record.recordNumber()) {
            way = w;
            break;
        }
    }
    if (way < 0)
        return;
    const CDevicePropertyKey key(id);
    const bool value = record.isValid(kValueMember);
    const bool flags = record.isValid(kFlagsMember);
    quint8 &state = m_wayStates[way];
    if (kind != LMR_Calibration) {
        CControlData *display = findItem(uniqueId(rowFunction(kind, way)));
        if (!display)
            return;
        const quint8 bit = kind == LMR_Deviation ? WS_Deviation : WS_LastError;
        if (value)
            showPercent(display, record.value(), siblingValue(key, propertiesForMonitoring(LMR_Calibration)));
        if (flags) {
            state = record.isLoaded() ? quint8(state | bit) : quint8(state & ~bit);
            setWaiting(display, (state & (bit | WS_Calibration)) != (bit | WS_Calibration));
        }
        return;
    }
    if (flags)
        state = record.isLoaded() ? quint8(state | WS_Calibration) : quint8(state & ~WS_Calibration);
    for (LoadMonRow row : { LMR_Deviation, LMR_LastError }) {
        CControlData *display = findItem(uniqueId(rowFunction(row, way)));
        if (!display)
            continue;
        if (value)
            showPercent(display, siblingValue(key, propertiesForMonitoring(row)), record.value());
        if (flags) {
            const quint8 mask = row == LMR_Deviation ? quint8(WS_Calibration | WS_Deviation)
                                                     : quint8(WS_Calibration | WS_LastError);
            setWaiting(display, (state & mask) != mask);
        }
    }
}

void CChannelDetailsPageLoadMon::onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers,
                                               QVariant extra)
{
    AChannelDetailsPage::onDataChanged(type, id, changedMembers, extra);
    if (int(type) != 2 || !(changedMembers & DataModel::CDeviceChannelRecord::M_SpeakerSetup) || !m_content)
        return;
    quorvel::CoreLib::DataTypes::CDeviceChannelKey changed;
    changed.fromString(id.toString(), quorvel::CoreLib::DataTypes::KeyType::DeviceChannel);
    const quorvel::CoreLib::DataTypes::CKey own = info()->targetKey();
    if (changed.deviceId() != own.deviceId() || changed.channelNumber() != own.channelNumber())
        return;
    Controller::AController *controller = installedController();
    auto *channel = dynamic_cast<CChannelDetailsViewDefinition *>(info());
    CChannelDetailsViewDefinition fresh;
    if (!controller || !controller->deviceManager() || !channel
        || !controller->deviceManager()->channelDetailsViewDefinition(pageInfo().targetKey(), fresh))
        return;
    *channel = fresh;
    recreateItems();
    layoutContent();
}

void CChannelDetailsPageLoadMon::clear()
{
    auto *layout = pageBody() ? dynamic_cast<QGraphicsLinearLayout *>(pageBody()->layout()) : nullptr;
    if (!layout || !m_mainBar || !m_content)
        return;
    layout->removeItem(m_mainBar);
    layout->removeItem(m_content);
    pageParts::releaseLayoutEntries(m_mainBar);
    pageParts::deleteItemsUnder(*this, { m_mainBar, m_content });
    m_rowCaptions.clear();
    m_wayHeadings.clear();
    m_lines.clear();
    m_ways.clear();
    m_wayStates.clear();
    // The device bar stays; the body gets a new layout from createItems.
    if (deviceBar())
        layout->removeItem(deviceBar());
    delete m_mainBar;
    delete m_content;
    m_mainBar = nullptr;
    m_content = nullptr;
    for (int function = FI_LoadMonitoring; function <= FI_LoadCellLast; ++function)
        storeUniqueId(function, 0);
    pageBody()->setLayout(nullptr);
}

void CChannelDetailsPageLoadMon::recreateItems()
{
    if (!pageBody() || !dynamic_cast<QGraphicsLinearLayout *>(pageBody()->layout()))
        return;
    clear();
    createItems();
    pageParts::monitorItemsUnder(*this, { m_mainBar, m_content });
}

} // namespace P7742::GUI::DetailsViews
