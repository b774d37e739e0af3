// The tab "LOUDSPEAKER Objects": position, origin, source group, link and stack relations.
#include "Gui/Views/DeveloperView/CLoudspeakerObjectsTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "Controller/CSourceManager.h"
#include "DataModel/loudspeaker.h"
#include "dataTypes/CLoudspeakerKey.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace P7742::GUI::Views::DeveloperView {

CLoudspeakerObjectsTab::CLoudspeakerObjectsTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void CLoudspeakerObjectsTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    m_table = new CDiagnosticTable(QStringLiteral("All Loudspeaker Properties"),
                                   { { "UniqueId", 85 }, { "Device", 85 }, { "Channel", 85 },
                                     { "OrderIdx(Stack)", 85 }, { "PositionIdx", 85 }, { "Origin_X", 85 },
                                     { "Origin_Y", 85 }, { "Origin_Z", 85 }, { "SourceGroup", 85 },
                                     { "Linked with", 85 }, { "Link count", 85 }, { "Stack count", 85 },
                                     { "Prv in Stack", 85 }, { "Nxt in Stack", 85 } },
                                   this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_delete = new QPushButton(QStringLiteral("Delete selected"), m_table);
    buttons->addWidget(m_delete);
    m_table->boxLayout()->addLayout(buttons);
    layout->addWidget(m_table);
    connect(m_table->refreshButton(), &QPushButton::clicked, this,
            &CLoudspeakerObjectsTab::onLoudspeakerObjRefreshBtnClicked);
    connect(m_delete, &QPushButton::clicked, this, &CLoudspeakerObjectsTab::onLoudspeakerObjDeleteBtnClicked);
}

void CLoudspeakerObjectsTab::onLoudspeakerObjRefreshBtnClicked()
{
    m_table->clearRows();
    Controller::AController *controller = developerController();
    QList<quint64> ids;
    if (controller)
        controller->listValueRecordIdentifiers(Controller::DG_Loudspeaker, ids);
    DataModel::CLoudspeakerRecord record;
    for (const quint64 id : qAsConst(ids)) {
        record.setValidMembers(0xFFFFFFFFFFFF);
        record.setUniqueId(id);
        if (!controller->getRecord(&record))
            continue;
        const QVector3D origin = record.origin();
        m_table->appendRow({ id, int(record.deviceChannelKey().deviceId()), record.deviceChannelKey().channelNumber(),
                             record.positionStackOrderIndex(), record.positionIndex(), double(origin.x()),
                             double(origin.y()), double(origin.z()), record.sourceGroupKey().sourceGroupId(),
                             record.linkedToLoudspeaker().loudspeakerId(), record.linkedCount(),
                             record.stackedCount(), record.previousInStack().loudspeakerId(),
                             record.nextInStack().loudspeakerId() },
                           id);
    }
    m_table->finishRefresh();
}

void CLoudspeakerObjectsTab::onLoudspeakerObjDeleteBtnClicked()
{
    quint64 id = 0;
    if (!m_table->selectedRowId(id))
        return;
    if (Controller::CSourceManager *sources = Controller::CSourceManager::getInstance())
        sources->removeLoudspeakers(quorvel::CoreLib::DataTypes::CLoudspeakerKey(id));
    onLoudspeakerObjRefreshBtnClicked();
}

} // namespace P7742::GUI::Views::DeveloperView
