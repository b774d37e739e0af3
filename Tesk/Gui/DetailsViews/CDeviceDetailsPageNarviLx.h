#pragma once
// The audio-network tab of the four-channel family: per input pair the connected network
// unit and its connector, per digital input its stream, receive label and two data lamps.
// The names come from other parties on the network; their tool tips show them as plain text.

#include "Gui/DetailsViews/CDeviceDetailsPageNarvi.h"

#include <QHash>

class QGraphicsLineItem;

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageNarviLx : public CDeviceDetailsPageNarvi
{
    Q_OBJECT

public:
    CDeviceDetailsPageNarviLx(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    // The display whose tool tip a change of the property and record sets; -1 for none.
    static int toolTipFunctionFor(const QString &propertyName, int record);

    QGraphicsSimpleTextItem *headerD1D2() const { return m_headerD1D2; }
    QGraphicsSimpleTextItem *headerD3D4() const { return m_headerD3D4; }
    QGraphicsSimpleTextItem *caption(int function) const { return m_captions.value(function); }
    QGraphicsLineItem *separator() const { return m_separator; }

    void layoutContent() override;

public Q_SLOTS:
    void onDevicePropertyChanged(QString id, qulonglong changes) override;

protected:
    void createContent() override;

private:
    QGraphicsSimpleTextItem *m_headerD1D2 = nullptr;
    QGraphicsSimpleTextItem *m_headerD3D4 = nullptr;
    QHash<int, QGraphicsSimpleTextItem *> m_captions;
    QGraphicsLineItem *m_separator = nullptr;
};

} // namespace P7742::GUI::DetailsViews
