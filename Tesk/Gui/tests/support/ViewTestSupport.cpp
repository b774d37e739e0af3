#include "ViewTestSupport.h"

using namespace P7742;
using namespace P7742::GUI;

RecordingTabContent::RecordingTabContent(const QString &name, QList<TableId> ids, QWidget *parent)
    : ATabWidgetExternalSelection(parent)
    , name(name)
    , ids(std::move(ids))
{
}

QStringList &RecordingTabContent::log()
{
    static QStringList lines;
    return lines;
}

void RecordingTabContent::select(const QVariantList &items)
{
    selection = items;
    emit selectionChanged(items, currentTableId());
}

void RecordingTabContent::clearSelection(TableId table) const
{
    log() << QStringLiteral("%1 clear %2").arg(name).arg(int(table));
    auto *self = const_cast<RecordingTabContent *>(this);
    self->selection.clear();
    emit self->selectionChanged({}, table);
}

void RecordingTabContent::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode)
{
    log() << name + " online";
}

void RecordingTabContent::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetExternalSelection::onAppOpModeChanged(oldMode, newMode);
    log() << name + " opMode";
}

void RecordingTabContent::onDataAboutToBeRemoved(DataType, const QVariant &, QVariant) { log() << name + " aboutToBeRemoved"; }
void RecordingTabContent::onDataAdded(DataType, const QVariant &, QVariant) { log() << name + " added"; }
void RecordingTabContent::onDataChanged(DataType, const QVariant &, quint64, QVariant) { log() << name + " changed"; }
void RecordingTabContent::onDataRemoved(DataType, const QVariant &, QVariant) { log() << name + " removed"; }

void RecordingTabContent::onViewActiveChanged(bool on)
{
    ATabWidgetExternalSelection::onViewActiveChanged(on);
    log() << QStringLiteral("%1 active %2").arg(name).arg(on);
}

void RecordingTabContent::onViewInUseChanged(bool on)
{
    ATabWidgetExternalSelection::onViewInUseChanged(on);
    log() << QStringLiteral("%1 inUse %2").arg(name).arg(on);
}

// The area passes each notice to its pages in tab order.
template<typename Call> static void toPages(const ForwardingTabArea &area, Call call)
{
    for (Views::ATabWidgetContent *page : area.contents())
        call(page);
}

void ForwardingTabArea::onAppOpModeChanged(ApplicationOperationMode o, ApplicationOperationMode n)
{
    toPages(*this, [&](Views::ATabWidgetContent *p) { p->onAppOpModeChanged(o, n); });
}
void ForwardingTabArea::onAppOnlineModeChanged(ApplicationOnlineOperationMode o, ApplicationOnlineOperationMode n)
{
    toPages(*this, [&](Views::ATabWidgetContent *p) { p->onAppOnlineModeChanged(o, n); });
}
void ForwardingTabArea::onDataAboutToBeRemoved(DataType t, const QVariant &id, QVariant v)
{
    toPages(*this, [&](Views::ATabWidgetContent *p) { p->onDataAboutToBeRemoved(t, id, v); });
}
void ForwardingTabArea::onDataAdded(DataType t, const QVariant &id, QVariant v)
{
    toPages(*this, [&](Views::ATabWidgetContent *p) { p->onDataAdded(t, id, v); });
}
void ForwardingTabArea::onDataChanged(DataType t, const QVariant &id, quint64 c, QVariant v)
{
    toPages(*this, [&](Views::ATabWidgetContent *p) { p->onDataChanged(t, id, c, v); });
}
void ForwardingTabArea::onDataRemoved(DataType t, const QVariant &id, QVariant v)
{
    toPages(*this, [&](Views::ATabWidgetContent *p) { p->onDataRemoved(t, id, v); });
}
