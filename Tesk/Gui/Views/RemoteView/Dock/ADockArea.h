#pragma once

// ADockArea: the content of one remote-view dock, a tab widget of two dock elements framed by
// two lines, that receives the GUI facade's data notifications. The concrete areas decide
// which notifications and which selection reach their elements.

#include "DataType.h"

#include <QList>
#include <QVariant>
#include <QWidget>

class QTabWidget;
class QVBoxLayout;

namespace P7742::GUI::Views::RemoteView::Dock {

class ADockArea : public QWidget
{
    Q_OBJECT

public:
    // Builds the layout (margins 2) with the tab widget and connects the facade's dataAdded,
    // dataChanged and dataRemoved to the slots below, when the application has a facade.
    explicit ADockArea(QWidget *parent = nullptr);

    // The page of tab index; null out of range.
    QWidget *tabWidgetAt(int index) const;
    // The pages of all tabs, in tab order.
    QList<QWidget *> tabWidgets() const;
    QTabWidget *tabWidget() const { return m_tabWidget; }

public slots:
    virtual void onDataAdded(P7742::DataType dataType, const QVariant &id, QVariant v) = 0;
    virtual void onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, QVariant v) = 0;
    virtual void onDataRemoved(P7742::DataType dataType, const QVariant &id, QVariant v) = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Adds the two pages with the tab widget's updates off.
    void addTabs(QWidget *first, const QString &firstText, QWidget *second, const QString &secondText);
    // Sets the two tabs' texts and tool tips when the tab widget has more than one tab.
    void setTabTexts(const QString texts[4]);

    QVBoxLayout *m_layout = nullptr; // child
    QTabWidget *m_tabWidget = nullptr; // child
};

// A scroll area for a dock element: no frame, Mid background, resizable, element as widget.
QWidget *makeDockScrollArea(QWidget *element);

} // namespace P7742::GUI::Views::RemoteView::Dock
