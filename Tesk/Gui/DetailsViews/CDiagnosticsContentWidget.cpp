// The Diagnostics grid: its items from the page's error table and their places.
#include "Gui/DetailsViews/CDiagnosticsContentWidget.h"

#include "CControlFunctionInfo.h"
#include "CSpeakerSetupInfo.h"
#include "Controller/AController.h"
#include "Controller/CRemoteManager.h"
#include "Graphics/Items/graphicsDisplay.h"
#include "Graphics/Items/graphicsLed.h"
#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DetailsPageParts.h"
#include "Types/DetailsViews/ADetailsViewDefinition.h"
#include "Types/DetailsViews/CChannelDetailsViewDefinition.h"

#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include <algorithm>

namespace P7742::GUI::DetailsViews {

namespace diagnosticsInternal {
using Led = quorvel::Gui::Graphics::Items::CGraphicsLed;
using Display = quorvel::Gui::Graphics::Items::CGraphicsDisplay;

bool isErrorText(const QString &name)
{
    return name.contains(QLatin1String("ErrorText"));
}
} // namespace diagnosticsInternal

using namespace diagnosticsInternal;

CDiagnosticsContentWidget::GridPlaces CDiagnosticsContentWidget::gridPlaces(qreal W, qreal H, int n)
{
    GridPlaces p;
    const qreal m = 0.02 * W;
    const qreal L = 0.5 * W - 1.5 * m;
    const qreal x0 = m;
    const qreal x1 = 0.5 * W + 0.5 * m;
    for (int i = 0; i < n; ++i) {
        const int r = i / 2;
        const qreal x = i % 2 == 0 ? x0 : x1;
        const qreal top = r * H * 0.125 + 0.1875 * H;
        const qreal bottom = top + H / 7.5;
        const qreal y = top + 0.4 * H / 7.5;
        p.leds << QPointF(x + 10, y);
        p.captions << QPointF(x + 50, y);
        p.lines << QLineF(x, bottom, x + L, bottom);
    }
    const qreal column0 = int(n * 0.5 + 0.5) * H * 0.125 + 0.1875 * H + 0.2 * H / 7.5;
    const qreal column1 = (n / 2) * H * 0.125 + 0.1875 * H + 0.2 * H / 7.5;
    p.wayNames[0] = QPointF(x0 + 3, column0);
    p.wayNames[2] = QPointF(x0 + 23, column0);
    p.wayNames[1] = QPointF(x1 + 3, column1);
    p.wayNames[3] = QPointF(x1 + 23, column1);
    const qreal e = 0.1875 * H;
    p.errorLabel = QPointF(m + 10, e / 2.2);
    p.displayXBase = m + 50;
    p.displayY = int(0.42 * e);
    p.displayWidth = int(0.35 * W);
    p.headerLines[0] = QLineF(x0, e, x0 + L, e);
    p.headerLines[1] = QLineF(x1, e, x1 + L, e);
    return p;
}

QList<QPair<QString, int>> CDiagnosticsContentWidget::gridEntries(const QHash<QString, int> &table)
{
    QList<QPair<QString, int>> entries;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (!isErrorText(it.key()))
            entries << qMakePair(it.key(), it.value());
    }
    std::sort(entries.begin(), entries.end(),
              [](const QPair<QString, int> &a, const QPair<QString, int> &b) { return a.second < b.second; });
    return entries;
}

CDiagnosticsContentWidget::CDiagnosticsContentWidget(ADetailsPage *page, QGraphicsItem *parent, Qt::WindowFlags flags)
    : QGraphicsWidget(parent, flags)
    , m_page(page)
{
}

CDetailsControlBar *CDiagnosticsContentWidget::newBar(ADetailsPage *page)
{
    return new CDetailsControlBar(page->pageBody());
}

QGraphicsWidget *CDiagnosticsContentWidget::pageBodyOf(ADetailsPage *page)
{
    return page->pageBody();
}

void CDiagnosticsContentWidget::layOutPage(ADetailsPage *page, QGraphicsWidget *bar, QGraphicsWidget *content,
                                           QGraphicsWidget *bottomBar)
{
    pageParts::layOutFrame(page->pageBody(), bar, content, bottomBar);
}

QGraphicsSimpleTextItem *CDiagnosticsContentWidget::text(const QString &text)
{
    auto *item = new QGraphicsSimpleTextItem(text, this);
    const QPalette &pal = m_page->palette();
    item->setBrush(pal.brush(pal.currentColorGroup(), QPalette::Text));
    return item;
}

