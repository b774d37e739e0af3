// CCommonData: the picture list.
#include "DataModel/commonData.h"

namespace P7742::DataModel {

quint64 CCommonData::nextPictureId() const
{
    quint64 sequence = 0;
    bool hasRow = false;
    if (!sequenceValue("Pictures", &sequence, &hasRow))
        return 0;
    return hasRow ? sequence + 1 : 1;
}

quint64 CCommonData::addPicture(const CPictureRecord *record, bool rowStored)
{
    if (!record || record->name().isEmpty() || record->picture().isNull())
        return 0;
    bool nameUsed = false;
    m_pictures.forEach([&](quint64, const CPicture *p) {
        nameUsed = nameUsed || p->name().compare(record->name(), Qt::CaseInsensitive) == 0;
    });
    if (nameUsed)
        return 0;
    quint64 id = record->uniqueId().toULongLong();
    if (id == 0)
        id = nextPictureId();
    if (id == 0 || m_pictures.contains(id))
        return 0;
    auto picture = std::make_unique<CPicture>();
    picture->setUniqueId(id);
    if (picture->fillEntry(record) == 0)
        return 0;
    if (!rowStored && !picture->serialize(true, PictureMembers, getDbConnectionName()))
        return 0;
    m_pictures.insert(id, std::move(picture));
    return id;
}

quint64 CCommonData::pictureId(const QString &name) const
{
    quint64 found = 0;
    m_pictures.forEach([&](quint64 id, const CPicture *p) {
        if (!found && p->name() == name)
            found = id;
    });
    return found;
}

bool CCommonData::listPictureIds(QList<quint64> &ids) const
{
    ids = m_pictures.ids();
    return true;
}

bool CCommonData::removePicture(quint64 id)
{
    return m_pictures.removeWithRow(id, getDbConnectionName());
}

bool CCommonData::pictureRecord(ARecord *record) const
{
    return m_pictures.fillRecord(record);
}

unsigned long long CCommonData::setPictureRecord(const QVariant &id, const ARecord *record, bool *changed)
{
    bool ok = false;
    const quint64 key = id.toULongLong(&ok);
    if (!ok)
        return 0;
    // The write's result is not reported.
    return applyAndWrite(m_pictures.find(key), record, changed, PictureMembers, getDbConnectionName());
}

} // namespace P7742::DataModel
