#include "Gui/Dialogs/CApplicationUpdateDialog.h"

#include "Gui/Dialogs/DialogSupport.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace P7742::GUI::Dialogs::ApplicationUpdateDialog {

namespace {

constexpr int kGapRow = 2;

// Texts from the network are shown as they are, never as rich text.
QLabel *updateOfferLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

CApplicationUpdateDialog::CApplicationUpdateDialog(QWidget *parent)
    : CDialog(500, 300, true, parent)
{
    m_text = updateOfferLabel(this);
    m_informative = updateOfferLabel(this);
    m_detailed = updateOfferLabel(this);
    m_grid = new QGridLayout;
    m_grid->addWidget(m_text, 0, 0);
    m_grid->addWidget(m_informative, 1, 0);
    m_grid->setRowMinimumHeight(kGapRow, 80);
    m_grid->addWidget(m_detailed, 3, 0);
    setLayout(m_grid);
    m_detailed->hide();

    const auto buttons = DialogSupport::addButtons(
        this, { { tr("Now"), QDialogButtonBox::AcceptRole,
                  tr("Close the dialog, download the application update and start it.") },
                { tr("Rel. notes"), QDialogButtonBox::ActionRole, tr("Download and open the release notes.") },
                { tr("Cancel"), QDialogButtonBox::RejectRole, tr("Close the dialog without updating the application.") },
                { tr("Help"), QDialogButtonBox::HelpRole, tr("Open the corresponding Help topic.") } });
    buttons[1]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *help = new QAction(this);
    help->setShortcut(QKeySequence::HelpContents);
    addAction(help);
    connect(help, &QAction::triggered, this, &CApplicationUpdateDialog::onHelpRequested);
    setHelpAnchor(QStringLiteral("/P7742_ToolBar_Help_WebSearch.htm"));
}

void CApplicationUpdateDialog::setDialogText(const QString &text)
{
    m_text->setText(text);
}

void CApplicationUpdateDialog::setDialogInformativeText(const QString &text)
{
    m_informative->setText(text);
}

void CApplicationUpdateDialog::setDialogDetailedText(const QString &text)
{
    if (text.isEmpty())
        return;
    m_detailed->setText(tr("Note: ") + text);
    m_detailed->show();
    m_grid->setRowMinimumHeight(kGapRow, 20);
    adjustSize();
}

void CApplicationUpdateDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    switch (buttonRole(button)) {
    case QDialogButtonBox::ActionRole:
        emit releaseNotesClicked();
        return;
    case QDialogButtonBox::RejectRole:
        emit cancelClicked();
        break;
    case QDialogButtonBox::AcceptRole:
        emit nowClicked();
        break;
    default:
        break;
    }
    CDialog::onDialogButtonBoxClicked(button);
}

} // namespace P7742::GUI::Dialogs::ApplicationUpdateDialog
