// CTemplatesTreeModelItem: reads and writes of one template node's record.
#include "CTemplatesTreeModelItem.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CTemplatesManager.h"
#include "Controller/P7742Globals.h"

namespace P7742::GUI::Views::RemoteView::Dock {

using DataModel::Templates::CTemplateItemRecord;

namespace {
Controller::AController *templatesNodeController()
{
    return CApplication::controller();
}
} // namespace

CTemplatesTreeModelItem::CTemplatesTreeModelItem(TemplatesTable table, QObject *parent)
    : QObject(parent), m_table(table)
{ }

bool CTemplatesTreeModelItem::read(quint64 member, CTemplateItemRecord &record) const
{
    Controller::AController *controller = templatesNodeController();
    if (!controller)
        return false;
    record.setValidMembers(member);
    record.setUniqueId(m_id);
    record.setTable(m_table);
    return controller->getRecord(&record);
}

void CTemplatesTreeModelItem::write(const CTemplateItemRecord &record)
{
    if (Controller::AController *controller = templatesNodeController())
        controller->setRecord(m_id, &record, nullptr, nullptr, true);
}

quint16 CTemplatesTreeModelItem::joinedId() const
{
    CTemplateItemRecord record;
    return read(DataModel::VM_JoinedId, record) ? record.joinedId() : 0;
}

quint64 CTemplatesTreeModelItem::parentId() const
{
    CTemplateItemRecord record;
    return read(DataModel::VM_ParentId, record) ? record.parentId() : 0;
}

QString CTemplatesTreeModelItem::displayName() const
{
    CTemplateItemRecord record;
    return read(DataModel::VM_Name, record) ? record.displayName() : QString();
}

QString CTemplatesTreeModelItem::description() const
{
    CTemplateItemRecord record;
    return read(DataModel::VM_Comment, record) ? record.description() : QString();
}

QIcon CTemplatesTreeModelItem::icon() const
{
    CTemplateItemRecord record;
    return read(DataModel::VM_Icon, record) ? record.icon() : QIcon();
}

QList<quint64> CTemplatesTreeModelItem::childIds() const
{
    Controller::AController *controller = templatesNodeController();
    Controller::CTemplatesManager *manager = controller ? controller->templatesManager() : nullptr;
    return manager ? manager->listTreeChildNodes(unsigned(m_id), m_table, false) : QList<quint64>();
}

void CTemplatesTreeModelItem::setDisplayName(const QString &name)
{
    CTemplateItemRecord record;
    record.setValidMembers(0);
    record.setUniqueId(m_id);
    record.setTable(m_table);
    record.setDisplayName(name);
    write(record);
}

void CTemplatesTreeModelItem::setDescription(const QString &text)
{
    CTemplateItemRecord record;
    record.setValidMembers(0);
    record.setUniqueId(m_id);
    record.setTable(m_table);
    record.setDescription(text);
    write(record);
}

} // namespace P7742::GUI::Views::RemoteView::Dock
