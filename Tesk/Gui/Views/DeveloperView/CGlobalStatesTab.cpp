// The tab "Global States": a name/value table rebuilt on "Refresh" and after a mode request.
#include "Gui/Views/DeveloperView/CGlobalStatesTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace P7742::GUI::Views::DeveloperView {

namespace {

const char *const kGlobalOpModeNames[] = { "MonitoringOff", "Edit", "Rehearse", "Show", "ShowNLock" };
const char *const kGlobalOnlineModeNames[] = { "Offline", "Online" };
const char *const kGlobalModeButtons[] = { "AOM_MonitoringOff", "AOM_Edit", "AOM_Rehearse", "AOM_Show",
                                           "AOM_ShowNLock" };

struct GlobalOptionRow
{
    const char *name;
    int flag;
};
constexpr GlobalOptionRow kGlobalOptionRows[] = {
    { "CmdLnOpt: NoLock", CApplication::O_NoLock },
    { "CmdLnOpt: NoJoin", CApplication::O_NoJoin },
    { "CmdLnOpt: MultiInstance", CApplication::O_MultiInstance },
    { "CmdLnOpt: LogArrayVerification", CApplication::O_LogArrayVerification },
    { "CmdLnOpt: NoDesktopSettingsAware", CApplication::O_NoDesktopSettingsAware },
};

template<std::size_t N> QString globalModeText(const char *const (&names)[N], int value)
{
    if (value >= 0 && value < int(N))
        return QString::fromLatin1(names[value]);
    return QStringLiteral("Invalid (%1)").arg(value);
}

} // namespace

CGlobalStatesTab::CGlobalStatesTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void CGlobalStatesTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    m_table = new CDiagnosticTable(QStringLiteral("Global states"), { { "Name", 140 }, { "Value", 0 } }, this);
    layout->addWidget(m_table);
    auto *modes = new QGroupBox(QStringLiteral("Application Operation Mode"), this);
    auto *row = new QHBoxLayout(modes);
    m_modes = new QButtonGroup(this);
    m_modes->setExclusive(true);
    int id = 0;
    for (const char *text : kGlobalModeButtons) {
        auto *button = new QPushButton(QString::fromLatin1(text), modes);
        button->setCheckable(true);
        m_modes->addButton(button, id++);
        row->addWidget(button);
    }
    layout->addWidget(modes);
    connect(m_table->refreshButton(), &QPushButton::clicked, this, &CGlobalStatesTab::onGlobalStatesRefreshBtnClicked);
    connect(m_modes, &QButtonGroup::idClicked, this,
            &CGlobalStatesTab::onGlobalStatesAOM_GroupClicked);
}

void CGlobalStatesTab::onGlobalStatesRefreshBtnClicked()
{
    m_table->clearRows();
    Controller::AController *controller = developerController();
    const bool sleepBlocked = controller && controller->isAutoSleepBlocked();
    m_table->appendRow({ QStringLiteral("AutoSleepBlocked"), sleepBlocked ? QStringLiteral("YES") : QStringLiteral("NO") });
    m_table->appendRow({ QStringLiteral("Online Mode"), globalModeText(kGlobalOnlineModeNames, int(appOnlineMode)) });
    const int opMode = int(appOpMode);
    m_table->appendRow({ QStringLiteral("Operation Mode"), globalModeText(kGlobalOpModeNames, opMode) });
    if (QAbstractButton *button = m_modes->button(opMode)) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = m_modes->checkedButton()) {
        // No button stands for an unknown mode: none stays checked.
        m_modes->setExclusive(false);
        checked->setChecked(false);
        m_modes->setExclusive(true);
    }
    const CApplication *app = CApplication::instance();
    const int flags = app ? app->optionFlags() : 0;
    for (const GlobalOptionRow &option : kGlobalOptionRows)
        m_table->appendRow({ QString::fromLatin1(option.name), (flags & option.flag) != 0 });
    m_table->appendRow({ QStringLiteral("QApp desktopSettingsAware"), QGuiApplication::desktopSettingsAware() });
    m_table->finishRefresh();
}

void CGlobalStatesTab::onGlobalStatesAOM_GroupClicked(int id)
{
    if (Controller::AController *controller = developerController())
        controller->onRequestAppOpModeChange(ApplicationOperationMode(id));
    onGlobalStatesRefreshBtnClicked();
}

} // namespace P7742::GUI::Views::DeveloperView
