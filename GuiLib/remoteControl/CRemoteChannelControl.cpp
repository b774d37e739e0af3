#include "CRemoteChannelControl.h"

#include "CRemoteControlsList.h"
#include "CRemotePushButton.h"

#include <QVBoxLayout>

namespace quorvel::Gui {

CRemoteChannelControl::CRemoteChannelControl(bool assignUniqueId, QWidget *parent,
                                             const QString &functionKey, ActionType)
    : ARemoteControl(assignUniqueId, parent, functionKey, AT_Value)
{
    setType(RCT_Channel);
    struct Button
    {
        const char *caption;
        const char *functionKey;
        int colorIndex;
        quint64 id;
    };
    static const Button buttons[] = {
        {"MUTE", "0.01/1/Config_Mute/0", 2, 1},
        {"POWER", "0.01/0/Config_Power/0", 4, 2},
    };
    CRemoteControlsList *list = ensureSubControls();
    for (const Button &entry : buttons) {
        auto *button = new CRemotePushButton(false, nullptr, QString::fromLatin1(entry.caption),
                                             QString::fromLatin1(entry.functionKey),
                                             entry.colorIndex);
        button->setUniqueId(entry.id);
        list->addControl(button);
    }
    connectButtons();
}

CRemoteChannelControl &CRemoteChannelControl::operator=(const CRemoteChannelControl &other)
{
    ARemoteControl::operator=(other);
    connectButtons();
    return *this;
}

void CRemoteChannelControl::connectButtons()
{
    for (ARemoteControl *button : subControls()->controls()) {
        connect(button, &ARemoteControl::tryAction, this, &ARemoteControl::tryAction,
                Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
        connect(button, &ARemoteControl::action, this, &ARemoteControl::action,
                Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    }
}

CRemoteChannelControl *CRemoteChannelControl::createObject(const CRemoteChannelControl *source)
{
    auto *control = new CRemoteChannelControl(false, nullptr, QString(), AT_None);
    if (source)
        *control = *source;
    return control;
}

bool CRemoteChannelControl::createWidget()
{
    if (widget())
        return false;
    setWidget(new QWidget(parentWidget()));
    createSubWidgets();
    return true;
}

void CRemoteChannelControl::initWidget()
{
    QWidget *w = widget();
    if (w) {
        w->setFocusPolicy(Qt::StrongFocus);
        w->setAutoFillBackground(true);
        w->setBackgroundRole(QPalette::Mid);
    }
    ARemoteControl::initWidget();
    if (!w || !subControls())
        return;
    auto *layout = new QVBoxLayout(w);
    for (ARemoteControl *control : subControls()->controls()) {
        if (control->widget())
            layout->addWidget(control->widget());
    }
}

} // namespace quorvel::Gui
