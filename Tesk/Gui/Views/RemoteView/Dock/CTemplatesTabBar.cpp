// CTemplatesTabBar: the six buttons of the templates dock from one table.
#include "CTemplatesTabBar.h"

#include "CActionButton.h"
#include "CQuorvelStyle.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QtDebug>

namespace P7742::GUI::Views::RemoteView::Dock {

namespace {

struct TemplatesButtonRow
{
    const char *text; // context P7742Text; null for an icon-only button
    const char *toolTip; // context CTemplatesTabBar
    AppAction action;
    const char *icon;
    int stretch;
};

const TemplatesButtonRow kTemplatesButtons[CTemplatesTabBar::ButtonCount] = {
    {QT_TRANSLATE_NOOP("P7742Text", "Add to view"), QT_TRANSLATE_NOOP("CTemplatesTabBar", "Add selected template to view."),
     CTemplatesTabBar::AddToView, ":images/ic_circle_add.png", 2},
    {QT_TRANSLATE_NOOP("P7742Text", "Add to templates"),
     QT_TRANSLATE_NOOP("CTemplatesTabBar", "Add selected controls to new template."), AA_Add,
     ":images/ic_circle_add.png", 2},
    {nullptr, QT_TRANSLATE_NOOP("CTemplatesTabBar", "Create new subfolder."), AA_New,
     ":/images/RemoteView/TemplatesWidget/remoteViewTemplateAddFolder_16x16.png", 0},
    {nullptr, QT_TRANSLATE_NOOP("CTemplatesTabBar", "Delete selection."), AA_Delete,
     ":/images/RemoteView/TemplatesWidget/remoteViewTemplateDelete_16x16.png", 0},
    {nullptr, QT_TRANSLATE_NOOP("CTemplatesTabBar", "Import templates from file."), AA_Import,
     ":/images/RemoteView/TemplatesWidget/remoteViewTemplateOpen_16x16.png", 0},
    {nullptr, QT_TRANSLATE_NOOP("CTemplatesTabBar", "Export templates to file."), AA_Export,
     ":/images/RemoteView/TemplatesWidget/remoteViewTemplateSaveAs_16x16.png", 0},
};

// ":images/x.png" names the same resource as ":/images/x.png".
QString templatesIconPath(const char *path)
{
    QString text = QString::fromLatin1(path);
    if (text.startsWith(QLatin1String(":")) && !text.startsWith(QLatin1String(":/")))
        text.insert(1, QLatin1Char('/'));
    return quorvel::Gui::CQuorvelStyle::resourcePath(text);
}

} // namespace

CTemplatesTabBar::CTemplatesTabBar(QWidget *parent)
    : Views::CTabBar(parent)
{
    setupUI();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CTemplatesTabBar::setupUI()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    for (int i = 0; i < ButtonCount; ++i) {
        const TemplatesButtonRow &row = kTemplatesButtons[i];
        auto *button = new CActionButton(this);
        button->setMaximumHeight(24);
        const QString text = row.text ? QCoreApplication::translate("P7742Text", row.text) : QString();
        QAction *action = button->setAction(text, this, SLOT(onActionTriggered(bool)));
        action->setData(int(row.action));
        action->setToolTip(QCoreApplication::translate("CTemplatesTabBar", row.toolTip));
        m_buttons[i] = button;
        if (i == 2)
            layout->addSpacing(10);
        layout->addWidget(button, row.stretch);
    }
    updateStyleSettings(nullptr);
}

void CTemplatesTabBar::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    Views::CTabBar::updateStyleSettings(style);
    for (int i = 0; i < ButtonCount; ++i) {
        if (m_buttons[i] && m_buttons[i]->action())
            m_buttons[i]->action()->setIcon(QIcon(templatesIconPath(kTemplatesButtons[i].icon)));
    }
}

CActionButton *CTemplatesTabBar::button(AppAction action) const
{
    for (int i = 0; i < ButtonCount; ++i) {
        if (kTemplatesButtons[i].action == action)
            return m_buttons[i];
    }
    return nullptr;
}

CActionButton *CTemplatesTabBar::buttonAt(int index) const
{
    return index >= 0 && index < ButtonCount ? m_buttons[index] : nullptr;
}

void CTemplatesTabBar::enableAction(AppAction action, bool enable)
{
    CActionButton *target = button(action);
    if (!target) {
        qWarning("Invalid AppAction %d in %s line %d", int(action), __FILE__, __LINE__);
        return;
    }
    if (QAction *bound = target->action())
        bound->setEnabled(enable);
}

void CTemplatesTabBar::onActionTriggered(bool)
{
    QAction *action = qobject_cast<QAction *>(sender());
    if (!action) {
        if (auto *button = qobject_cast<CActionButton *>(sender()))
            action = button->action();
    }
    if (action)
        emit actionTriggered(AppAction(action->data().toInt()));
}

} // namespace P7742::GUI::Views::RemoteView::Dock
