#include "Gui/StandIns/CApplicationUpdateDialog.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace P7742::GUI::Dialogs::ApplicationUpdateDialog {

namespace {

// Texts from the network are shown as they are, never as rich text.
QLabel *plainLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

CApplicationUpdateDialog::CApplicationUpdateDialog(QWidget *parent)
    : CDialog(500, 300, true, parent)
    , m_text(plainLabel(this))
    , m_detailed(plainLabel(this))
    , m_informative(plainLabel(this))
{
    setWindowTitle(tr("Update"));
    auto *column = new QVBoxLayout;
    column->addWidget(m_text);
    column->addWidget(m_detailed);
    column->addWidget(m_informative);
    column->addStretch();
    setLayout(column);
    m_detailed->hide();
    auto *now = new QPushButton(tr("Now"), this);
    auto *notes = new QPushButton(tr("Rel. notes"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    addButton(now, QDialogButtonBox::AcceptRole);
    addButton(notes, QDialogButtonBox::ActionRole);
    addButton(cancel, QDialogButtonBox::RejectRole);
    connect(now, &QPushButton::clicked, this, &CApplicationUpdateDialog::nowClicked);
    connect(notes, &QPushButton::clicked, this, &CApplicationUpdateDialog::releaseNotesClicked);
    connect(cancel, &QPushButton::clicked, this, &CApplicationUpdateDialog::cancelClicked);
}

void CApplicationUpdateDialog::setDialogText(const QString &text)
{
    m_text->setText(text);
}

void CApplicationUpdateDialog::setDialogDetailedText(const QString &text)
{
    m_detailed->setText(text);
    m_detailed->setVisible(!text.isEmpty());
}

void CApplicationUpdateDialog::setDialogInformativeText(const QString &text)
{
    m_informative->setText(text);
}

} // namespace P7742::GUI::Dialogs::ApplicationUpdateDialog
