// The play-noise button editor.
#include "CPlayNoiseButtonEditor.h"

#include "CQuorvelStyle.h"

#include <QIcon>
#include <QPushButton>

namespace P7742::GUI::Views::ChannelTable {

CPlayNoiseButtonEditor::CPlayNoiseButtonEditor(QWidget *parent)
    : ASingleButtonEditor(parent)
{
}

CPlayNoiseButtonEditor::~CPlayNoiseButtonEditor() = default;

QPushButton *CPlayNoiseButtonEditor::createButton()
{
    auto *button = new QPushButton(this);
    button->setToolTip(tr("Enable pink noise generator."));
    button->setCheckable(true);
    button->setMinimumWidth(40);
    button->setMaximumWidth(40);
    button->setChecked(m_checked);
    return button;
}

void CPlayNoiseButtonEditor::setButton(QPushButton *button)
{
    ASingleButtonEditor::setButton(button);
    updateStyleSettings(nullptr);
}

void CPlayNoiseButtonEditor::setChecked(bool checked)
{
    m_checked = checked;
    if (button())
        button()->setChecked(checked);
}

void CPlayNoiseButtonEditor::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    ASingleButtonEditor::updateStyleSettings(style);
    if (button())
        button()->setIcon(QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QStringLiteral(":/images/ic_play.png"))));
}

} // namespace P7742::GUI::Views::ChannelTable
