#pragma once
// The General tab of the two-input models: the temperature column, then the input mode and
// the digital input's lock and status to the right of the divider.

#include "Gui/DetailsViews/CDeviceDetailsPageGeneral.h"

class QGraphicsLineItem;

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageGeneralKelo : public CDeviceDetailsPageGeneral
{
    Q_OBJECT

public:
    CDeviceDetailsPageGeneralKelo(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    QGraphicsSimpleTextItem *inputModeLabel() const { return m_inputModeLabel; }
    QGraphicsSimpleTextItem *digitalInputLabel() const { return m_digitalInputLabel; }
    QGraphicsLineItem *sectionLine() const { return m_sectionLine; }
    QGraphicsWidget *digitalInputBox() const { return m_digitalInputBox; }

    void layoutContent() override;

protected:
    void createContent() override;
    void createInputModeSection();

private:
    QGraphicsSimpleTextItem *m_inputModeLabel = nullptr;
    QGraphicsSimpleTextItem *m_digitalInputLabel = nullptr;
    QGraphicsSimpleTextItem *m_inputLockLabel = nullptr;
    QGraphicsSimpleTextItem *m_statusLabel = nullptr;
    QGraphicsLineItem *m_sectionLine = nullptr;
    QGraphicsWidget *m_digitalInputBox = nullptr;
    QGraphicsLineItem *m_boxLineTop = nullptr;
    QGraphicsLineItem *m_boxLineBottom = nullptr;
};

} // namespace P7742::GUI::DetailsViews
