// The large EQ view: binding to one EQ key, the layout of EQ and label, the label text, the
// EQ's view-activation command, help by EQ type, no zoom; and its header.
#include "CLargeEqView.h"
#include "CLargeEqViewHeader.h"
#include "CRemoteControlsScene.h"
#include "CRemoteViewContentWidget.h"
#include "RemoteViewSteps.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CRemLib.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/group.h"

#include "CQuorvelStyle.h"
#include "CSpeakerSetupInfo.h"
#include "Graphics/Items/graphicsEqControl.h"
#include "Graphics/Items/graphicsEq_.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "remoteControl/CRemoteActionData.h"

#include <QApplication>
#include <QGraphicsLinearLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsWidget>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <memory>

namespace P7742::GUI::Views::RemoteView {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::KeyType;
using quorvel::Gui::Graphics::Items::AGraphicsEq;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsEqControl;
namespace Gui = quorvel::Gui;

namespace {

// Channel n's letter (1 is "A"); empty for no channel.
QString largeEqChannelLetter(int channel)
{
    return channel >= 1 && channel <= 26 ? QString(QChar(QLatin1Char('A').unicode() + channel - 1)) : QString();
}

// "name | setup (number)", every empty part left out with its separator.
QString largeEqChannelText(const QString &name, const QString &setup, const QString &number)
{
    QStringList parts;
    for (const QString &part : { name, setup }) {
        if (!part.isEmpty())
            parts << part;
    }
    QString text = parts.join(QLatin1String(" | "));
    if (!number.isEmpty())
        text += text.isEmpty() ? number : QStringLiteral(" (%1)").arg(number);
    return text;
}

const QPointF kOutOfSight(-10000, -10000);

} // namespace

// ---- The header -----------------------------------------------------------------------------

void CLargeEqViewHeader::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    CViewHeader::onAppOpModeChanged(oldMode, newMode);
    if (QPushButton *close = closeButton()) {
        close->setEnabled(true);
        close->show();
    }
}

void CLargeEqViewHeader::setEditButtonCreate(bool)
{
}

// ---- The view -----------------------------------------------------------------------------

CLargeEqView::CLargeEqView(quint64 viewId, QWidget *parent)
    : CRemoteView(viewId, parent)
{
    setViewHeader(new CLargeEqViewHeader(this));
    if (CRemoteViewContentWidget *content = canvas()) {
        disconnect(content, &CRemoteItemView::tryAction, this, &CRemoteView::tryAction);
        connect(content, &CRemoteItemView::tryAction, this, &CLargeEqView::onTryAction);
    }
}

CLargeEqView::~CLargeEqView() = default;

bool CLargeEqView::setTarget(const CKey &key)
{
    if (key.type() != KeyType::DeviceProperty && key.type() != KeyType::GroupProperty)
        return false;
    m_target = key;
    const Gui::RemoteControlType eqType = eqItemType(Controller::CRemLib::extendedId(key.propertyName()), true);
    CRemoteViewContentWidget *content = canvas();
    if (eqType == Gui::RCT_Unknown || !content)
        return false;
    std::unique_ptr<CControlData> control(CControlData::createItem(Gui::RCT_Eq));
    auto *eqControl = dynamic_cast<CGraphicsEqControl *>(control.get());
    if (!eqControl)
        return false;
    control->setPos(kOutOfSight);
    control->setColorIndex(CControlData::CT_LabelFont, CRemoteItemView::kNewLabelFontIndex);
    control->setActionType(Gui::AT_Value);
    control->setTargetType(key.type() == KeyType::DeviceProperty ? Gui::TT_DirectAccess : Gui::TT_Group);
    control->setFunctionKey(key.toString());
    control->setControlFlag(Gui::ControlFlag(kLargeEqFlag));
    std::unique_ptr<CControlData> eq(CControlData::createItem(eqType));
    if (auto *large = dynamic_cast<AGraphicsEq *>(eq.get()); large && eqControl->setEqControl(large))
        eq.release();
    m_eqControlId = content->addItemToView(control.get(), false);
    if (m_eqControlId == 0)
        return false;
    layoutEq();
    return true;
}

void CLargeEqView::layoutEq()
{
    CRemoteViewContentWidget *content = canvas();
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(10, 10, 10, 8);
    layout->setSpacing(8);
    m_titleLabel = new QLabel;
    if (auto *style = qobject_cast<Gui::CQuorvelStyle *>(QApplication::style()))
        m_titleLabel->setFont(style->font(0));
    QGraphicsProxyWidget *proxy = content->remoteScene()->addWidget(m_titleLabel);
    proxy->setPos(kOutOfSight);
    updateTargetText();
    layout->addItem(proxy);
    content->mainWidget()->setLayout(layout);
    // The control's item arrives with the data model's notice of the registered record: already
    // when the notice came inside addItemToView, else onRemoteItemAdded adds it.
    addEqToLayout();
}

