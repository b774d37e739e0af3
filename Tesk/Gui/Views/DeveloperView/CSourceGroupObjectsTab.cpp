// The tab "SOURCE GROUP Objects": type, multi-source chain, Tarvex switch and change date.
#include "Gui/Views/DeveloperView/CSourceGroupObjectsTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "DataModel/sourceGroup.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace P7742::GUI::Views::DeveloperView {

namespace {

QString sourceGroupTypeText(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("Array");
    case 2:
        return QStringLiteral("PointSource");
    case 3:
        return QStringLiteral("SubArray");
    default:
        return QStringLiteral("UNDEF");
    }
}

} // namespace

CSourceGroupObjectsTab::CSourceGroupObjectsTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void CSourceGroupObjectsTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    m_table = new CDiagnosticTable(QStringLiteral("All SourceGroup Properties"),
                                   { { "UniqueId", 85 }, { "Name", 110 }, { "Type", 85 }, { "MultiSource", 85 },
                                     { "FirstOfMultiSource", 85 }, { "Previous", 85 }, { "Next", 85 },
                                     { "TVEnable", 85 }, { "ChangeDate", 140 }, { "ChangeDate (ms)", 140 } },
                                   this);
    layout->addWidget(m_table);
    connect(m_table->refreshButton(), &QPushButton::clicked, this,
            &CSourceGroupObjectsTab::onSourceGroupObjRefreshBtnClicked);
}

void CSourceGroupObjectsTab::onSourceGroupObjRefreshBtnClicked()
{
    m_table->clearRows();
    Controller::AController *controller = developerController();
    QList<quint64> ids;
    if (controller)
        controller->listValueRecordIdentifiers(Controller::DG_SourceGroup, ids);
    DataModel::CSourceGroupRecord record(0);
    for (const quint64 id : qAsConst(ids)) {
        record.setValidMembers(0xFFFFFFFFFFFF);
        record.setUniqueId(id);
        if (!controller->getRecord(&record))
            continue;
        const QDateTime changed = record.remarkableChangeDateUTC();
        m_table->appendRow({ id, record.name(), sourceGroupTypeText(int(record.type())), record.isMultiSourceGroup(),
                             record.isFirstOfMultiSourceGroup(), record.previousSourceGroupId(),
                             record.nextSourceGroupId(), record.tarvexEnable(), changed.toString(Qt::TextDate),
                             changed.toMSecsSinceEpoch() });
    }
    m_table->finishRefresh();
}

} // namespace P7742::GUI::Views::DeveloperView
