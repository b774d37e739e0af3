// The tab "Remote Items": type name, joined id and two placeholder columns.
#include "Gui/Views/DeveloperView/CRemoteItemTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "DataModel/remoteControl.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace P7742::GUI::Views::DeveloperView {

namespace {

const char *const RemoteControlTypes[] = {
    "RCT_Unknown",     "RCT_Channel",      "RCT_Fader",          "RCT_Digital",          "RCT_Switch",
    "RCT_List",        "RCT_Eq",           "RCT_Meter",          "RCT_Led",              "RCT_Display",
    "RCT_Edit",        "RCT_Text",         "RCT_Frame",          "RCT_Line",             "RCT_Picture",
    "RCT_Logo",        "RCT_SwitchMultiple", "RCT_SwitchRadio",  "RCT_Slider",           "RCT_Eq16Band",
    "RCT_Eq4Band",     "RCT_Eq64BandOverview", "RCT_Eq16BandLarge", "RCT_Eq4BandLarge",  "RCT_SwitchEqFilter",
    "RCT_Eq16BandCurveSel", "RCT_Eq16BandCurveSelLarge",
};

} // namespace

// A type outside the table names its code rather than reading past the table's end.
QString CRemoteItemTab::typeName(int type)
{
    if (type >= 0 && type < int(std::size(RemoteControlTypes)))
        return QString::fromLatin1(RemoteControlTypes[type]);
    return QStringLiteral("unknown code: %1").arg(type);
}

CRemoteItemTab::CRemoteItemTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void CRemoteItemTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    m_table = new CDiagnosticTable(QStringLiteral("Remote item properties"),
                                   { { "UniqueId", 70 }, { "RCT", 90 }, { "JoinedId", 50 }, { "WorkMode", 50 },
                                     { "Selected", 50 } },
                                   this);
    layout->addWidget(m_table);
    connect(m_table->refreshButton(), &QPushButton::clicked, this, &CRemoteItemTab::onRefreshBtnClicked);
}

void CRemoteItemTab::onRefreshBtnClicked()
{
    m_table->clearRows();
    Controller::AController *controller = developerController();
    QStringList ids;
    if (controller)
        controller->listValueRecordIdentifiers(Controller::DG_RemoteItem, ids);
    DataModel::CRemoteControlRecord record;
    for (const QString &id : qAsConst(ids)) {
        record.setValidMembers(0xFFFFFFFFFFFF);
        record.setUniqueId(id);
        if (!controller->getRecord(&record))
            continue;
        const auto &data = record.constData();
        m_table->appendRow({ id, typeName(int(data.controlType)), int(data.joinedId),
                             QStringLiteral("-"), QStringLiteral("-") });
    }
    m_table->finishRefresh();
}

} // namespace P7742::GUI::Views::DeveloperView
