#include "Gui/CModeSettingsWidget.h"

#include "CQuorvelStyle.h"
#include "Controller/P7742Text.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QRadioButton>

namespace P7742::GUI {

CModeSettingsWidget::CModeSettingsWidget(QWidget *parent, Qt::WindowFlags flags)
    : CStyleWidget(parent, flags)
{
    setupUi();
    retranslateUi();
    for (QRadioButton *button : { m_configuration, m_tuning, m_show })
        connect(button, &QRadioButton::clicked, this, &CModeSettingsWidget::onModeChange);
    if (CMainWindow *window = GetMainWindow()) {
        const std::pair<AppAction, QRadioButton *> actions[] = {
            { AA_ModeConfiguration, m_configuration }, { AA_ModeTuning, m_tuning }, { AA_ModeShow, m_show } };
        for (const auto &[value, button] : actions) {
            if (QAction *action = window->action(value))
                connect(action, &QAction::triggered, button, &QRadioButton::click);
        }
    }
}

void CModeSettingsWidget::setupUi()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_configuration = new QRadioButton(this);
    m_tuning = new QRadioButton(this);
    m_show = new QRadioButton(this);
    for (QRadioButton *button : { m_configuration, m_tuning, m_show })
        layout->addWidget(button);
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
}

void CModeSettingsWidget::retranslateUi()
{
    m_configuration->setText(P7742Text::configuration());
    m_tuning->setText(P7742Text::tuning());
    m_show->setText(P7742Text::show());
    m_configuration->setToolTip(tr("Configure amplifiers and channels, create function groups and Remote views. (%1)")
                                    .arg(actionShortcutText(AA_ModeConfiguration)));
    m_tuning->setToolTip(tr("Fine-tune the system. (%1)").arg(actionShortcutText(AA_ModeTuning)));
    m_show->setToolTip(tr("Run the show. (%1)").arg(actionShortcutText(AA_ModeShow)));
}

ApplicationOperationMode CModeSettingsWidget::currentSelectedMode() const
{
    if (m_configuration->isChecked())
        return AOM_Edit;
    if (m_show->isChecked())
        return AOM_Show;
    if (m_tuning->isChecked())
        return AOM_Rehearse;
    return AOM_Undefined;
}

void CModeSettingsWidget::setMode(ApplicationOperationMode mode)
{
    switch (mode) {
    case AOM_MonitoringOff:
    case AOM_Edit:
        m_configuration->setChecked(true);
        break;
    case AOM_Rehearse:
        m_tuning->setChecked(true);
        break;
    case AOM_Show:
    case AOM_ShowNLock:
        m_show->setChecked(true);
        break;
    default:
        qWarning("%s unknown mode %d!", "setMode", int(mode));
        break;
    }
}

void CModeSettingsWidget::onModeChange()
{
    const ApplicationOperationMode mode = currentSelectedMode();
    if (mode != AOM_Undefined)
        emit requestAppOpModeChange(mode);
}

void CModeSettingsWidget::onProjectInfoChanged(qulonglong) {}

void CModeSettingsWidget::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CStyleWidget::updateStyleSettings(style);
    if (style == nullptr)
        return;
    for (QRadioButton *button : { m_configuration, m_tuning, m_show }) {
        if (button)
            button->setFont(style->font(0));
    }
}

} // namespace P7742::GUI
