#include "graphicsComboBox.h"

#include "itemRules.h"
#include "remoteControl/CBinarySection.h"
#include "remoteControl/CRemoteActionData.h"

#include <QFrame>
#include <QWheelEvent>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsComboBox::m_typeId = QStringLiteral("CGraphicsComboBox");

namespace {
// A QString and a QVariant take at least four bytes each.
constexpr qint64 minEntryBytes = 8;
} // namespace

// ---- box ----

CItemComboBox::CItemComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

bool CItemComboBox::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    Q_UNUSED(event)
    return false;
}

void CItemComboBox::showPopup()
{
    QComboBox::showPopup();
    if (!m_openUp)
        return;
    auto *container = findChild<QFrame *>(QString(), Qt::FindDirectChildrenOnly);
    if (!container)
        return;
    // Its lower edge meets the box's upper edge, wherever the style placed it.
    container->move(container->x(), mapToGlobal(QPoint(0, 0)).y() - container->height());
    container->raise();
}

void CItemComboBox::hidePopup()
{
    QComboBox::hidePopup();
    setFocus(Qt::PopupFocusReason);
}

void CItemComboBox::deselectEdit() { }

void CItemComboBox::setReadOnly(bool) { }

void CItemComboBox::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

// ---- item ----

CGraphicsComboBox::CGraphicsComboBox(quint64 uniqueId, const QString &label,
                                     QGraphicsItem *parent, Qt::WindowFlags flags)
    : CProxyWidgetData(RCT_List, uniqueId, parent, flags)
{
    makeBox();
    setTargetType(TT_DirectAccess);
    setWorkMode(WM_Edit);
    setFocusPolicy(Qt::StrongFocus);
    const QSizeF preferred = sizeHint(Qt::PreferredSize);
    m_box->setGeometry(QRect(0, 0, qRound(preferred.width()), qRound(preferred.height())));
    setWidget(m_box);
    connect(m_box, qOverload<int>(&QComboBox::activated), this,
            &CGraphicsComboBox::onCurrentIndexChanged);
    if (!label.isEmpty())
        setLabel(label, Qt::AlignBottom);
}

CGraphicsComboBox::CGraphicsComboBox(const CGraphicsComboBox &other)
    : CProxyWidgetData(RCT_List, other.uniqueId())
{
    makeBox();
    m_box->setGeometry(other.m_box->geometry());
    setWidget(m_box);
    setFocusPolicy(Qt::StrongFocus);
    // A copy also follows index changes made by the program.
    connect(m_box, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CGraphicsComboBox::onCurrentIndexChanged);
    *this = other;
}

void CGraphicsComboBox::makeBox()
{
    m_box = new CComboBox;
    m_box->setFocusPolicy(Qt::StrongFocus);
}

CGraphicsComboBox &CGraphicsComboBox::operator=(const CGraphicsComboBox &other)
{
    if (this == &other)
        return *this;
    CControlData::operator=(other);
    for (int i = 0; i < other.m_box->count(); ++i)
        m_box->addItem(other.m_box->itemText(i), other.m_box->itemData(i));
    setLabel(other.label(), other.labelAlignment());
    setWorkMode(workMode());
    return *this;
}

CGraphicsComboBox::~CGraphicsComboBox() = default;

CGraphicsComboBox *CGraphicsComboBox::createItem(const CGraphicsComboBox *other)
{
    return other ? new CGraphicsComboBox(*other) : new CGraphicsComboBox(0);
}

void CGraphicsComboBox::appendValue(const QString &text, const QVariant &value, const QString &)
{
    m_box->addItem(text, value);
}

void CGraphicsComboBox::clearValues(const QString &)
{
    m_box->clear();
}

void CGraphicsComboBox::removeValue(const QString &text, const QString &)
{
    for (int i = 0; i < m_box->count(); ++i) {
        if (m_box->itemText(i) == text) {
            m_box->removeItem(i);
            return;
        }
    }
}

void CGraphicsComboBox::removeValue(int index, const QString &)
{
    if (index >= 0 && index < m_box->count())
        m_box->removeItem(index);
}

bool CGraphicsComboBox::valueAt(int index, QString &text, QVariant &value, const QString &) const
{
    if (index < 0 || index >= m_box->count())
        return false;
    text = m_box->itemText(index);
    value = m_box->itemData(index);
    return true;
}

void CGraphicsComboBox::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    setData(0, key);
    emit functionKeysChanged(uniqueId());
}

