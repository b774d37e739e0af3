#pragma once
// The base of every details page: a read-only remote-item view whose items are built in code,
// each bound to one property of the page's device or channel. It keeps the items' unique ids
// in a table of page-local slots, puts the items' properties into the controller's
// monitoring while the page is monitored (through its own ledger, so it never gives back a
// reference another holder took) and turns data-change notices into value, state and unit
// updates of its items.

#include "DataType.h"
#include "Gui/Views/CMonitoringLedger.h"
#include "Gui/Views/RemoteView/CRemoteItemView.h"
#include "Types/DetailsViews/CPageInfo.h"
#include "dataTypes/AUnit.h"

#include <QVariant>
#include <QVector>

#include <memory>

class QGraphicsItem;
class QGraphicsSimpleTextItem;
class QGraphicsWidget;

namespace P7742::GUI {
class ADetailsViewDefinition;
}

namespace P7742::GUI::DetailsViews {

class ADetailsPage : public Views::RemoteView::CRemoteItemView
{
    Q_OBJECT

public:
    using UnitDelay = quorvel::CoreLib::DataTypes::UnitDelay;
    using UnitLength = quorvel::CoreLib::DataTypes::UnitLength;
    using UnitTemperature = quorvel::CoreLib::DataTypes::UnitTemperature;

    // How createItem takes the property's range.
    enum RangeUsage : int { RU_ItemRange = 0, RU_PropertyRange = 1 };

    ADetailsPage(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo);
    ~ADetailsPage() override;

    ADetailsViewDefinition *definition() const { return m_definition; }
    const CPageInfo &pageInfo() const { return m_pageInfo; }
    int pageId() const { return m_pageInfo.pageId(); }
    bool isMonitoring() const { return m_monitoring; }
    QGraphicsWidget *pageBody() const { return m_pageBody; }

    // The unique id in the slot; 0 for an empty slot or one outside the table.
    quint64 uniqueId(int index) const;
    int slotCount() const { return m_uniqueIds.size(); }

    // An item of the type bound to the named property of the page's device (record number
    // recordNumber, channel = the definition's channel + channelOffset for channel
    // properties), its id in slot index; null when none was made. A slot outside the table
    // is refused before anything is taken.
    QGraphicsItem *createItem(RemoteControlType type, const QString &propertyName, int index,
                              QGraphicsItem *parent, RangeUsage usage, quint16 recordNumber,
                              quint8 channelOffset);
    // An unbound placeholder of the type in slot index; null for no item of the type or a
    // slot outside the table.
    QGraphicsItem *createDummyItem(RemoteControlType type, int index, QGraphicsItem *parent);

    // Puts the item's properties into (add) or takes them out of the monitoring; the number
    // of properties handled.
    int monitorItem(CControlData *item, bool add);

    void fillItem(CControlData **item, const CRemoteControlRecord *record) override;

    virtual bool isDummyItemWithStateIcons(int index) const;
    virtual void layoutContent();
    virtual void setDelayUnit(UnitDelay unit);
    virtual void setLengthUnit(UnitLength unit);
    virtual void setTemperatureUnit(UnitTemperature unit);

public Q_SLOTS:
    virtual void monitorItems(bool add, int *processed = nullptr);
    // Entry of every data-change notice of the page's window.
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    virtual void onDeviceChanged(QVariant id, qulonglong changes);
    virtual void onDevicePropertyChanged(QString id, qulonglong changes);

protected Q_SLOTS:
    void setDifferentValues(qulonglong id, bool differentValues);
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;
    virtual void onRemoteItemFunctionKeyChanged(CControlData *item, const QString &key);

protected:
    // The subclass gives the slot table its size (emptying it).
    void setSlotCount(int count);
    void setPageBody(QGraphicsWidget *body) { m_pageBody = body; }
    // Files an item the subclass made itself under the slot; ignored outside the table.
    void storeUniqueId(int index, quint64 id)
    {
        if (index >= 0 && index < m_uniqueIds.size())
            m_uniqueIds[index] = id;
    }
    void resizeEvent(QResizeEvent *event) override;
    // The frame of the not-available pages: bar (stretch 1) above content (stretch 10), 1
    // pixel apart, laid out in the area; the notice line in the page's text colour.
    // A new page body in the view's root widget above the bar (stretch 10 to 1, drawn above
    // the bar), flush with it when asked.
    void layOutBodyAboveBar(QGraphicsWidget *bar, bool flush);
    static void layOutBarAndContent(QGraphicsWidget *area, QGraphicsWidget *bar, QGraphicsWidget *content);
    // The frame of the pages with a bar above and below: top bar (stretch 1), content
    // (stretch 10) and bottom bar (stretch 1), without margins, in the view's root widget.
    void layOutBetweenBars(QGraphicsWidget *top, QGraphicsWidget *content, QGraphicsWidget *bottom);
    QGraphicsSimpleTextItem *createNoticeText(const QString &text, QGraphicsItem *parent) const;

private:
    bool slotInRange(int index, const char *function) const;
    // The page device's time-out state; false when its record cannot be read.
    bool deviceInTimeout() const;
    void monitorAll(bool add, int *processed);

    ADetailsViewDefinition *m_definition = nullptr;
    CPageInfo m_pageInfo;
    QGraphicsWidget *m_pageBody = nullptr;
    bool m_monitoring = false;
    QVector<quint64> m_uniqueIds;
    std::unique_ptr<Views::CMonitoringLedger> m_ledger;
};

} // namespace P7742::GUI::DetailsViews
