// The templates manager: opening and reading the template databases, copying subtrees
// between them, export and import, and the record API of template sections.
#include "Controller/CTemplatesManager.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CController.h"
#include "DataModel/templatesFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace P7742::Controller {

using namespace DataModel;
using namespace DataModel::Templates;

namespace {
const char kUnit[] = "Controller/CTemplatesManager";
const char *const kConnections[3] = {"UserTemplatesDatabase", "SystemTemplatesDatabase",
                                     "ImportExportTemplatesDatabase"};
constexpr unsigned kRootId = 1;

QString connectionOf(int table)
{
    return QString::fromLatin1(kConnections[table]);
}
} // namespace

bool CTemplatesManager::FileAccess::isDirectoryWritable(const QString &directory) const
{
    return QFileInfo(directory).permission(QFile::WriteUser);
}

std::unique_ptr<CTemplatesFile> CTemplatesManager::FileAccess::exportFile(const QString &path) const
{
    return std::make_unique<CImportExportTemplatesFile>(path);
}

CTemplatesManager::CTemplatesManager(CController *controller)
    : CTemplatesManager(controller, std::make_unique<FileAccess>())
{ }

CTemplatesManager::CTemplatesManager(CController *controller, std::unique_ptr<FileAccess> access)
    : AControllerManager(controller)
    , m_access(access ? std::move(access) : std::make_unique<FileAccess>())
{
    for (int table = 0; table < 3; ++table)
        m_trees[table].setDatabaseConnectionName(connectionOf(table));
}

CTemplatesManager::~CTemplatesManager()
{
    for (std::unique_ptr<File> *file : {&m_userTemplatesFile, &m_systemTemplatesFile, &m_importExportTemplatesFile}) {
        if (*file)
            (*file)->close();
        file->reset();
    }
}

CTemplateItemRecord CTemplatesManager::rootRecord() const
{
    CTemplateItemRecord root;
    root.setUniqueId(QVariant::fromValue(quint64(kRootId)));
    root.setDisplayName(tr("My templates"));
    root.setParentId(0);
    root.setJoinedId(0);
    return root;
}

int CTemplatesManager::onInitController()
{
    int userCode = R_Ok;
    m_userTemplatesFile = std::make_unique<CUserTemplatesFile>();
    // The first start makes the file and its root: the start waits for no disk meanwhile.
    const CTemplatesFile::CUnsyncedWork unsynced(*m_userTemplatesFile);
    switch (m_userTemplatesFile->open(true)) {
    case CTemplatesFile::OR_Opened:
        userCode = importTemplatesHelper(0, connectionOf(TT_UserTemplates), TT_UserTemplates, false);
        break;
    case CTemplatesFile::OR_Created:
        userCode = addTemplate(rootRecord(), TT_UserTemplates, true) == kRootId ? R_Ok : R_RootRefused;
        break;
    default:
        break;
    }
    int systemCode = R_Ok;
    m_systemTemplatesFile = std::make_unique<CSystemTemplatesFile>();
    if (m_systemTemplatesFile->open(false) == CTemplatesFile::OR_Opened)
        systemCode = importTemplatesHelper(0, connectionOf(TT_SystemTemplates), TT_SystemTemplates, false);
    return systemCode != R_Ok ? systemCode : userCode;
}

unsigned CTemplatesManager::addTemplate(const CTemplateItemRecord &record, int table, bool store)
{
    if (!validTable(table))
        return 0;
    const quint64 id = m_trees[table].addNode(&record, store);
    if (id == 0)
        return 0;
    if (!signalsBlocked() && controller())
        controller()->emitDataAdded(DT_TemplateItem, QVariant::fromValue(unsigned(id)), QVariant(table));
    return unsigned(id);
}

