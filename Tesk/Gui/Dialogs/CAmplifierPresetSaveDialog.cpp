#include "Gui/Dialogs/CAmplifierPresetSaveDialog.h"

#include "Gui/CDeviceStringValidator.h"
#include "Gui/Dialogs/DialogSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace P7742::GUI::Dialogs::AmplifierPresetDialogs {

CAmplifierPresetSaveDialog::CAmplifierPresetSaveDialog(const QString &slotName, QString *name, QWidget *parent)
    : CDialog(500, 360, true, parent)
    , m_result(name)
{
    m_slotEdit = new QLineEdit(slotName, this);
    m_nameEdit = new QLineEdit(name ? *name : QString(), this);
    m_validator = new CDeviceStringValidator(m_nameEdit);
    m_nameEdit->setValidator(m_validator);
    m_nameEdit->selectAll();
    setupDialog();
    setHelpAnchor(QStringLiteral("/P7742_AmpPresetTab.htm"));
    m_helpConnection = DialogSupport::connectHelp(this);
}

// The validator goes with the name field.
CAmplifierPresetSaveDialog::~CAmplifierPresetSaveDialog()
{
    disconnect(m_helpConnection);
}

void CAmplifierPresetSaveDialog::setupDialog()
{
    const auto buttons = DialogSupport::addButtons(
        this, { { tr("Store"), QDialogButtonBox::AcceptRole, tr("Close the dialog and store the current settings.") },
                { tr("Cancel"), QDialogButtonBox::RejectRole, tr("Close the dialog \nwithout performing any action.") },
                { tr("Help"), QDialogButtonBox::HelpRole, tr("Open the corresponding Help topic.") } });
    m_acceptButton = buttons[0];
    m_cancelButton = buttons[1];
    m_helpButton = buttons[2];
    m_slotEdit->setEnabled(false);

    m_slotLabel = new QLabel(tr("AmpPreset to which current settings are stored:"), this);
    m_nameLabel = new QLabel(tr("Enter the name for the new preset:"), this);
    m_textLabel = new QLabel(tr("Click Store to store the current amplifier settings to the selected slot."), this);
    m_labelLayout = new QVBoxLayout;
    m_labelLayout->addWidget(m_slotLabel);
    m_labelLayout->addWidget(m_nameLabel);
    m_fieldLayout = new QVBoxLayout;
    m_fieldLayout->addWidget(m_slotEdit);
    m_fieldLayout->addWidget(m_nameEdit);
    m_editLayout = new QHBoxLayout;
    m_editLayout->setSpacing(8);
    m_editLayout->addLayout(m_labelLayout);
    m_editLayout->addLayout(m_fieldLayout);
    m_contentLayout = new QVBoxLayout;
    m_contentLayout->addLayout(m_editLayout, 2);
    m_contentLayout->addStretch(1);
    m_contentLayout->addWidget(m_textLabel, 2);
    m_contentLayout->addStretch(6);
    m_contentLayout->setAlignment(Qt::AlignTop);
    setLayout(m_contentLayout);
    setWindowTitle(tr("Store AmpPreset"));
}

void CAmplifierPresetSaveDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    if (buttonRole(button) == QDialogButtonBox::AcceptRole && m_result != nullptr)
        *m_result = m_nameEdit->text();
    CDialog::onDialogButtonBoxClicked(button);
}

} // namespace P7742::GUI::Dialogs::AmplifierPresetDialogs
