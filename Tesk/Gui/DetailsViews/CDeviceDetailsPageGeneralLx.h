#pragma once
// The General tab of the four-channel family: the temperature column, then the digital
// inputs' clock selection, lock and sampling rate per input pair, or a note where the model
// has no digital inputs.

#include "Gui/DetailsViews/CDeviceDetailsPageGeneral.h"

#include <QHash>

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageGeneralLx : public CDeviceDetailsPageGeneral
{
    Q_OBJECT

public:
    CDeviceDetailsPageGeneralLx(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    // Which clock selections the input mode enables: D1/D2 in modes 2 and 4, D3/D4 in 3 and 4.
    static void clockSelectionEnabled(int inputMode, bool &d1d2, bool &d3d4);
    // The four-line note replaces the two-line one when the long note would fill more than
    // 60 % of the page area.
    static bool useShortNote(qreal areaWidth, qreal longNoteWidth) { return 0.4 * areaWidth + longNoteWidth > areaWidth; }

    QGraphicsSimpleTextItem *noteLong() const { return m_noteLong; }
    QGraphicsSimpleTextItem *noteShort() const { return m_noteShort; }
    QGraphicsSimpleTextItem *noteTitle() const { return m_noteTitle; }
    QGraphicsSimpleTextItem *rowLabel(int function) const { return m_rowLabels.value(function); }

    void layoutContent() override;

protected:
    void createContent() override;
    virtual void createDigitalInputSection();
    void updateButtons() override;

private:
    QGraphicsItem *createRowItem(RemoteControlType type, const QString &property, int function, quint16 record,
                                 const QString &rowLabel);

    QHash<int, QGraphicsSimpleTextItem *> m_rowLabels;
    QGraphicsSimpleTextItem *m_noteLong = nullptr;
    QGraphicsSimpleTextItem *m_noteShort = nullptr;
    QGraphicsSimpleTextItem *m_noteTitle = nullptr;
    QGraphicsSimpleTextItem *m_headerD1D2 = nullptr;
    QGraphicsSimpleTextItem *m_headerD3D4 = nullptr;
};

} // namespace P7742::GUI::DetailsViews
