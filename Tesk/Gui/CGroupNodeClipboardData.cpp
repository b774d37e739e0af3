#include "Gui/CGroupNodeClipboardData.h"

#include "Controller/CController.h"
#include "Controller/CGroupManager.h"

#include <QDomDocument>

namespace P7742::GUI {

using DataModel::CGroupRecord;

namespace {
constexpr quint64 kAllMembers = 0xFFFFFFFFFFFFULL;
// Unique id, flags, display name, parent id, device channel and type.
constexpr quint64 kReadMembers = 0xC9041;
const QString kRoot = QStringLiteral("GroupRecordList");
const QString kRecord = QStringLiteral("CGroupRecord");
} // namespace

CGroupNodeClipboardData::CGroupNodeClipboardData(Controller::CController *controller, QObject *parent)
    : CClipboardData(controller, parent)
{
    CGroupNodeClipboardData::clearData();
    setKind(MF_GroupNodes);
    setVersion(1);
}

CGroupNodeClipboardData::~CGroupNodeClipboardData() = default;

void CGroupNodeClipboardData::clearData()
{
    m_records.clear();
    CClipboardData::clearData();
}

bool CGroupNodeClipboardData::addGroupNode(const QString &id)
{
    auto record = std::make_unique<CGroupRecord>(kAllMembers);
    record->setUniqueId(id);
    Controller::CController *c = controller();
    if (c == nullptr || !c->getRecord(record.get()))
        return false;
    record->setParentId(0);
    m_records.push_back(std::move(record));
    return true;
}

QList<CGroupRecord *> CGroupNodeClipboardData::groupNodeList() const
{
    QList<CGroupRecord *> list;
    for (const auto &record : m_records)
        list << record.get();
    return list;
}

void CGroupNodeClipboardData::appendNode(const CGroupRecord &record, QDomElement &parent, int depth) const
{
    QDomElement element = record.toXML(parent);
    // A copy carries each group's children; a tree deeper than a reader takes is cut there.
    if (record.groupType() != DataModel::GT_Group || clipboardAction() != CA_Copy || depth >= kMaxNesting - 1)
        return;
    const Controller::CGroupManager *groups = controller()->groupManager();
    if (!groups)
        return;
    for (quint64 childId : groups->listGroupTreeChildNodes(record.uniqueId().toULongLong(), false)) {
        CGroupRecord child(kAllMembers);
        child.setUniqueId(QVariant::fromValue(childId));
        if (controller()->getRecord(&child))
            appendNode(child, element, depth + 1);
    }
}

QDomDocument CGroupNodeClipboardData::document() const
{
    QDomDocument document;
    if (mime() == 0)
        return document;
    QDomElement root = createRoot(document, kRoot);
    for (const auto &record : m_records)
        appendNode(*record, root, 1);
    return document;
}

void CGroupNodeClipboardData::parseNode(const QDomNode &node, int depth)
{
    if (node.nodeName() != kRecord || depth > kMaxNesting)
        return;
    auto record = std::make_unique<CGroupRecord>();
    record->setValidMembers(kReadMembers);
    record->setUniqueId(node.toElement().attribute(QStringLiteral("id")));
    Controller::CController *c = controller();
    if (c && c->getRecord(record.get()))
        record->fromXML(node);
    m_records.push_back(std::move(record));
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeName() == kRecord)
            parseNode(child, depth + 1);
    }
}

bool CGroupNodeClipboardData::setXmlData(const QByteArray &data)
{
    m_records.clear();
    QDomDocument document;
    if (!readDocument(data, document))
        return false;
    const QDomElement root = versionOneRoot(document, kRoot);
    if (root.isNull())
        return false;
    for (QDomNode child = root.firstChild(); !child.isNull(); child = child.nextSibling())
        parseNode(child, 2);
    return true;
}

} // namespace P7742::GUI