void CLargeEqView::addEqToLayout()
{
    CRemoteViewContentWidget *content = canvas();
    auto *layout = content ? dynamic_cast<QGraphicsLinearLayout *>(content->mainWidget()->layout()) : nullptr;
    CGraphicsEqControl *eqControl = getEqControl();
    if (!layout || !eqControl)
        return;
    for (int i = 0; i < layout->count(); ++i)
        if (layout->itemAt(i) == eqControl)
            return;
    layout->insertItem(0, eqControl);
    layout->setStretchFactor(eqControl, 10);
}

void CLargeEqView::onRemoteItemAdded(qulonglong id, QVariant v)
{
    CRemoteView::onRemoteItemAdded(id, v);
    if (id != 0 && id == m_eqControlId)
        addEqToLayout();
}

CGraphicsEqControl *CLargeEqView::getEqControl() const
{
    CRemoteViewContentWidget *content = canvas();
    return content ? dynamic_cast<CGraphicsEqControl *>(content->findItem(m_eqControlId)) : nullptr;
}

Gui::RemoteControlType CLargeEqView::remoteControlType() const
{
    const CGraphicsEqControl *control = getEqControl();
    const AGraphicsEq *eq = control ? control->eqControl() : nullptr;
    return eq ? eq->controlType() : Gui::RCT_Unknown;
}

void CLargeEqView::updateTargetText()
{
    if (!m_titleLabel)
        return;
    Controller::AController *controller = CRemoteItemView::installedController();
    QString text;
    if (controller && m_target.type() == KeyType::DeviceProperty) {
        DataModel::CDeviceChannelRecord channel(DataModel::CDeviceChannelRecord::M_ChannelName
                                                | DataModel::CDeviceChannelRecord::M_SpeakerSetup
                                                | DataModel::CDeviceChannelRecord::M_ChNumDisplay);
        channel.setUniqueId(CDeviceChannelKey(m_target.deviceId(), m_target.channelNumber()).toString());
        QString name;
        QString setup;
        QString number;
        if (controller->getRecord(&channel)) {
            name = channel.channelName();
            setup = channel.speakerSetupDisplayName();
            number = channel.chNumDisplay();
        } else {
            // A channel outside the project (a network amplifier's): its letter, and the
            // loudspeaker setup the amplifier reports.
            number = largeEqChannelLetter(m_target.channelNumber());
            quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo info;
            const auto *remLib = controller->remLib();
            const unsigned short speaker = remLib ? remLib->speakerId(m_target.deviceId(), m_target.channelNumber()) : 0;
            if (speaker != 0 && controller->speakerSetupInfo(speaker, info))
                setup = info.displayNameShort();
        }
        text = largeEqChannelText(name, setup, number);
    } else if (controller && m_target.type() == KeyType::GroupProperty) {
        DataModel::CGroupRecord group(DataModel::VM_Name);
        group.setUniqueId(QVariant::fromValue<qulonglong>(m_target.groupId()));
        if (controller->getRecord(&group))
            text = group.displayName();
    }
    m_titleLabel->setText(text);
}

void CLargeEqView::resizeEvent(QResizeEvent *event)
{
    CRemoteView::resizeEvent(event);
    if (CRemoteViewContentWidget *content = canvas())
        setResolution(content->size());
}

void CLargeEqView::onTryAction(Gui::CRemoteActionData &data)
{
    // The action data carries no target type; the EQ control's own says how its key reads.
    CKey key;
    const CGraphicsEqControl *control = getEqControl();
    const Gui::TargetType target = control ? control->targetType() : Gui::TT_None;
    if (target == Gui::TT_Group)
        key = CKey(KeyType::GroupProperty, data.functionKey);
    else if (target == Gui::TT_DirectAccess)
        key = CKey(KeyType::DeviceProperty, data.functionKey);
    if (key.isValid() && key.propertyName() == QLatin1String("ActivateViewId"))
        data.value = QVariant::fromValue<quint64>(m_senderViewId);
    emit tryAction(data);
}

void CLargeEqView::onActionHelp()
{
    QString topic = QStringLiteral("/P7742_RemoteViews.htm");
    switch (remoteControlType()) {
    case Gui::RCT_Eq16Band:
    case Gui::RCT_Eq64BandOverview:
    case Gui::RCT_Eq16BandLarge:
    case Gui::RCT_Eq16BandCurveSel:
    case Gui::RCT_Eq16BandCurveSelLarge:
        topic = QStringLiteral("/P7742_EQ_16-Band.htm");
        break;
    case Gui::RCT_Eq4Band:
    case Gui::RCT_Eq4BandLarge:
        topic = QStringLiteral("/P7742_EQ_4-Band.htm");
        break;
    default:
        break;
    }
    CApplication *app = CApplication::instance();
    if (Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr)
        gui->emitHelpRequest(topic);
}

} // namespace P7742::GUI::Views::RemoteView
