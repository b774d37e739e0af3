#include "PersistedTemplates.h"

#include "DataModel/templateItem.h"
#include "DataModel/templatesFile.h"
#include "DataModel/templatesTree.h"

#include <QImage>
#include <QPixmap>

using namespace P7742::DataModel;
using namespace P7742::DataModel::Templates;

namespace PersistedTemplates {

CRemoteControlRecord item(const QString &name, quint64 day, quint64 night)
{
    CRemoteControlRecord r;
    r.setUniqueId(QVariant::fromValue(quint64(0)));
    r.setControlType(quorvel::Gui::RCT_Switch);
    r.setDisplayName(name);
    r.setGeometry(QRectF(5, 6, 70, 80));
    r.setLimitMax(10);
    r.setJoinedId(1);
    r.setPictureIdDayMode(day);
    r.setPictureIdNightMode(night);
    return r;
}

CPictureRecord picture(quint64 id, const QString &name, QRgb colour)
{
    CPictureRecord r;
    r.setUniqueId(QVariant::fromValue(id));
    r.setName(name);
    r.setComment(name + QStringLiteral(" comment"));
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(colour);
    r.setPicture(QPixmap::fromImage(image));
    return r;
}

namespace {
CTemplateItemRecord section(quint64 parent, const QString &name, quint16 joined)
{
    CTemplateItemRecord r;
    r.setParentId(parent);
    r.setDisplayName(name);
    r.setDescription(name + QStringLiteral(" description"));
    r.setJoinedId(joined);
    return r;
}
} // namespace

QString filePath()
{
    const QString dir = qEnvironmentVariable("TESK_DM_PERSIST_DIR");
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/templates.tkt");
}

QList<CTemplateItemRecord> sections()
{
    CTemplateItemRecord root = section(0, QStringLiteral("My templates"), 0);
    CTemplateItemRecord folder = section(1, QStringLiteral("Folder"), 0);
    CTemplateItemRecord a = section(2, QStringLiteral("Mutes"), 1);
    a.addRemoteItem(item(QStringLiteral("Mute A"), 7, 8));
    a.addRemoteItem(item(QStringLiteral("Mute B"), 7, 0));
    a.addPicture(picture(7, QStringLiteral("day"), qRgb(200, 100, 0)));
    a.addPicture(picture(8, QStringLiteral("night"), qRgb(0, 100, 200)));
    CTemplateItemRecord b = section(1, QStringLiteral("Logo"), 1);
    b.addRemoteItem(item(QStringLiteral("Logo"), 8, 8));
    b.addPicture(picture(8, QStringLiteral("night"), qRgb(0, 100, 200)));
    return {root, folder, a, b};
}

QList<quint64> expectedIds()
{
    return {1, 2, 3, 4};
}

QList<quint16> expectedJoinedIds()
{
    return {0, 0, 1, 2};
}

int readIntoTree(CTemplatesFile &file, CTemplatesTree &tree, quint64 parent)
{
    QHash<quint64, CTemplatesRemoteControlData *> items;
    if (file.readRemoteItems(items) != 0)
        return -2;
    QHash<quint64, CTemplatesPicture *> pictures;
    file.readPictures(pictures);
    int result = 0;
    const std::function<int(quint64)> read = [&](quint64 parentId) {
        for (quint64 id : file.sectionIds(unsigned(parentId))) {
            CTreeNode<CTemplateItem> node(id);
            if (!node.serialize(false, CTemplateItemRecord::CopyMembers, file.connectionName()))
                return -10;
            CTemplateItemRecord record(CTemplateItemRecord::CopyMembers);
            if (!node.fillRecord(&record))
                return -1;
            if (record.joinedId() != 0) {
                for (const CTemplatesRemoteControlData *stored : items) {
                    if (stored->joinedId() != record.joinedId())
                        continue;
                    CRemoteControlRecord itemRecord(CRemoteControlRecord::StoredMembers);
                    stored->fillRecord(&itemRecord);
                    record.addRemoteItem(itemRecord);
                    for (quint64 p : {stored->pictureIdDayMode(), stored->pictureIdNightMode()}) {
                        CPictureRecord existing;
                        if (!pictures.contains(p) || record.pictureRecord(p, existing))
                            continue;
                        CPictureRecord pictureRecord(VM_UniqueId | VM_Name | VM_Comment | VM_Data);
                        pictures.value(p)->fillRecord(&pictureRecord);
                        record.addPicture(pictureRecord);
                    }
                }
            }
            if (tree.addNode(&record, false) == 0)
                return -1;
            const int children = read(id);
            if (children != 0)
                return children;
        }
        return 0;
    };
    result = read(parent);
    qDeleteAll(items);
    qDeleteAll(pictures);
    return result;
}

} // namespace PersistedTemplates
