// The detected amplifiers outside the project: bar, rule, button states and actions.
#include "CDevicesTabUnassigned.h"

#include "CDevicesTabBarUnassigned.h"

#include "Controller/CApplication.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Views/deviceTable/CDeviceTableView.h"
#include "Gui/Views/deviceTable/CDevicesTableModelTempEdit.h"
#include "Gui/Views/deviceTable/CDevicesTablePlainTextModel.h"

#include <QHash>

namespace P7742::GUI::Views::Tabs::DevicesTabs {

CDevicesTabUnassigned::CDevicesTabUnassigned(QWidget *parent, DeviceTable::CDevicesTableModelTempEdit *editModel)
    : CDevicesTabBase(parent)
    , m_editModel(editModel)
{
    followEditBatches(editModel);
    createTabBar();
    createTable();
    setDefaultColumnSize();
    setCurrentView(table());
}

CDevicesTabBarUnassigned *CDevicesTabUnassigned::bar() const
{
    return qobject_cast<CDevicesTabBarUnassigned *>(tabBar());
}

void CDevicesTabUnassigned::createTabBar()
{
    auto *bar = new CDevicesTabBarUnassigned(this);
    setTabBar(bar);
    connect(bar, &CDevicesTabBarUnassigned::devicesAddClicked, this, &CDevicesTabUnassigned::onTabBarDevicesAddClicked);
    connect(bar, &CDevicesTabBarUnassigned::devicesResetClicked, this,
            &CDevicesTabUnassigned::onTabBarDevicesResetClicked);
    connect(bar, &ADevicesTabBarScan::devicesScanClicked, this, &CDevicesTabUnassigned::onTabBarDevicesScanClicked);
    connect(this, &CDevicesTabBase::detectedDevicesCountChanged, bar, &CDevicesTabBarUnassigned::setDetectedDevicesCount);
    followDeviceScans();
}

bool CDevicesTabUnassigned::createTable()
{
    if (table())
        return true;
    // Its own model also while editing: the edit model only decides which rows it holds.
    return buildTable(new DeviceTable::CDevicesTablePlainTextModel(TID_UnassignedAmplifiers, this));
}

QVector<int> CDevicesTabUnassigned::fillOrderArrays()
{
    return projectListColumnOrder();
}

void CDevicesTabUnassigned::setDefaultColumnSize()
{
    applyProjectListColumnSizes();
}

DeviceVerdict CDevicesTabUnassigned::filterDevice(const QString &id)
{
    return judge(TID_UnassignedAmplifiers, id, m_editModel);
}

QStringList CDevicesTabUnassigned::propertiesForMonitoring()
{
    return projectListMonitoredProperties();
}

void CDevicesTabUnassigned::updateButtonsState()
{
    CDevicesTabBarUnassigned *bar = this->bar();
    if (!bar)
        return;
    const SelectionFacts facts = selectionFacts();
    const bool modes = commandModes();
    bar->enableDevicesAdd(m_editing && modes && facts.selected > 0 && !facts.fileDevice && !facts.unsupported
                          && !facts.foundNotConnected);
    bar->enableDevicesReset(!m_editing && modes && online() && facts.selected > 0 && !facts.timeout
                            && !facts.foundNotConnected && !facts.fileDevice);
    bar->enableDevicesScan(online());
    // While editing, Add takes no amplifier that is not connected: the bar says which.
    if (m_editing)
        showNotConnected(facts.notConnectedRemIds, facts.notConnectedReasons);
    else
        showNotConnected(QStringList(), {});
}

QString CDevicesTabUnassigned::reasonText(quorvel::RemLib::DeviceConnectFailure reason)
{
    using namespace quorvel::RemLib;
    switch (reason) {
    case DCF_SessionLimit:
        return tr("the number of connections reached its limit");
    case DCF_DescriptorLimit:
        return tr("the limit of open files was reached");
    case DCF_Refused:
        return tr("the connection was refused");
    case DCF_Unreachable:
        return tr("the amplifier cannot be reached");
    case DCF_TimedOut:
        return tr("the connection timed out");
    case DCF_Handshake:
        return tr("the connection could not be set up");
    case DCF_None:
    case DCF_Other:
        break;
    }
    return QString();
}

void CDevicesTabUnassigned::showNotConnected(const QStringList &remIds,
                                             const QVector<quorvel::RemLib::DeviceConnectFailure> &reasons)
{
    CDevicesTabBarUnassigned *bar = this->bar();
    if (remIds.isEmpty()) {
        bar->setAddNotice(QString(), QString());
        return;
    }
    const auto reasonOf = [&](int i) { return i < reasons.size() ? reasonText(reasons.at(i)) : QString(); };
    bool oneReason = true;
    for (int i = 1; i < remIds.size() && oneReason; ++i)
        oneReason = reasonOf(i) == reasonOf(0);
    // A few remote ids name the case, each run of one reason followed by it; the count says how
    // many there are. One reason for all follows the whole list.
    constexpr int kNamed = 5;
    const int named = qMin(int(remIds.size()), kNamed);
    QString list;
    for (int i = 0; i < named; ++i) {
        if (i > 0)
            list += QStringLiteral(", ");
        list += remIds.at(i);
        const QString reason = reasonOf(i);
        if (!oneReason && !reason.isEmpty() && (i + 1 == named || reasonOf(i + 1) != reason))
            list += QStringLiteral(" (%1)").arg(reason);
    }
    if (remIds.size() > kNamed)
        list += tr(" and %1 more").arg(remIds.size() - kNamed);
    if (oneReason && !reasonOf(0).isEmpty())
        list += QStringLiteral(" (%1)").arg(reasonOf(0));
    const QString text = remIds.size() == 1
        ? tr("1 selected amplifier not connected: %1. Deselect it to add the others.").arg(list)
        : tr("%1 selected amplifiers not connected: %2. Deselect them to add the others.").arg(remIds.size()).arg(list);
    bar->setAddNotice(text,
                      tr("Found on the network but not connected: the connection failed or the number of connections "
                         "reached its limit. Only connected amplifiers can be added to the project.")
                          + reasonLines(remIds, reasons));
}

QString CDevicesTabUnassigned::reasonLines(const QStringList &remIds,
                                           const QVector<quorvel::RemLib::DeviceConnectFailure> &reasons)
{
    // One line per known reason with the amplifiers it holds back, in the order they come.
    constexpr int kNamed = 10;
    QVector<quorvel::RemLib::DeviceConnectFailure> order;
    QHash<int, QStringList> byReason;
    for (int i = 0; i < remIds.size() && i < reasons.size(); ++i) {
        if (reasonText(reasons.at(i)).isEmpty())
            continue;
        if (!byReason.contains(reasons.at(i)))
            order << reasons.at(i);
        byReason[reasons.at(i)] << remIds.at(i);
    }
    QString lines;
    for (const auto reason : qAsConst(order)) {
        const QStringList &ids = byReason.value(reason);
        QString named = QStringList(ids.mid(0, kNamed)).join(QStringLiteral(", "));
        if (ids.size() > kNamed)
            named += tr(" and %1 more").arg(ids.size() - kNamed);
        QString reasonLine = reasonText(reason);
        reasonLine[0] = reasonLine.at(0).toUpper();
        lines += QStringLiteral("\n%1: %2.").arg(reasonLine, named);
    }
    return lines.isEmpty() ? lines : QStringLiteral("\n") + lines;
}

void CDevicesTabUnassigned::setDeviceListEditingEnabled(bool enabled)
{
    m_editing = enabled;
    updateButtonsState();
}

void CDevicesTabUnassigned::onTabBarDevicesAddClicked()
{
    if (!m_editModel)
        return;
    QList<QVariant> items;
    selectedItems(items, TID_UnassignedAmplifiers);
    m_editModel->addDeviceToProject(items);
}

void CDevicesTabUnassigned::onTabBarDevicesResetClicked()
{
    resetSelectedDevices(
        tr("You are about to restore the factory default settings of the selected amplifiers.\n\nDo you want to proceed?"));
}

void CDevicesTabUnassigned::onTabBarDevicesScanClicked()
{
    requestScan();
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
