#pragma once
// The mains current limiter tab of the models that have one: a heading, the on/off switch
// and the limit in percent between two lines.

#include "Gui/DetailsViews/CDeviceDetailsPageMCL.h"

class QGraphicsLineItem;

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageMCLLx : public CDeviceDetailsPageMCL
{
    Q_OBJECT

public:
    CDeviceDetailsPageMCLLx(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    QGraphicsLineItem *lineTop() const { return m_lineTop; }
    QGraphicsLineItem *lineBottom() const { return m_lineBottom; }

    void layoutContent() override;

protected:
    void createContent() override;

private:
    QGraphicsLineItem *m_lineTop = nullptr;
    QGraphicsLineItem *m_lineBottom = nullptr;
};

} // namespace P7742::GUI::DetailsViews
