// The recording stand-in tab: every hook as a line of text.
#include "Gui/StandIns/CStandInTab.h"

namespace P7742::GUI::Views {

namespace {

QString standInBool(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QString standInHex(quint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

} // namespace

CStandInTab::CStandInTab(const QString &name, QList<TableId> ids, QWidget *parent)
    : ATabWidgetExternalSelection(parent)
    , m_name(name)
    , m_ids(std::move(ids))
    , m_current(m_ids.value(0, TID_None))
{
    setTabBar(nullptr);
}

QStringList &CStandInTab::log()
{
    static QStringList lines;
    return lines;
}

QString CStandInTab::listText(const QList<QVariant> &items)
{
    QStringList texts;
    for (const QVariant &item : items)
        texts << item.toString();
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

void CStandInTab::record(const QString &call) const
{
    calls << call;
    log() << m_name + QLatin1Char(' ') + call;
}

void CStandInTab::select(const QVariantList &items)
{
    selection = items;
    emit selectionChanged(items, m_current);
}

void CStandInTab::clearSelection(TableId table) const
{
    record(QStringLiteral("clearSelection %1").arg(int(table)));
}

void CStandInTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode)
{
    record(QStringLiteral("onAppOnlineModeChanged %1 %2").arg(int(oldMode)).arg(int(newMode)));
}

void CStandInTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetExternalSelection::onAppOpModeChanged(oldMode, newMode);
    record(QStringLiteral("onAppOpModeChanged %1 %2").arg(int(oldMode)).arg(int(newMode)));
}

void CStandInTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant)
{
    record(QStringLiteral("onDataAboutToBeRemoved %1 %2").arg(int(type)).arg(id.toString()));
}

void CStandInTab::onDataAdded(DataType type, const QVariant &id, QVariant)
{
    record(QStringLiteral("onDataAdded %1 %2").arg(int(type)).arg(id.toString()));
}

void CStandInTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    record(QStringLiteral("onDataChanged %1 %2 %3").arg(int(type)).arg(id.toString(), standInHex(changedMembers)));
}

void CStandInTab::onDataRemoved(DataType type, const QVariant &id, QVariant)
{
    record(QStringLiteral("onDataRemoved %1 %2").arg(int(type)).arg(id.toString()));
}

void CStandInTab::onViewActiveChanged(bool active)
{
    ATabWidgetExternalSelection::onViewActiveChanged(active);
    record(QStringLiteral("onViewActiveChanged ") + standInBool(active));
}

void CStandInTab::onViewInUseChanged(bool inUse)
{
    ATabWidgetExternalSelection::onViewInUseChanged(inUse);
    record(QStringLiteral("onViewInUseChanged ") + standInBool(inUse));
}

void CStandInTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (m_ids.contains(table))
        items += selection;
}

void CStandInTab::setSelectedItems(const QList<QVariant> &items, TableId table)
{
    record(QStringLiteral("setSelectedItems %1 %2").arg(listText(items)).arg(int(table)));
    if (m_ids.contains(table))
        selection = items;
}

void CStandInTab::onExternalCurrentTabChanged(TableId table)
{
    record(QStringLiteral("onExternalCurrentTabChanged %1").arg(int(table)));
}

void CStandInTab::onExternalSelectionChanged(const QList<QVariant> &items, TableId table)
{
    record(QStringLiteral("onExternalSelectionChanged %1 %2").arg(listText(items)).arg(int(table)));
}

} // namespace P7742::GUI::Views
