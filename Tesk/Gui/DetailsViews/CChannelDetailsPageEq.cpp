// The EQ page: building the graphs and their controls, switching views, the waiting state of
// the family's curves and the attempted actions.
#include "Gui/DetailsViews/CChannelDetailsPageEq.h"

#include "CQuorvelStyle.h"
#include "Controller/AController.h"
#include "Controller/CAppCommandManager.h"
#include "Controller/CRemoteManager.h"
#include "Controller/P7742Globals.h"
#include "Graphics/Items/graphicsEq16BandCurveSelection.h"
#include "Graphics/Items/graphicsEq4Band.h"
#include "Graphics/Items/graphicsEq64BandOverview.h"
#include "Graphics/Items/graphicsEqControl.h"
#include "Gui/DetailsViews/DetailsPageParts.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Types/DetailsViews/CChannelDetailsViewDefinition.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/DeviceType.h"
#include "remoteControl/ARemoteControl.h"
#include "remoteControl/CRemoteActionData.h"

#include <QGraphicsWidget>

#include <memory>

namespace P7742::GUI::DetailsViews {

namespace eqPageInternal {
using namespace quorvel::Gui::Graphics::Items;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
constexpr quorvel::Gui::ControlFlag kBackButtonFlag = quorvel::Gui::ControlFlag(0x10000000);
constexpr quint32 kTypeHolma = 0xA7000004;
constexpr quint32 kTypeWendo = 0xA700000B;
constexpr quint32 kTypeLx = 0xA7000008;

bool isFamily(quorvel::CoreLib::DeviceType type)
{
    using T = quorvel::CoreLib::DeviceType;
    return type == T::Tovan || type == T::Pessa || type == T::Ulvo || type == T::Wendo;
}

} // namespace eqPageInternal

using namespace eqPageInternal;
using pageParts::setWaiting;

CChannelDetailsPageEq::Visibility CChannelDetailsPageEq::visibility(int index, bool hasOverview)
{
    Visibility v;
    if (hasOverview) {
        v.overview = index == EV_Overview;
        v.control1 = index == EV_Eq1;
    } else {
        v.control1 = index == EV_Overview;
    }
    v.control2 = index == EV_Eq2;
    return v;
}

int CChannelDetailsPageEq::eqOfPropertyName(const QString &name)
{
    return name == QLatin1String("X_Eq1") || name == QLatin1String("X_Eq1AB") ? 1 : 2;
}

QString CChannelDetailsPageEq::largeEqView(int activeIndex)
{
    switch (activeIndex) {
    case EV_Eq1:
        return QStringLiteral("EQ1");
    case EV_Eq2:
        return QStringLiteral("EQ2");
    default:
        return QStringLiteral("EQ");
    }
}

bool CChannelDetailsPageEq::allLoaded(const QHash<QString, Flags> &table)
{
    for (const Flags &flags : table) {
        if (!flags.testFlag(DataModel::DPF_Loaded))
            return false;
    }
    return true;
}

CChannelDetailsPageEq::CChannelDetailsPageEq(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                             const CPageInfo &pageInfo)
    : AChannelDetailsPage(parent, definition, pageInfo)
{
    createItems();
}

CChannelDetailsPageEq::~CChannelDetailsPageEq()
{
    if (isMonitoring())
        monitorItems(false, nullptr);
    // Detaching deletes each graph with its control still alive.
    for (CGraphicsEqControl *control : { m_control1, m_control2, m_overviewControl }) {
        if (control)
            control->setEqControl(nullptr);
    }
    m_control1 = m_control2 = m_overviewControl = nullptr;
    m_curve1 = m_curve2 = nullptr;
    m_overview = nullptr;
}

AGraphicsEq *CChannelDetailsPageEq::createEq(RemoteControlType type)
{
    const quint64 id = quorvel::Gui::ARemoteControl::nextUniqueId(true);
    AGraphicsEq *eq = nullptr;
    switch (int(type)) {
    case quorvel::Gui::RCT_Eq4Band:
        eq = new CGraphicsEq4Band(id);
        break;
    case quorvel::Gui::RCT_Eq16BandCurveSel:
        eq = new CGraphicsEq16BandCurveSelection(id);
        break;
    case quorvel::Gui::RCT_Eq64BandOverview:
        eq = new CGraphicsEq64BandOverview(id);
        break;
    default:
        qCritical("Unsupported Remote Control Type %d in %s", int(type), "createEq");
        break;
    }
    if (eq) {
        eq->init();
        eq->createSubItems(true);
        if (type == quorvel::Gui::RCT_Eq4Band || type == quorvel::Gui::RCT_Eq16BandCurveSel)
            eq->setControlFlag(kBackButtonFlag);
        eq->setMargins(QMargins(0, 3, 0, 0));
    }
    storeUniqueId(FI_EqLast, id);
    return eq;
}

CGraphicsEqControl *CChannelDetailsPageEq::createControl(const QString &property, int function)
{
    auto *control = dynamic_cast<CGraphicsEqControl *>(
        createItem(quorvel::Gui::RCT_Eq, property, function, nullptr, RU_PropertyRange, 0, 0));
    if (!control)
        return nullptr;
    control->setLabel(QString(), Qt::AlignBottom);
    control->setControlFlag(kBackButtonFlag);
    Controller::AController *controller = installedController();
    if (controller && controller->remoteManager()
        && controller->remoteManager()->isContainedInGroupEq(info()->targetKey(), property))
        control->setItemConflicted(true);
    return control;
}

void CChannelDetailsPageEq::createItems()
{
    if (uniqueId(FI_EqFirst) != 0)
        return;
    const auto *channel = dynamic_cast<const CChannelDetailsViewDefinition *>(info());
    const quint32 type = channel ? quint32(channel->deviceType()) : 0;
    if (type >= kTypeHolma && type <= kTypeWendo && type != kTypeLx) {
        if (isFamily(channel->deviceType()))
            createFamilyItems();
        else
            createSingleItems();
    }
    layoutContent();
}

void CChannelDetailsPageEq::createFamilyItems()
{
    // Owned here until a control takes them: a graph no control holds goes with this scope.
    std::unique_ptr<AGraphicsEq> curve1(createEq(quorvel::Gui::RCT_Eq16BandCurveSel));
    std::unique_ptr<AGraphicsEq> curve2(createEq(quorvel::Gui::RCT_Eq16BandCurveSel));
    std::unique_ptr<AGraphicsEq> overview(createEq(quorvel::Gui::RCT_Eq64BandOverview));

    m_control1 = createControl(QStringLiteral("X_Eq1AB"), FI_EqFirst);
    if (m_control1 && curve1) {
        m_curve1 = static_cast<CGraphicsEq16BandCurveSelection *>(curve1.get());
        connect(m_curve1, &CControlDataWidget::functionKeysChanged, this, &CChannelDetailsPageEq::onFunctionKeysChanged);
        if (m_control1->setEqControl(m_curve1))
            curve1.release();
        else
            m_curve1 = nullptr;
    }
    if (m_control1)
        m_control1->CControlData::setVisible(false);
    m_control2 = createControl(QStringLiteral("X_Eq2AB"), FI_EqFirst + 1);
    if (m_control2 && curve2) {
        m_curve2 = static_cast<CGraphicsEq16BandCurveSelection *>(curve2.get());
        connect(m_curve2, &CControlDataWidget::functionKeysChanged, this, &CChannelDetailsPageEq::onFunctionKeysChanged);
        if (m_control2->setEqControl(m_curve2))
            curve2.release();
        else
            m_curve2 = nullptr;
    }
    if (m_control2)
        m_control2->CControlData::setVisible(false);

    // The overview's control: a copy of control 2 in the scene only, outside the item list.
    // The copy is owned here until it is known to be an EQ control.
    if (m_control2) {
        std::unique_ptr<CControlData> copy(CControlData::createItem(quorvel::Gui::RCT_Eq, m_control2));
        if ((m_overviewControl = dynamic_cast<CGraphicsEqControl *>(copy.get())))
            copy.release();
    }
    // The copy takes control 2's hidden state with its flags, and the graph attached below
    // would take it from there and stay hidden when the page shows the overview.
    if (m_overviewControl)
        m_overviewControl->CControlData::setVisible(true);
    if (m_overviewControl) {
        m_overviewControl->setColorIndex(CControlData::ColorType(3), 5);
        if (m_control1) {
            m_overviewControl->CControlData::setMinimumSize(m_control1->CControlData::minimumSize());
            m_overviewControl->CControlData::setMaximumSize(m_control1->CControlData::maximumSize());
        }
        m_overviewControl->setLabel(QString(), Qt::AlignBottom);
        m_overviewControl->setParentItem(pageBody());
        if (!m_overviewControl->scene())
            remoteScene()->addItem(m_overviewControl);
        m_overviewControl->setControlFlag(kBackButtonFlag);
        if (overview && m_overviewControl->setEqControl(overview.get()))
            m_overview = static_cast<CGraphicsEq64BandOverview *>(overview.release());
    }
    Controller::AController *controller = installedController();
    if (m_overview && m_overview->type() == QGraphicsItem::UserType + quorvel::Gui::RCT_Eq64BandOverview && controller
        && controller->remoteManager()) {
        const bool c1 = controller->remoteManager()->isContainedInGroupEq(info()->targetKey(), QStringLiteral("X_Eq1"));
        const bool c2 = controller->remoteManager()->isContainedInGroupEq(info()->targetKey(), QStringLiteral("X_Eq2"));
        if (c1 || c2)
            m_overviewControl->setItemConflicted(true);
        m_overview->setEqConflicted(quorvel::CoreLib::DataTypes::Eqx1, c1);
        m_overview->setEqConflicted(quorvel::CoreLib::DataTypes::Eqx2, c2);
    }
    if (m_overviewControl) {
        connect(m_overviewControl, &CControlDataWidget::tryAction, this, &CChannelDetailsPageEq::onTryAction);
        connect(m_overviewControl, &CControlDataWidget::action, this, &CChannelDetailsPageEq::onAction);
        connect(m_overviewControl, &CGraphicsEqControl::defaultValue, this, &CChannelDetailsPageEq::onDefaultValue);
    }
    if (m_control1) {
        const CDevicePropertyKey base(m_control1->functionKey());
        auto keyOf = [&base](const char *name) {
            CDevicePropertyKey key(base);
            key.setPropertyName(QString::fromLatin1(name));
            return key.toString();
        };
        if (m_overview)
            m_overview->setFunctionKey(keyOf("X_Eq"));
        if (m_curve1)
            m_curve1->setFunctionKey(keyOf("X_Eq1AB"));
        if (m_control2)
            m_control2->setFunctionKey(keyOf("X_Eq2AB"));
        if (m_curve2)
            m_curve2->setFunctionKey(keyOf("X_Eq2AB"));
    }
    setActivePageIndex(m_activeEqPage);
}

void CChannelDetailsPageEq::createSingleItems()
{
    auto *control = dynamic_cast<CGraphicsEqControl *>(
        createItem(quorvel::Gui::RCT_Eq, QStringLiteral("X_Eq"), FI_EqFirst, nullptr, RU_PropertyRange, 0, 0));
    std::unique_ptr<AGraphicsEq> graph(createEq(quorvel::Gui::RCT_Eq4Band));
    if (!control || control->type() != QGraphicsItem::UserType + quorvel::Gui::RCT_Eq)
        return;
    m_control1 = control;
    m_control1->setLabel(QString(), Qt::AlignBottom);
    m_control1->setControlFlag(kBackButtonFlag);
    connect(m_control1, &CControlDataWidget::functionKeysChanged, this, &CChannelDetailsPageEq::onFunctionKeysChanged);
    Controller::AController *controller = installedController();
    if (controller && controller->remoteManager()
        && controller->remoteManager()->isContainedInGroupEq(info()->targetKey(), QStringLiteral("X_Eq")))
        m_control1->setItemConflicted(true);
    if (graph && m_control1->setEqControl(graph.get()))
        graph.release();
}

void CChannelDetailsPageEq::setActivePageIndex(qint16 index)
{
    const Visibility v = visibility(index, m_overviewControl != nullptr);
    if (m_control1) {
        m_control1->CControlData::setVisible(v.control1);
        m_control1->update();
    }
    if (m_overviewControl) {
        m_overviewControl->CControlData::setVisible(v.overview);
        m_overviewControl->update();
    }
    if (m_control2) {
        m_control2->CControlData::setVisible(v.control2);
        m_control2->update();
    }
    m_activeEqPage = index;
    viewport()->update();
}

void CChannelDetailsPageEq::layoutContent()
{
    if (!pageBody())
        return;
    const QRectF body = pageBody()->geometry();
    for (CGraphicsEqControl *control : { m_control1, m_control2, m_overviewControl }) {
        if (control)
            control->setRect(body);
    }
}

void CChannelDetailsPageEq::onFunctionKeysChanged(qulonglong uid)
{
    onItemFunctionKeysChanged(uid);
    if (uid == 0 || !m_overview)
        return;
    QHash<QString, Flags> *table = nullptr;
    CGraphicsEqControl *control = nullptr;
    if (m_control1 && uid == m_control1->uniqueId()) {
        table = &m_eq1Flags;
        control = m_control1;
    } else if (m_control2 && uid == m_control2->uniqueId()) {
        table = &m_eq2Flags;
        control = m_control2;
    } else {
        return;
    }
    const QStringList keys = control->functionKeys();
    for (auto it = table->begin(); it != table->end();) {
        if (!keys.contains(it.key()))
            it = table->erase(it);
        else
            ++it;
    }
    for (const QString &key : keys) {
        if (!table->contains(key))
            table->insert(key, Flags());
    }
}

void CChannelDetailsPageEq::onDevicePropertyChanged(QString id, qulonglong changes)
{
    constexpr qulonglong kValue = DataModel::CDevicePropertyRecord::M_Value;
    constexpr qulonglong kFlags = DataModel::CDevicePropertyRecord::M_Flags;
    if (CDevicePropertyKey(id).deviceId() != info()->targetKey().deviceId())
        return;
    // The base first: it sets the control's (and so its curve's) waiting state from this one
    // key; the curve's state below then follows every key of its EQ.
    AChannelDetailsPage::onDevicePropertyChanged(id, changes);
    const QList<CControlData *> filed = remoteScene()->itemList().itemsByKey(id);
    Controller::AController *controller = installedController();
    if ((changes & (kValue | kFlags)) && m_overview && !filed.isEmpty()
        && filed.first()->controlType() == quorvel::Gui::RCT_Eq && controller) {
        const bool eq1 = eqOfPropertyName(CDevicePropertyKey(filed.first()->functionKey()).propertyName()) == 1;
        CGraphicsEq16BandCurveSelection *curve = eq1 ? m_curve1 : m_curve2;
        QHash<QString, Flags> &table = eq1 ? m_eq1Flags : m_eq2Flags;
        DataModel::CDevicePropertyRecord record(kValue | kFlags);
        record.setUniqueId(QVariant(id));
        if (controller->getRecord(&record)) {
            if (changes & kValue)
                m_overview->setRemoteValue(record.value(), QVariant(id), true);
            if (changes & kFlags) {
                const bool was = table.value(id).testFlag(DataModel::DPF_Loaded);
                const bool now = record.isLoaded();
                if (was != now)
                    table.insert(id, now ? Flags(DataModel::DPF_Loaded) : Flags());
                setWaiting(curve, !allLoaded(table));
                quorvel::Gui::StateFlags both;
                if (m_curve1)
                    both |= m_curve1->state();
                if (m_curve2)
                    both |= m_curve2->state();
                m_overview->setState(both);
            }
        }
    }
}

void CChannelDetailsPageEq::nameLargeEqCommand(quorvel::Gui::CRemoteActionData &data, const QString &view) const
{
    if (data.actionType != quorvel::Gui::AT_AppCommand)
        return;
    for (auto target : { quorvel::Gui::TT_DirectAccess, quorvel::Gui::TT_Group }) {
        std::unique_ptr<quorvel::CoreLib::DataTypes::CKey> key(P7742::keyFromString(data.functionKey, target));
        if (key && key->isValid()) {
            if (key->propertyName() == Controller::CAppCommandManager::appCommand(Controller::ShowLargeEq))
                data.value = view;
            return;
        }
    }
}

void CChannelDetailsPageEq::onTryAction(quorvel::Gui::CRemoteActionData &data)
{
    nameLargeEqCommand(data, QStringLiteral("EQ"));
    bool number = false;
    data.functionKey.toInt(&number);
    // The standard handling sends an integer sub-control key itself: once is enough.
    if (number)
        standardTryAction(data);
    else
        emit tryAction(data);
}

void CChannelDetailsPageEq::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    AChannelDetailsPage::updateStyleSettings(style);
    if (m_overviewControl)
        m_overviewControl->onColorPaletteChanged();
}

} // namespace P7742::GUI::DetailsViews
