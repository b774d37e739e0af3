#include "Gui/Dialogs/CAmplifierPresetBackupDialog.h"

#include "Gui/Dialogs/DialogSupport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace P7742::GUI::Dialogs::AmplifierPresetDialogs {

CAmplifierPresetBackupDialog::CAmplifierPresetBackupDialog(const QString &presetName, const QStringList &backupSlots,
                                                           QString *result, QWidget *parent)
    : CDialog(500, 360, true, parent)
    , m_result(result)
{
    m_presetEdit = new QLineEdit(presetName, this);
    setupDialog();
    addButtons(backupSlots);
    setHelpAnchor(QStringLiteral("/P7742_AmpPresetTab.htm"));
    m_helpConnection = DialogSupport::connectHelp(this);
}

CAmplifierPresetBackupDialog::~CAmplifierPresetBackupDialog()
{
    disconnect(m_helpConnection);
}

void CAmplifierPresetBackupDialog::setupDialog()
{
    m_acceptButton = new QPushButton(this);
    m_acceptButton->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_cancelButton = new QPushButton(this);
    m_helpButton = new QPushButton(this);
    addButton(m_acceptButton, QDialogButtonBox::AcceptRole);
    addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    addButton(m_helpButton, QDialogButtonBox::HelpRole);
    m_presetEdit->setEnabled(false);

    m_slotLabel = new QLabel(this);
    m_presetLabel = new QLabel(this);
    m_textLabel = new QLabel(this);
    m_slotLayout = new QGridLayout;
    m_presetLayout = new QHBoxLayout;
    m_presetLayout->addWidget(m_presetLabel);
    m_presetLayout->addSpacing(6);
    m_presetLayout->addWidget(m_presetEdit);
    m_contentLayout = new QVBoxLayout;
    m_contentLayout->addWidget(m_slotLabel, 2);
    m_contentLayout->addLayout(m_slotLayout, 2);
    m_contentLayout->addStretch(1);
    m_contentLayout->addLayout(m_presetLayout, 2);
    m_contentLayout->addStretch(1);
    m_contentLayout->addWidget(m_textLabel, 2);
    m_contentLayout->addStretch(6);
    m_contentLayout->setAlignment(Qt::AlignTop);
    setLayout(m_contentLayout);

    setWindowTitle(tr("Store and recall AmpPreset"));
    m_acceptButton->setText(tr("Store and recall"));
    m_acceptButton->setToolTip(tr("Close the dialog and recall the selected AmpPreset \nafter storing the current "
                                  "settings."));
    m_cancelButton->setText(tr("Cancel"));
    m_cancelButton->setToolTip(tr("Close the dialog without \nperforming any action."));
    m_helpButton->setText(tr("Help"));
    m_helpButton->setToolTip(tr("Open the corresponding Help topic."));
    m_slotLabel->setText(tr("Select the backup slot to be used for storing current amplifier settings."));
    m_presetLabel->setText(tr("AmpPreset to be recalled after backup."));
    m_textLabel->setText(tr("Click Store and recall to recall an AmpPreset after storing the \ncurrent amplifier "
                            "settings to the selected backup slot."));
}

void CAmplifierPresetBackupDialog::addButtons(const QStringList &backupSlots)
{
    QRadioButton *first = nullptr;
    for (int i = 0; i < backupSlots.size(); ++i) {
        auto *button = new QRadioButton(backupSlots.at(i), this);
        button->setMinimumWidth(140);
        connect(button, &QRadioButton::clicked, this, &CAmplifierPresetBackupDialog::on_slotButton_clicked);
        m_slotLayout->addWidget(button, i / 3, i % 3);
        if (first == nullptr)
            first = button;
    }
    if (first != nullptr) {
        first->setChecked(true);
        first->click();
    }
}

void CAmplifierPresetBackupDialog::on_slotButton_clicked()
{
    if (auto *button = qobject_cast<QRadioButton *>(sender()); button != nullptr && m_result != nullptr)
        *m_result = button->text();
}

} // namespace P7742::GUI::Dialogs::AmplifierPresetDialogs