bool CTemplatesManager::getRecord(ARecord *record, void *context) const
{
    Q_UNUSED(context)
    auto *section = qobject_cast<CTemplateItemRecord *>(record);
    if (!section)
        return false;
    if (!section->checkValidMembers(VM_Type | VM_UniqueId)) {
        qWarning("Invalid valid members: Need VM_Type and VM_UniqueId in %s %d", kUnit, __LINE__);
        return false;
    }
    return validTable(section->table()) && m_trees[section->table()].record(section);
}

quint64 CTemplatesManager::setRecord(const QVariant &id, const ARecord *record, bool *changed, void *context)
{
    Q_UNUSED(changed) // not written: the template databases are not the project
    Q_UNUSED(context)
    const auto *section = qobject_cast<const CTemplateItemRecord *>(record);
    if (!section || !section->checkValidMembers(CTemplateItemRecord::VM_Table) || !validTable(section->table()))
        return 0;
    Tree &tree = m_trees[section->table()];
    Tree::Node *node = tree.node(id.toULongLong());
    if (!node)
        return 0;
    // A write the database refuses leaves the node as it was: nothing changed.
    const CTemplateItem data = node->data();
    const quint64 parentId = node->parentId();
    const quint64 mask = node->fillEntry(section);
    if (mask != 0 && !node->serialize(true, mask, tree.dbConnectionName())) {
        node->data() = data;
        node->setParentId(parentId);
        return 0;
    }
    return mask;
}

bool CTemplatesManager::removeTemplate(quint64 id, int table)
{
    if (id == kRootId || !validTable(table))
        return false;
    return removeTemplateHelper(table, id);
}

bool CTemplatesManager::removeTemplateHelper(int table, quint64 id)
{
    Tree &tree = m_trees[table];
    if (!tree.node(id))
        return false;
    const QList<quint64> children = tree.listChildNodes(id, false);
    if (!children.isEmpty()) {
        for (quint64 child : children)
            removeTemplateHelper(table, child);
        // A child the database refused to delete stays, and so does its parent.
        if (!tree.listChildNodes(id, false).isEmpty())
            return false;
        return removeTemplateHelper(table, id);
    }
    const bool announce = !signalsBlocked() && controller();
    const QVariant nodeId = QVariant::fromValue(unsigned(id));
    if (announce)
        controller()->emitDataAboutToBeRemoved(DT_TemplateItem, nodeId, QVariant(table));
    const bool removed = tree.removeNode(id, true);
    if (removed && announce)
        controller()->emitDataRemoved(DT_TemplateItem, nodeId, QVariant(table));
    return removed;
}

QList<quint64> CTemplatesManager::listTreeChildNodes(unsigned id, int table, bool recursive) const
{
    return validTable(table) ? m_trees[table].listChildNodes(id, recursive) : QList<quint64>();
}

unsigned CTemplatesManager::rootTreeId(int table) const
{
    Q_UNUSED(table)
    return kRootId;
}

CTemplatesTree &CTemplatesManager::templateTable(int table)
{
    return m_trees[validTable(table) ? table : TT_UserTemplates];
}

const CTemplatesTree &CTemplatesManager::templateTable(int table) const
{
    return m_trees[validTable(table) ? table : TT_UserTemplates];
}

CTemplatesFile *CTemplatesManager::templatesFile(int table) const
{
    switch (table) {
    case TT_UserTemplates:
        return m_userTemplatesFile.get();
    case TT_SystemTemplates:
        return m_systemTemplatesFile.get();
    case TT_ImportExportTemplates:
        return m_importExportTemplatesFile.get();
    default:
        return nullptr;
    }
}

int CTemplatesManager::importTemplatesHelper(unsigned parent, const QString &connectionName, int table, bool store)
{
    File *file = templatesFile(table);
    if (!file)
        return R_Ok;
    PictureHash pictures;
    ItemHash items;
    file->readPictures(pictures);
    int code = R_ItemsUnreadable;
    if (file->readRemoteItems(items) == CTemplatesFile::RR_Ok)
        code = readTemplatesHelper(parent, table, items, pictures, connectionName, store);
    qDeleteAll(items);
    qDeleteAll(pictures);
    return code;
}

