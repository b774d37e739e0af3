// The "Project" column: its buttons, their actions, texts and icons.
#include "CProjectManagementWidget.h"

#include "CHeaderColumnViewBody.h"
#include "CHeaderColumnViewHeader.h"

#include "Gui/mainWindow/CMainWindow.h"

#include "CActionPushButton.h"
#include "CQuorvelStyle.h"

#include <QScrollArea>
#include <QStyle>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace P7742::GUI::Views::HomeView {

namespace ProjectManagementParts {

constexpr const char *kIcons[] = {
    ":/images/HomeView/ProjectManagement/projectNew_24x24.png",
    ":/images/HomeView/ProjectManagement/projectOpen_24x24.png",
    ":/images/HomeView/ProjectManagement/projectSave_24x24.png",
    ":/images/HomeView/ProjectManagement/projectSaveAs_24x24.png",
    ":/images/HomeView/ProjectManagement/projectSettings_24x24.png",
};

QAction *mainWindowAction(AppAction value)
{
    CMainWindow *window = GetMainWindow();
    return window ? window->action(value) : nullptr;
}

} // namespace ProjectManagementParts

CProjectManagementWidget::CProjectManagementWidget(QWidget *parent)
    : CHeaderColumnView(parent)
{
    setupUi();
}

CProjectManagementWidget::~CProjectManagementWidget() = default;

QList<quorvel::Gui::CActionPushButton *> CProjectManagementWidget::buttons() const
{
    return { m_newButton, m_openButton, m_saveButton, m_saveAsButton, m_settingsButton };
}

QSize CProjectManagementWidget::minimumSizeHint() const
{
    QSize hint = CHeaderColumnView::minimumSizeHint();
    const QScrollArea *scroll = body();
    if (m_contentWidget == nullptr || scroll == nullptr || !isVisible())
        return hint;
    // What the column takes besides its body's viewport (the title, the line, margins and
    // spacing), and the buttons' content whole.
    const int around = height() - scroll->viewport()->height();
    const int content = qMax(m_contentWidget->sizeHint().height(), m_contentWidget->minimumSizeHint().height());
    hint.setHeight(qMax(hint.height(), around + content));
    return hint;
}

void CProjectManagementWidget::resizeEvent(QResizeEvent *event)
{
    CHeaderColumnView::resizeEvent(event);
    // The minimum is measured on the laid-out column: the first layout asks again.
    if (!m_minimumMeasured && isVisible()) {
        m_minimumMeasured = true;
        updateGeometry();
    }
}

void CProjectManagementWidget::setupUi()
{
    m_contentLayout = createBodyContent(m_contentWidget);
    m_newButton = new quorvel::Gui::CActionPushButton(m_contentWidget);
    m_openButton = new quorvel::Gui::CActionPushButton(m_contentWidget);
    m_saveButton = new quorvel::Gui::CActionPushButton(m_contentWidget);
    m_saveAsButton = new quorvel::Gui::CActionPushButton(m_contentWidget);
    m_settingsButton = new quorvel::Gui::CActionPushButton(m_contentWidget);
    updateStyleSettings();
    auto *appStyle = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    const QList<quorvel::Gui::CActionPushButton *> all = buttons();
    for (int i = 0; i < all.count(); ++i) {
        quorvel::Gui::CActionPushButton *button = all.at(i);
        button->setCheckable(false);
        button->setMinimumSize(106, 40);
        button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        if (QAction *action = ProjectManagementParts::mainWindowAction(AppAction(AA_ProjectNew + i))) {
            button->addAction(action);
            button->setEnabled(action->isEnabled()); // later changes follow by themselves
        }
        if (appStyle)
            button->setFont(appStyle->font(3));
        m_contentLayout->addWidget(button);
    }
    retranslateUi();
}

void CProjectManagementWidget::retranslateUi()
{
    header()->title()->setText(tr("Project"));
    const QString application = QCoreApplication::applicationName();
    m_newButton->setText(tr("New"));
    m_newButton->setToolTip(
        tr("Create a new %1 project. (%2)").arg(application, actionShortcutText(AA_ProjectNew)));
    m_openButton->setText(tr("Open..."));
    m_openButton->setToolTip(
        tr("Open an %1 project. (%2)").arg(application, actionShortcutText(AA_ProjectOpen)));
    m_saveButton->setText(tr("Save"));
    m_saveButton->setToolTip(
        tr("Save the active %1 project. (%2)").arg(application, actionShortcutText(AA_ProjectSave)));
    m_saveAsButton->setText(tr("Save as..."));
    m_saveAsButton->setToolTip(tr("Save the active %1 project as a new project.").arg(application));
    m_settingsButton->setText(tr("Settings..."));
    m_settingsButton->setToolTip(tr("Open the project settings dialog."));
}

void CProjectManagementWidget::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CHeaderColumnView::updateStyleSettings(style);
    const QList<quorvel::Gui::CActionPushButton *> all = buttons();
    for (int i = 0; i < all.count(); ++i)
        if (all.at(i))
            all.at(i)->setIcon(
                QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(ProjectManagementParts::kIcons[i]))));
}

} // namespace P7742::GUI::Views::HomeView
