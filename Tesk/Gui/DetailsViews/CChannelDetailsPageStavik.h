#pragma once
// The Stavik page of a channel window: the cable-matching function's switch and its
// parameters (loudspeaker count, cable length and cross-section with its AWG gauge), the
// cable impedance and the gain-limit LED; a note where the channel's loudspeaker has no
// such function.

#include "Gui/DetailsViews/AChannelDetailsPage.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <optional>

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageStavik : public AChannelDetailsPage
{
    Q_OBJECT

public:
    // The rows of the page, top to bottom.
    enum Row : int { R_SpeakerCount, R_CableLength, R_CrossSection, R_Line, R_Impedance, R_GainLed, R_Count };

    // What the layout needs: the size, which rows' items exist (the line always does) and
    // the heights the items keep.
    struct Metrics
    {
        qreal width = 0;
        qreal height = 0;
        bool present[R_Count] = { true, true, true, true, true, true };
        bool awg = true;
        qreal itemHeight[R_Count] = {};
        qreal awgHeight = 0;
    };
    struct Places
    {
        QRectF items[R_Count]; // the LED's top-left only
        QPointF captions[R_Count];
        QRectF awg;
        QLineF line;
    };
    // The layout rule of the offered form; false for a non-positive width or height.
    static bool places(const Metrics &metrics, Places &places);
    // Whether the note needs its two-line form in a page w wide.
    static bool twoLineNote(qreal w, qreal oneLineWidth) { return 0.1 * w + oneLineWidth > w; }
    // The AWG gauge of a cross-section in mm², truncated toward zero; none for a value that
    // is not finite or not above 0.
    static std::optional<int> calculateCableAWG(double crossSection);

    CChannelDetailsPageStavik(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    bool isStavikSupported() const;
    CDetailsControlBar *mainBar() const { return m_mainBar; }
    QGraphicsWidget *content() const { return m_content; }
    CControlData *awgDisplay() const { return m_awgDisplay; }
    QGraphicsSimpleTextItem *caption(Row row) const { return m_captions[row]; }
    QGraphicsSimpleTextItem *oneLineNote() const { return m_noteOneLine; }
    QGraphicsSimpleTextItem *twoLineNoteText() const { return m_noteTwoLines; }
    QGraphicsLineItem *separator() const { return m_line; }

    void layoutContent() override;
    void setLengthUnit(UnitLength unit) override;
    void recreateItems();

public Q_SLOTS:
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers,
                       QVariant extra = QVariant()) override;

protected:
    void createItems() override;
    void createMainBar();
    void createContent();

private:
    QGraphicsSimpleTextItem *text(const QString &text);
    CControlData *contentItem(RemoteControlType type, const char *property, int function, RangeUsage usage);
    void clearMembers();

    CDetailsControlBar *m_mainBar = nullptr;
    QGraphicsWidget *m_content = nullptr;
    CControlData *m_items[R_Count] = {};
    CControlData *m_awgDisplay = nullptr;
    QGraphicsLineItem *m_line = nullptr;
    QGraphicsSimpleTextItem *m_captions[R_Count] = {};
    QGraphicsSimpleTextItem *m_noteOneLine = nullptr;
    QGraphicsSimpleTextItem *m_noteTwoLines = nullptr;
};

} // namespace P7742::GUI::DetailsViews