int CTemplatesManager::readTemplatesHelper(unsigned parent, int table, const ItemHash &items,
                                           const PictureHash &pictures, const QString &connectionName, bool store)
{
    return readSections(parent, table, items, pictures, connectionName, store, 0);
}

int CTemplatesManager::readSections(unsigned parent, int table, const ItemHash &items, const PictureHash &pictures,
                                    const QString &connectionName, bool store, int depth)
{
    File *file = templatesFile(table);
    if (!file)
        return R_Ok;
    // A file nested deeper than any tree the application builds is not read on.
    if (depth > MaxSectionDepth)
        return R_SectionUnreadable;
    for (quint64 id : file->sectionIds(parent)) {
        // Id 0 names no section; its row would list the top level again without end.
        if (id == 0)
            continue;
        Tree::Node node(id);
        if (!node.serialize(false, CTemplateItemRecord::CopyMembers, connectionName))
            return R_SectionUnreadable;
        CTemplateItemRecord section(CTemplateItemRecord::CopyMembers);
        if (!node.fillRecord(&section))
            return R_SectionUnfilled;
        const quint16 joined = section.joinedId();
        if (joined != 0) {
            for (const CTemplatesRemoteControlData *item : items) {
                if (item->joinedId() != joined)
                    continue;
                CRemoteControlRecord itemRecord(CRemoteControlRecord::StoredMembers);
                item->fillRecord(&itemRecord);
                section.addRemoteItem(itemRecord);
                for (quint64 pictureId : {item->pictureIdDayMode(), item->pictureIdNightMode()}) {
                    const CTemplatesPicture *picture = pictures.value(pictureId, nullptr);
                    if (!picture)
                        continue;
                    CPictureRecord pictureRecord(VM_UniqueId | VM_Name | VM_Comment | VM_Data);
                    picture->fillRecord(&pictureRecord);
                    section.addPicture(pictureRecord);
                }
            }
        }
        // A refused section takes its children with it: they have no parent in the tree.
        if (addTemplate(section, table, store) == 0)
            continue;
        const int code = readSections(unsigned(id), table, items, pictures, connectionName, store, depth + 1);
        if (code != R_Ok)
            return code;
    }
    return R_Ok;
}

int CTemplatesManager::insertTree(unsigned node, int from, int to, quint64 parent, bool store)
{
    if (!validTable(from) || !validTable(to))
        return 0;
    const QList<quint64> children = m_trees[from].listChildNodes(node, false);
    return children.isEmpty() ? 0 : insertTreeHelper(unsigned(children.first()), from, to, parent, store);
}

int CTemplatesManager::insertTreeHelper(unsigned node, int from, int to, quint64 parent, bool store)
{
    int copied = 0;
    for (quint64 id = node; id != 0;) {
        const Tree::Node *source = m_trees[from].node(id);
        if (!source)
            return copied;
        CTemplateItemRecord record(CTemplateItemRecord::CopyMembers);
        record.setUniqueId(QVariant::fromValue(id));
        if (!m_trees[from].record(&record))
            return copied;
        record.setUniqueId(QVariant::fromValue(quint64(0)));
        record.setParentId(parent);
        if (from == TT_ImportExportTemplates) {
            QList<CRemoteControlRecord> items = record.remoteItems();
            record.clearRemoteItems();
            for (CRemoteControlRecord &item : items) {
                item.setUniqueId(QVariant::fromValue(quint64(0)));
                record.addRemoteItem(item);
            }
        }
        const unsigned added = addTemplate(record, to, store);
        if (added == 0)
            return copied;
        ++copied;
        if (source->firstChildId() != 0)
            copied += insertTreeHelper(unsigned(source->firstChildId()), from, to, added, store);
        id = source->nextSiblingId();
    }
    return copied;
}