int CGraphicsComboBox::findEntry(const QVariant &value) const
{
    const int role = value.userType() == QMetaType::QString ? int(Qt::DisplayRole) : int(Qt::UserRole);
    return m_box->findData(value, role, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void CGraphicsComboBox::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    if (!value.isValid())
        return;
    const int index = findEntry(value);
    if (index < 0)
        return;
    CControlData::setRemoteValue(m_box->itemData(index), key, flag);
    if (workMode() != WM_Operate)
        return;
    setInternalFlag(IF_RemoteUpdate, flag);
    m_box->setCurrentIndex(index);
    setInternalFlag(IF_RemoteUpdate, false);
}

void CGraphicsComboBox::onCurrentIndexChanged(int index)
{
    static bool busy = false;
    if (busy)
        return;
    busy = true;
    if (index >= 0 && workMode() == WM_Operate && actionType() != AT_None
        && !hasInternalFlag(IF_RemoteUpdate) && !controlFlags().testFlag(CF_Conflicted)) {
        CRemoteActionData data;
        data.functionKey = functionKey();
        data.actionType = actionType();
        data.index = targetType();
        data.flags &= ~1;
        data.senderId = QVariant(qulonglong(uniqueId()));
        data.value = m_box->itemData(index);
        emit tryAction(data);
        if (data.result == 1 || data.result == 2)
            setRemoteValue(data.value, QVariant(functionKey()), false);
        else if (data.result == CRemoteActionData::ResultAccepted)
            CControlData::setRemoteValue(data.value, QVariant(), false);
        else if (data.result == CRemoteActionData::ResultRefused)
            setRemoteValue(remoteValue(QVariant()), QVariant(), false);
    }
    busy = false;
}

void CGraphicsComboBox::setWorkMode(WorkMode mode)
{
    // The hosted box takes the focus in every mode (its policy decides).
    beginHostedWorkMode(mode, true);
    if (mode == WM_Operate) {
        setInternalFlag(IF_RemoteUpdate, true);
        m_box->setCurrentIndex(m_box->findData(remoteValue(QVariant()), Qt::UserRole,
                                               Qt::MatchExactly | Qt::MatchCaseSensitive));
        setInternalFlag(IF_RemoteUpdate, false);
    } else {
        m_box->setCurrentIndex(0);
    }
    endHostedWorkMode(mode);
}

void CGraphicsComboBox::setRect(const QRectF &rect)
{
    QGraphicsProxyWidget::setGeometry(rect);
    if (flags() & ItemSendsGeometryChanges)
        emit rectChanged(uniqueId(), rect);
    onRectChanged();
}

QSizeF CGraphicsComboBox::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    return ItemRules::lineSizeHint(which, constraint, 24, "CGraphicsCombo");
}

TrackerMovingDirections CGraphicsComboBox::trackerMovingDirections(TrackerHandle handle) const
{
    return ItemRules::widthOnlyDirections(handle);
}

void CGraphicsComboBox::serializeBinary(QDataStream &stream, bool load)
{
    CControlData::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    QPointF position = pos();
    QRectF rect(QPointF(), geometry().size());
    qint32 count = m_box->count();
    QString labelText = label();
    qint16 alignment = qint16(labelAlignment());
    if (!load) {
        section.field(position).field(rect).field(count);
        for (int i = 0; i < count; ++i) {
            QString text = m_box->itemText(i);
            QVariant value = m_box->itemData(i);
            section.field(text).variant(value);
        }
        section.field(labelText).field(alignment);
        return;
    }
    if (!section.ok() || section.version() < 1)
        return;
    section.point(position).rect(rect);
    section.ranged<qint32>(count, 0, CBinarySection::maxCount);
    if (!section.ok() || !CBinarySection::checkCount(stream, quint64(count), minEntryBytes))
        return;
    QVector<QPair<QString, QVariant>> entries(count);
    for (auto &entry : entries)
        section.field(entry.first).variant(entry.second);
    section.field(labelText);
    if (section.version() >= 2)
        section.field(alignment);
    if (!section.ok())
        return;
    setRect(rect);
    setPos(position);
    for (const auto &entry : qAsConst(entries))
        m_box->addItem(entry.first, entry.second);
    setLabel(labelText, Qt::AlignBottom);
    if (section.version() >= 2)
        setLabel(labelText, ItemRules::storedAlignment(alignment));
}

} // namespace quorvel::Gui::Graphics::Items
