#include "graphicsEdit.h"

#include "itemRules.h"
#include "remoteControl/CBinarySection.h"
#include "remoteControl/CRemoteActionData.h"

#include <QLineEdit>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsEdit::m_typeId = QStringLiteral("CGraphicsEdit");

CGraphicsEdit::CGraphicsEdit(quint64 uniqueId, QGraphicsItem *parent, Qt::WindowFlags flags)
    : CProxyWidgetData(RCT_Edit, uniqueId, parent, flags)
{
    setTargetType(TT_DirectAccess);
    makeLineEdit();
    // Hosting the entry resizes the proxy to the entry, so it comes before the geometry.
    attachLineEdit();
    setUniqueId(uniqueId);
    setRect(QRectF(QPointF(), sizeHint(Qt::PreferredSize)));
    setWorkMode(WM_Edit);
}

CGraphicsEdit::CGraphicsEdit(const CGraphicsEdit &other)
    : CProxyWidgetData(RCT_Edit, other.uniqueId())
{
    setTargetType(TT_DirectAccess);
    makeLineEdit();
    attachLineEdit();
    *this = other;
}

CGraphicsEdit &CGraphicsEdit::operator=(const CGraphicsEdit &other)
{
    if (this == &other)
        return *this;
    CProxyWidgetData::operator=(other);
    m_edit->setText(other.m_edit->text());
    setWorkMode(other.workMode());
    return *this;
}

CGraphicsEdit::~CGraphicsEdit() = default;

CGraphicsEdit *CGraphicsEdit::createItem(const CGraphicsEdit *other)
{
    return other ? new CGraphicsEdit(*other) : new CGraphicsEdit(0);
}

void CGraphicsEdit::makeLineEdit()
{
    m_edit = new QLineEdit;
    m_edit->setAlignment(Qt::AlignRight);
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
}

void CGraphicsEdit::attachLineEdit()
{
    setWidget(m_edit);
    connect(m_edit, &QLineEdit::editingFinished, this, &CGraphicsEdit::onValueChanged);
}

QSizeF CGraphicsEdit::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    return ItemRules::lineSizeHint(which, constraint, 24, "CGraphicsEdit");
}

void CGraphicsEdit::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    setData(0, key);
    emit functionKeysChanged(uniqueId());
}

TrackerMovingDirections CGraphicsEdit::trackerMovingDirections(TrackerHandle handle) const
{
    return ItemRules::widthOnlyDirections(handle);
}

void CGraphicsEdit::setWorkMode(WorkMode mode)
{
    // The hosted entry takes the focus in every mode (its policy decides).
    beginHostedWorkMode(mode, true);
    if (mode == WM_Operate) {
        setInternalFlag(IF_RemoteUpdate, true);
        m_edit->setText(remoteValue(QVariant()).toString());
        m_edit->deselect();
        m_edit->setReadOnly(false);
        m_edit->setFocusPolicy(Qt::WheelFocus);
        setInternalFlag(IF_RemoteUpdate, false);
    } else {
        m_edit->setText(QString());
        m_edit->deselect();
        m_edit->setReadOnly(true);
        m_edit->setFocusPolicy(Qt::StrongFocus);
    }
    endHostedWorkMode(mode);
}

void CGraphicsEdit::onValueChanged()
{
    static bool busy = false;
    if (busy)
        return;
    if (hasInternalFlag(IF_RemoteUpdate)) {
        setInternalFlag(IF_RemoteUpdate, false);
        return;
    }
    busy = true;
    if (data(4).toInt() != int(WM_Operate)) {
        busy = false;
        return;
    }
    if (actionType() != AT_None && !controlFlags().testFlag(CF_Conflicted)) {
        CRemoteActionData record;
        record.functionKey = functionKey();
        record.actionType = actionType();
        record.senderId = QVariant(qulonglong(uniqueId()));
        record.value = QVariant(m_edit->text());
        m_inTryAction = true;
        emit tryAction(record);
        m_inTryAction = false;
        if (record.result == CRemoteActionData::ResultRefused) {
            m_edit->setText(remoteValue(QVariant()).toString());
            busy = false;
            return;
        }
        if (record.result != CRemoteActionData::ResultAccepted) {
            m_edit->setText(record.value.toString());
            emit action(record);
        }
        CControlData::setRemoteValue(record.value, QVariant(), false);
    }
    clearFocus();
    busy = false;
}

void CGraphicsEdit::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    CControlData::setRemoteValue(value, key, flag);
    if (workMode() != WM_Operate || !m_edit || m_inTryAction)
        return;
    setInternalFlag(IF_RemoteUpdate, flag);
    m_edit->setText(value.toString());
    setInternalFlag(IF_RemoteUpdate, false);
}

void CGraphicsEdit::serializeBinary(QDataStream &stream, bool load)
{
    CControlData::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    QString text = m_edit->text();
    QString labelText = label();
    qint16 alignment = qint16(labelAlignment());
    if (!load) {
        section.field(text).field(labelText).field(alignment);
        return;
    }
    if (!section.ok() || section.version() <= 0)
        return;
    section.field(text).field(labelText);
    if (section.version() >= 2)
        section.field(alignment);
    if (!section.ok())
        return;
    m_edit->setText(text);
    setLabel(labelText, Qt::AlignBottom);
    if (section.version() >= 2)
        setLabel(labelText, ItemRules::storedAlignment(alignment));
}

} // namespace quorvel::Gui::Graphics::Items