void CTemplatesManager::showExportMessage(const QString &text, const QString &title) const
{
    AGuiInterface *gui = controller() ? controller()->gui() : nullptr;
    if (!gui)
        return;
    GUI::CMessageBoxButtons::StandardButtons buttons = GUI::CMessageBoxButtons::Ok;
    emit gui->displayMessage(text, title, buttons, AGuiInterface::MT_Warning);
}

bool CTemplatesManager::copyFoldersToExportFile(const QList<unsigned> &folderIds, int *code)
{
    *code = addTemplate(rootRecord(), TT_ImportExportTemplates, true) == kRootId ? R_Ok : R_RootRefused;
    int listed = 0;
    int copied = 0;
    for (unsigned folder : folderIds) {
        if (!m_trees[TT_UserTemplates].node(folder))
            continue;
        listed += m_trees[TT_UserTemplates].listChildNodes(folder, true).size();
        copied += insertTree(folder, TT_UserTemplates, TT_ImportExportTemplates, kRootId, true);
    }
    return copied == listed && m_trees[TT_ImportExportTemplates].node(kRootId);
}

int CTemplatesManager::exportTemplates(const QList<unsigned> &folderIds, const QString &path)
{
    const QFileInfo target(path);
    const QString directory = target.absolutePath();
    const bool writable = m_access->isDirectoryWritable(directory);
    // The new file replaces an existing one by a rename, which needs the folder's write access.
    if (target.exists() && (!writable || target.isDir())) {
        showExportMessage(tr("Failed to save templates. Error removing existing file."), tr("Save project"));
        return R_ExportFailed;
    }
    const QString noPermission = tr("Failed to save templates. No permission to write to directory %1.").arg(directory);
    if (!writable) {
        showExportMessage(noPermission, tr("Save templates"));
        return R_ExportFailed;
    }
    // A free name beside the target: reserved, then given back for the new database.
    QString temporaryPath;
    {
        QTemporaryFile reserve(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
        reserve.setAutoRemove(false);
        if (reserve.open())
            temporaryPath = reserve.fileName();
    }
    QFile::remove(temporaryPath);
    std::unique_ptr<File> file = temporaryPath.isEmpty() ? nullptr : m_access->exportFile(temporaryPath);
    if (!file || file->open(true) != CTemplatesFile::OR_Created) {
        showExportMessage(noPermission, tr("Save templates"));
        if (file)
            file->close();
        if (!temporaryPath.isEmpty())
            QFile::remove(temporaryPath);
        return R_ExportFailed;
    }
    int code = R_Ok;
    const bool complete = copyFoldersToExportFile(folderIds, &code);
    m_trees[TT_ImportExportTemplates].clear(false);
    file->close();
    file.reset();
    const QByteArray from = QFile::encodeName(temporaryPath);
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    if (!complete || std::rename(from.constData(), to.constData()) != 0) {
        QFile::remove(temporaryPath);
        if (complete)
            showExportMessage(tr("Failed to save templates. Error removing existing file."), tr("Save project"));
        return R_ExportFailed;
    }
    return code;
}

int CTemplatesManager::importTemplates(unsigned parent, const QString &path)
{
    m_importExportTemplatesFile = std::make_unique<CImportExportTemplatesFile>(path);
    if (m_importExportTemplatesFile->open(false) != CTemplatesFile::OR_Opened) {
        m_importExportTemplatesFile->close();
        m_importExportTemplatesFile.reset();
        return R_FileNotOpened;
    }
    int code = importTemplatesHelper(0, connectionOf(TT_ImportExportTemplates), TT_ImportExportTemplates, false);
    if (code == R_Ok) {
        const int listed = m_trees[TT_ImportExportTemplates].listChildNodes(kRootId, true).size();
        if (insertTree(kRootId, TT_ImportExportTemplates, TT_UserTemplates, parent, true) != listed)
            code = R_ImportIncomplete;
    }
    m_importExportTemplatesFile->close();
    m_importExportTemplatesFile.reset();
    m_trees[TT_ImportExportTemplates].clear(false);
    return code;
}

} // namespace P7742::Controller
