#pragma once
// The content of the Diagnostics pages: a two-column grid of error LEDs with their captions
// and lines, the display of the last error's text under its label, and, on channel pages of
// multi-way loudspeakers, the way names under the columns.

#include <QGraphicsWidget>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QVector>

#include <functional>

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace quorvel::Gui::Graphics::Items {
class CGraphicsLed;
}

namespace P7742::GUI::DetailsViews {

class ADetailsPage;
class CDetailsControlBar;

class CDiagnosticsContentWidget : public QGraphicsWidget
{
public:
    // The places of a grid of n LEDs in a widget W x H.
    struct GridPlaces
    {
        QVector<QPointF> leds, captions;
        QVector<QLineF> lines;
        QPointF wayNames[4];
        QPointF errorLabel;
        QLineF headerLines[2];
        int displayWidth = 0;
        int displayY = 0;
        qreal displayXBase = 0; // the display's x is int(int(label width) + displayXBase)
    };
    static GridPlaces gridPlaces(qreal width, qreal height, int ledCount);
    // The table's entries in the grid's order (by Function id), the error-text entry left out.
    static QList<QPair<QString, int>> gridEntries(const QHash<QString, int> &table);

    CDiagnosticsContentWidget(ADetailsPage *page, QGraphicsItem *parent = nullptr, Qt::WindowFlags flags = {});

    // The build every Diagnostics page shares, once per page (a later call finds the bar and
    // stops): the bar and the page's content widget in the page body, filled by the page's
    // steps, then the bar above the content above the page's bottom bar.
    template<class Content>
    static void buildPage(ADetailsPage *page, CDetailsControlBar *&bar, Content *&content, QGraphicsWidget *bottomBar,
                          const std::function<void()> &fill)
    {
        if (bar || !page)
            return;
        bar = newBar(page);
        content = new Content(page, pageBodyOf(page));
        fill();
        layOutPage(page, bar, content, bottomBar);
    }
    // The step the pages' content shares: the grid from the page's error table.
    static void fillPage(CDiagnosticsContentWidget *content, const QHash<QString, int> &table)
    {
        if (content)
            content->createContentItems(table);
    }
    // The step the pages' layout shares: the content's grid, when there is one.
    static void layoutPage(CDiagnosticsContentWidget *content)
    {
        if (content)
            content->layoutContentItems();
    }

    void createContentItems(const QHash<QString, int> &table);
    void layoutContentItems();

    const QList<quorvel::Gui::Graphics::Items::CGraphicsLed *> &leds() const { return m_leds; }
    const QList<QGraphicsSimpleTextItem *> &captions() const { return m_captions; }
    const QList<QGraphicsSimpleTextItem *> &wayNames() const { return m_wayNames; }
    const QList<QGraphicsLineItem *> &lines() const { return m_lines; }
    QGraphicsItem *errorDisplay() const { return m_errorDisplay; }

private:
    static CDetailsControlBar *newBar(ADetailsPage *page);
    static QGraphicsWidget *pageBodyOf(ADetailsPage *page);
    static void layOutPage(ADetailsPage *page, QGraphicsWidget *bar, QGraphicsWidget *content, QGraphicsWidget *bottomBar);
    QGraphicsSimpleTextItem *text(const QString &text);
    QGraphicsLineItem *line();

    ADetailsPage *m_page;
    QGraphicsItem *m_errorDisplay = nullptr;
    QList<quorvel::Gui::Graphics::Items::CGraphicsLed *> m_leds;
    QList<QGraphicsSimpleTextItem *> m_captions;
    QList<QGraphicsSimpleTextItem *> m_wayNames;
    QList<QGraphicsLineItem *> m_lines;
};

} // namespace P7742::GUI::DetailsViews
