#include "Gui/DetailsViews/CDeviceDetailsPageInfo.h"

#include "Gui/DetailsViews/CDetailsControlBar.h"

#include <QGraphicsLineItem>
#include <QGraphicsLinearLayout>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace P7742::GUI::DetailsViews {

namespace infoPageInternal {
// The rows in order: function, property, label.
struct InfoRow
{
    int function;
    const char *property;
    const char *label;
};
constexpr InfoRow kInfoRows[] = {
    { 8, "Fixed_HardwareVariant", QT_TRANSLATE_NOOP("CDeviceDetailsPageInfo", "Hardware version") },
    { 9, "Fixed_FirmwareVersion", QT_TRANSLATE_NOOP("CDeviceDetailsPageInfo", "Firmware version") },
    { 11, "Fixed_SerNr", QT_TRANSLATE_NOOP("CDeviceDetailsPageInfo", "Serial number") },
    { 12, "Fixed_MACAddr", QT_TRANSLATE_NOOP("CDeviceDetailsPageInfo", "MAC address") },
    { 13, "Status_IpAddr", QT_TRANSLATE_NOOP("CDeviceDetailsPageInfo", "IP address") },
    { 14, "Status_IpMask", QT_TRANSLATE_NOOP("CDeviceDetailsPageInfo", "IP mask") },
};
constexpr int kInfoRowCount = int(sizeof(kInfoRows) / sizeof(kInfoRows[0]));
} // namespace infoPageInternal

CDeviceDetailsPageInfo::CDeviceDetailsPageInfo(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                               const CPageInfo &pageInfo)
    : ADeviceDetailsPage(parent, definition, pageInfo)
    , m_labels(infoPageInternal::kInfoRowCount, nullptr)
{
    createItems();
}

QList<QGraphicsSimpleTextItem *> CDeviceDetailsPageInfo::labels() const
{
    QList<QGraphicsSimpleTextItem *> made;
    for (QGraphicsSimpleTextItem *label : m_labels) {
        if (label)
            made << label;
    }
    return made;
}

void CDeviceDetailsPageInfo::createItems()
{
    using namespace infoPageInternal;
    if (m_topBar)
        return;
    QGraphicsWidget *root = mainWidget();
    root->setLayout(nullptr); // the base's layout goes; its body and bar come into this one
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    m_topBar = new CDetailsControlBar(root);
    layout->addItem(m_topBar);
    layout->setStretchFactor(m_topBar, 1);
    m_rowCount = 0;
    for (int row = 0; row < kInfoRowCount; ++row) {
        QGraphicsItem *created = createItem(quorvel::Gui::RCT_Display, QString::fromLatin1(kInfoRows[row].property),
                                            kInfoRows[row].function, pageBody(), RU_ItemRange, 0, 0);
        CControlData *item = created ? CControlData::topLevelControl(created) : nullptr;
        if (!item)
            continue;
        m_labels[row] = createNoticeText(tr(kInfoRows[row].label), pageBody());
        item->setLabel(QString(), Qt::AlignBottom);
        ++m_rowCount;
    }
    const QPen pen(palette().color(palette().currentColorGroup(), QPalette::Button));
    while (m_lines.size() < m_rowCount + 1) {
        auto *line = new QGraphicsLineItem(pageBody());
        line->setPen(pen);
        m_lines << line;
    }
    layout->addItem(pageBody());
    layout->setStretchFactor(pageBody(), 10);
    layout->addItem(m_channelBar);
    layout->setStretchFactor(m_channelBar, 1);
    layout->setSpacing(1);
    root->setLayout(layout);
    layoutContent();
}

void CDeviceDetailsPageInfo::layoutContent()
{
    if (!pageBody())
        return;
    const qreal w = pageBody()->geometry().width();
    const qreal h = pageBody()->geometry().height();
    if (w <= 0 || h <= 0)
        return;
    const qreal r = 0.125 * h;
    const qreal x0 = 0.02 * w;
    const qreal first = 0.121 * h;
    for (int k = 0; k < m_lines.size(); ++k)
        m_lines.at(k)->setLine(x0, first + k * r, w - x0, first + k * r);
    const QList<QGraphicsSimpleTextItem *> made = labels();
    for (int k = 0; k < made.size(); ++k)
        made.at(k)->setPos(w / 6 + x0, first + 0.05 * h + k * r);
    const int x = int(2.5 * (w / 6));
    int k = 0;
    for (int function = 8; function <= 14; ++function) {
        CControlData *item = control(function);
        if (!item)
            continue;
        item->setRect(QRectF(x, int(first + 0.042 * h + k * r), x, 0));
        ++k;
    }
}

} // namespace P7742::GUI::DetailsViews