QGraphicsLineItem *CDiagnosticsContentWidget::line()
{
    auto *item = new QGraphicsLineItem(0, 0, 0, 0, this);
    const QPalette &pal = m_page->palette();
    item->setPen(QPen(pal.color(pal.currentColorGroup(), QPalette::Button), 1));
    return item;
}

void CDiagnosticsContentWidget::createContentItems(const QHash<QString, int> &table)
{
    if (!m_page)
        return;
    m_leds.clear();
    m_captions.clear();
    m_wayNames.clear();
    m_lines.clear();
    Controller::AController *controller = Views::RemoteView::CRemoteItemView::installedController();
    for (const auto &entry : gridEntries(table)) {
        quorvel::RemLib::RemoteDriver::CControlFunctionInfo info;
        if (controller && controller->remoteManager())
            controller->remoteManager()->controlFunctionInfo(quorvel::Gui::RCT_Led, entry.first, info);
        auto *led = dynamic_cast<Led *>(m_page->createItem(quorvel::Gui::RCT_Led, entry.first, entry.second, this,
                                                           ADetailsPage::RU_ItemRange, 0, 0));
        if (!led)
            continue;
        // A fixed LED size, for the item and for a layout.
        led->quorvel::Gui::Graphics::Items::CControlData::setMinimumSize(QSizeF(19, 19));
        led->quorvel::Gui::Graphics::Items::CControlData::setMaximumSize(QSizeF(19, 19));
        led->QGraphicsLayoutItem::setMinimumSize(QSizeF(19, 19));
        led->QGraphicsLayoutItem::setMaximumSize(QSizeF(19, 19));
        led->setWayNamesVisible(false);
        led->setLabel(QString(), Qt::AlignBottom);
        m_leds << led;
        m_captions << text(info.m_description);
        m_lines << line();
    }

    m_errorDisplay = nullptr;
    for (const char *name : { "Error_ErrorText", "ChErr_ErrorText" }) {
        const QString property = QString::fromLatin1(name);
        if (!table.contains(property))
            continue;
        m_errorDisplay = m_page->createItem(quorvel::Gui::RCT_Display, property, table.value(property), this,
                                            ADetailsPage::RU_ItemRange, 0, 0);
        if (auto *display = dynamic_cast<Display *>(m_errorDisplay)) {
            display->setLabel(QString(), Qt::AlignBottom);
            display->setWayNamesVisible(true);
        }
        break;
    }
    m_captions << text(QGraphicsWidget::tr("Description of last error:"));
    m_lines << line() << line();

    const auto *channel = dynamic_cast<const CChannelDetailsViewDefinition *>(m_page->definition());
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    if (channel && channel->speakerWayCount() > 1 && controller && controller->speakerSetupInfo(channel->speakerId(), setup)) {
        for (int way : { 0, 0, 1, 1 })
            m_wayNames << text(setup.wayNameShort(way));
    }
}

void CDiagnosticsContentWidget::layoutContentItems()
{
    if (!m_page || m_leds.isEmpty())
        return;
    const int n = m_leds.size();
    const GridPlaces p = gridPlaces(geometry().width(), geometry().height(), n);
    for (int i = 0; i < n; ++i) {
        m_leds.at(i)->setPos(p.leds.at(i));
        if (i < m_captions.size())
            m_captions.at(i)->setPos(p.captions.at(i));
        if (i < m_lines.size())
            m_lines.at(i)->setLine(p.lines.at(i));
    }
    for (int i = 0; i < m_wayNames.size() && i < 4; ++i)
        m_wayNames.at(i)->setPos(p.wayNames[i]);
    if (n < m_captions.size()) {
        QGraphicsSimpleTextItem *label = m_captions.at(n);
        label->setPos(p.errorLabel);
        if (m_errorDisplay) {
            const QPointF at(int(int(label->boundingRect().width()) + p.displayXBase), p.displayY);
            m_errorDisplay->setPos(at);
            if (auto *display = dynamic_cast<Display *>(m_errorDisplay)) {
                display->setRect(QRectF(at, QSizeF(p.displayWidth, display->rectangle().height())));
                display->setRect(QRectF(at, QSizeF(p.displayWidth, 24)));
            }
        }
    }
    for (int i = 0; i < 2 && n + i < m_lines.size(); ++i)
        m_lines.at(n + i)->setLine(p.headerLines[i]);
}

} // namespace P7742::GUI::DetailsViews
