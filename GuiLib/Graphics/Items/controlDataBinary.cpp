// Item data: the "CControlData" section of every item's binary form.
#include "controlData.h"

#include "remoteControl/CBinarySection.h"

namespace quorvel::Gui::Graphics::Items {

namespace {

// The fields of the section; read completely before any of them is applied, so that a
// damaged section leaves the item as it was.
struct Fields
{
    qint32 type = 0;
    qint64 uniqueId = 0;
    qint32 targetType = 0;
    qint32 controlFlags = 0;
    qint32 workMode = 0;
    QString userName;
    qint32 actionType = 0;
    QString functionKey;
    QSizeF minimumSize;
    QSizeF maximumSize;
    qint32 defaults[CControlData::colorTypeCount] = {};
    qint32 indexes[CControlData::colorTypeCount] = {};
    qint16 joinedId = 0;
    qint8 wayCount = 0;
    qint32 state = 0;
    qint32 orientation = 0;
    qint32 currentFlags = 0;
    qint8 externalDrag = 0;
};

} // namespace

void CControlData::serializeBinary(QDataStream &stream, bool load)
{
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    if (!load) {
        stream << qint32(m_type) << qint64(m_uniqueId) << qint32(m_targetType)
               << qint32(m_controlFlags) << qint32(m_workMode) << m_uniqueUserName
               << qint32(m_actionType) << m_functionKey << m_minimumSize << m_maximumSize;
        for (int t = 0; t < colorTypeCount; ++t)
            stream << qint32(m_defaultColorIndexes[t]) << qint32(m_colorIndexes[t]);
        stream << qint16(m_joinedId) << qint8(m_speakerWayCount) << qint32(m_state)
               << qint32(m_currentFlags) << qint8(externalDragEnabled() ? 1 : 0);
        return;
    }
    if (!section.ok())
        return;
    const qint32 v = section.version();
    Fields f;
    section.ranged<qint32>(f.type, 0, RCT_Eq16BandCurveSelLarge)
        .field(f.uniqueId)
        .field(f.targetType)
        .field(f.controlFlags)
        .ranged<qint32>(f.workMode, WM_Edit, WM_Operate)
        .field(f.userName)
        .field(f.actionType)
        .field(f.functionKey)
        .size(f.minimumSize, CBinarySection::maxLimitSize)
        .size(f.maximumSize, CBinarySection::maxLimitSize);
    const int pairs = v > 1 ? colorTypeCount : 2;
    for (int t = 0; t < pairs; ++t)
        section.field(f.defaults[t]).field(f.indexes[t]);
    if (v >= 2)
        section.field(f.joinedId);
    if (v >= 3)
        section.field(f.wayCount);
    if (v >= 4)
        section.field(f.state);
    if (v >= 5 && v <= 7)
        section.ranged<qint32>(f.orientation, Qt::Horizontal, Qt::Vertical);
    if (v >= 6)
        section.field(f.currentFlags);
    if (v >= 7)
        section.field(f.externalDrag);
    if (!section.ok())
        return;

    m_type = RemoteControlType(f.type);
    m_uniqueId = quint64(f.uniqueId);
    m_targetType = TargetType(f.targetType);
    m_controlFlags = ControlFlags(quint32(f.controlFlags));
    m_workMode = WorkMode(f.workMode);
    m_uniqueUserName = f.userName;
    m_actionType = ActionType(f.actionType);
    m_functionKey = f.functionKey;
    m_minimumSize = f.minimumSize;
    m_maximumSize = f.maximumSize;
    for (int t = 0; t < pairs; ++t) {
        m_defaultColorIndexes[t] = f.defaults[t];
        setColorIndex(ColorType(t), f.indexes[t]);
    }
    if (v >= 2)
        m_joinedId = quint16(f.joinedId);
    if (v >= 3)
        setSpeakerWayCount(quint8(f.wayCount));
    if (v >= 4)
        setState(StateFlags(quint32(f.state)));
    if (v >= 5 && v <= 7)
        setOrientation(Qt::Orientation(f.orientation));
    if (v >= 6)
        m_currentFlags = quint32(f.currentFlags);
    if (v >= 7)
        setExternalDragEnabled(f.externalDrag != 0);
}

} // namespace quorvel::Gui::Graphics::Items
