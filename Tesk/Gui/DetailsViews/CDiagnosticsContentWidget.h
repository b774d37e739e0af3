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

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace quorvel::Gui::Graphics::Items {
class CGraphicsLed;
}

namespace P7742::GUI::DetailsViews {

class ADetailsPage;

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

    void createContentItems(const QHash<QString, int> &table);
    void layoutContentItems();

    const QList<quorvel::Gui::Graphics::Items::CGraphicsLed *> &leds() const { return m_leds; }
    const QList<QGraphicsSimpleTextItem *> &captions() const { return m_captions; }
    const QList<QGraphicsSimpleTextItem *> &wayNames() const { return m_wayNames; }
    const QList<QGraphicsLineItem *> &lines() const { return m_lines; }
    QGraphicsItem *errorDisplay() const { return m_errorDisplay; }

private:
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
