#pragma once
// The General page of a channel window: the mute bar (mute, channel error, delay), the filter
// bar with the loudspeaker's filters, and below them the input column, the level column and
// the meter/LED column. The sections are virtual steps so the amplifier family's pages put
// their own input grid and read-outs in the same places.

#include "Gui/DetailsViews/AChannelDetailsPage.h"

#include <QGraphicsWidget>
#include <QList>
#include <QRectF>
#include <QVector>

class QFontMetricsF;
class QGraphicsLinearLayout;

namespace P7742::GUI::DetailsViews {

class AChannelDetailsPageGeneral : public AChannelDetailsPage
{
    Q_OBJECT

public:
    // The area below the bars; it draws the two column dividers.
    class CContentWidget : public QGraphicsWidget
    {
    public:
        using QGraphicsWidget::QGraphicsWidget;
        void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
        // The x of the dividers for an option rectangle w wide: w/4 and w/2.
        static QList<int> dividerXs(int w) { return { w / 4, w / 2 }; }
    };

    // What the content layout needs of the items it places.
    struct ContentMetrics
    {
        qreal width = 0;
        qreal height = 0;
        qreal levelTextWidth = 0;  // " -57.50 " in the page's font
        qreal inputHeight = 0;     // the input list keeps its height
        bool levelIsFader = true;
        qreal levelMaximumHeight = 0;
        qreal levelMinimumHeight = 0;
    };
    // The rectangles of the content items in content-widget coordinates.
    struct ContentRects
    {
        QRectF input, level, ovl, gr, ovr, wrn, grMeter, temperatureMeter;
    };
    // The content layout's rule; false (rects untouched) for a non-positive width or height.
    static bool contentRects(const ContentMetrics &metrics, ContentRects &rects);
    // One filter of the bar as built: its number (1 to 3), its item type and its label.
    struct FilterEntry
    {
        int filter = 0;
        RemoteControlType type = quorvel::Gui::RCT_Switch;
        QString label;
    };
    // One entry of the filter bar, left to right: a caption, a filter item (a fixed width or
    // 0 for none, its own label cleared or kept, stretch and alignment) or the stretch.
    struct FilterBarStep
    {
        enum Kind { Caption, Item, Stretch } kind = Stretch;
        int filter = 0;
        QString text;
        int width = 0;
        bool clearLabel = false;
        int stretch = 0;
        Qt::Alignment alignment;
    };
    // The bar for the filters in build order. A switch keeps its label; any other item gets
    // its label as a caption before it. Switches, Digitals and Displays are 87 wide with
    // stretch 1, LEDs keep their size without stretch. Then the stretch, then the filter
    // labelled "CPL" (the last such), 150 wide with stretch 1 at the right end.
    static QVector<FilterBarStep> filterBarPlan(const QVector<FilterEntry> &filters);
    // The text whose width sizes the level column.
    static QString levelSampleText() { return QStringLiteral(" -57.50 "); }

    AChannelDetailsPageGeneral(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);
    ~AChannelDetailsPageGeneral() override;

    CDetailsControlBar *muteBar() const { return m_muteBar; }
    CDetailsControlBar *filterBar() const { return m_filterBar; }
    CContentWidget *contentWidget() const { return m_contentWidget; }

    // The unique ids of the scene's items whose parent is the filter bar; empty without one.
    QList<quint64> filterItemIds() const;
    // Replaces the filter bar by a fresh one at layout index 1, its items monitored when the
    // page is.
    void recreateFilterBar();

    void layoutContent() override;
    void setDelayUnit(UnitDelay unit) override;
    void setTemperatureUnit(UnitTemperature unit) override;

public Q_SLOTS:
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers,
                       QVariant extra = QVariant()) override;

protected:
    void createItems() override;
    virtual void createFilterBar();
    virtual void createGainSection();
    virtual void createInputRoutingSection();
    virtual void createMuteBar();
    // The mute bar's layout with its first entries: the "Channel" caption, the mute switch
    // (87 wide) and the "Error" caption.
    QGraphicsLinearLayout *startMuteBar(CDetailsControlBar *bar);
    // The item type of filter n (1 to 3): a Digital for a value, else a Switch.
    virtual RemoteControlType filterItemType(int filter, bool value) const;
    void createLevelSection();
    void createContent();

    // The item in the Function id's slot, null when none was made.
    CControlData *slotItem(int function) const { return findItem(uniqueId(function)); }
    // A text item in the page's text colour (no brush when hidden), for a bar's layout.
    QGraphicsLayoutItem *captionItem(const QString &text, QGraphicsItem *parent, bool visible = true) const;
    // The created item as a layout entry; null when there is none.
    static QGraphicsLayoutItem *layoutEntry(QGraphicsItem *created);
    // Appends the entry to a bar's layout with the stretch factor and, when given, the alignment.
    static void appendToBar(QGraphicsLinearLayout *layout, QGraphicsLayoutItem *entry, int stretch,
                            Qt::Alignment alignment = {});
    // Shows or hides an LED's way names; nothing for another item.
    static void setLedWayNamesVisible(QGraphicsItem *created, bool visible);

private:
    // The label of the temperature meter for the application's temperature unit.
    static QString temperatureLabel();
    void applyMeterSetup(CControlData *meter, double minimum, double maximum);

    CDetailsControlBar *m_muteBar = nullptr;
    CDetailsControlBar *m_filterBar = nullptr;
    CContentWidget *m_contentWidget = nullptr;
};

} // namespace P7742::GUI::DetailsViews
