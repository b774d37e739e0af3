// The Info cell's button.
#include "CInfoButtonEditor.h"

#include "CQuorvelStyle.h"

#include <QApplication>
#include <QPushButton>

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

CInfoButtonEditor::CInfoButtonEditor(QWidget *parent, const QString &toolTip)
    : ASingleButtonEditor(parent)
    , m_toolTip(toolTip.isEmpty() ? tr("Information about the service port") : toolTip)
{
}

CInfoButtonEditor::~CInfoButtonEditor() = default;

QPushButton *CInfoButtonEditor::createButton()
{
    auto *button = new QPushButton(QStringLiteral("i"), this);
    if (auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()))
        button->setFont(QFont(style->font(13)));
    else
        button->setFont(QFont(QStringLiteral("Courier New"), 14));
    button->setMaximumSize(MaximumButtonHeight, MaximumButtonHeight);
    button->setToolTip(m_toolTip);
    return button;
}

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
