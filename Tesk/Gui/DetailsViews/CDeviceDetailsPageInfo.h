#pragma once
// The Info tab of a device window: the device's versions, serial number and network
// addresses as rows of label and value between separator lines; a row only where the
// device has the property. Built complete in the constructor.

#include "Gui/DetailsViews/ADeviceDetailsPage.h"

#include <QGraphicsWidget>

#include <QList>
#include <QVector>

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace P7742::GUI::DetailsViews {

class CDetailsControlBar;

class CDeviceDetailsPageInfo : public ADeviceDetailsPage
{
    Q_OBJECT

public:
    CDeviceDetailsPageInfo(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    CDetailsControlBar *topBar() const { return m_topBar; }
    int rowCount() const { return m_rowCount; }
    const QList<QGraphicsLineItem *> &lines() const { return m_lines; }
    // The labels of the rows made, in row order.
    QList<QGraphicsSimpleTextItem *> labels() const;
    CControlData *control(int function) const { return findItem(uniqueId(function)); }

    void layoutContent() override;

protected:
    void createItems() override;

private:
    CDetailsControlBar *m_topBar = nullptr;
    int m_rowCount = 0;
    QList<QGraphicsLineItem *> m_lines;
    QVector<QGraphicsSimpleTextItem *> m_labels;
};

} // namespace P7742::GUI::DetailsViews
