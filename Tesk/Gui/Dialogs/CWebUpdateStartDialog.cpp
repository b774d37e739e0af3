#include "Gui/Dialogs/CWebUpdateStartDialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace P7742::GUI::Dialogs::WebUpdateStartDialog {

using Controller::WebUpdate::WebUpdateMode;

CWebUpdateStartDialog::CWebUpdateStartDialog(QWidget *parent)
    : CDialog(460, 0, true, parent) // as high as the notice and the choices need
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WebUpdateDialog"));
    setupUi();
    for (QRadioButton *radio : { m_days, m_everyStart, m_never })
        connect(radio, &QRadioButton::clicked, this, &CWebUpdateStartDialog::onCheckedRadioChanged);
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &CWebUpdateStartDialog::onDaysChanged);
    retranslateUi();
    adjustSize();
    // Laid out once (hidden, the dialog places its widgets only when shown), the notice keeps
    // the height its wrapped lines need at the frame's width: the grid gives the frame's
    // spare height to the row below the choices, not to the notice.
    QList<QWidget *> levels;
    for (QWidget *level = m_notice->parentWidget(); level != nullptr; level = level->parentWidget()) {
        levels.prepend(level);
        if (level == this)
            break;
    }
    for (QWidget *level : qAsConst(levels))
        if (QLayout *layout = level->layout())
            layout->setGeometry(level->rect());
    m_notice->setMinimumHeight(m_notice->heightForWidth(m_notice->width()));
    adjustSize();
}

void CWebUpdateStartDialog::setupUi()
{
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("labelText"));
    m_notice->setWordWrap(true);
    m_caption = new QLabel(this);
    m_days = new QRadioButton(this);
    m_days->setObjectName(QStringLiteral("radioButtonDays"));
    m_spinBox = new QSpinBox(this);
    m_spinBox->setObjectName(QStringLiteral("spinBoxDays"));
    m_spinBox->setRange(1, 365);
    m_everyStart = new QRadioButton(this);
    m_everyStart->setObjectName(QStringLiteral("radioButtonEverytime"));
    m_never = new QRadioButton(this);
    m_never->setObjectName(QStringLiteral("radioButtonNever"));

    auto *radios = new QGridLayout;
    radios->setObjectName(QStringLiteral("verticalLayoutRadioButtons"));
    radios->addWidget(m_days, 0, 0);
    radios->addWidget(m_spinBox, 0, 1);
    radios->addWidget(m_everyStart, 1, 0);
    radios->addWidget(m_never, 2, 0);
    auto *choice = new QVBoxLayout;
    choice->addWidget(m_caption);
    choice->addLayout(radios);
    auto *outer = new QGridLayout;
    // The notice fills the frame's width (aligned, it would keep the narrower width of its hint).
    outer->addWidget(m_notice, 0, 0);
    outer->setRowMinimumHeight(1, 40);
    outer->addLayout(choice, 2, 0);
    // The frame's spare height goes below the choices, so the gap under the notice stays the
    // 40 pixels of row 1 instead of growing with the frame.
    outer->setRowStretch(3, 1);
    setLayout(outer);

    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOk"));
    addButton(m_ok, QDialogButtonBox::AcceptRole);
}

void CWebUpdateStartDialog::retranslateUi()
{
    setWindowTitle(tr("Privacy and network information"));
    m_notice->setText(tr("We want our programs to access the internet only after your prior authorization. "
                         "When you activate this option, %1 may request restricted information from the internet "
                         "to check for available updates. We collect no information at all about the use of the "
                         "program or about you.")
                          .arg(QCoreApplication::applicationName()));
    m_caption->setText(tr("Check for firmware and program updates"));
    m_days->setText(tr("every"));
    m_days->setToolTip(tr("Automatically search for updates every %1 days.").arg(m_spinBox->value()));
    m_spinBox->setSuffix(tr(" days"));
    m_spinBox->setToolTip(tr("Set the days between two automatic checks for updates."));
    m_everyStart->setText(tr("at every program start"));
    m_everyStart->setToolTip(tr("Always search for updates automatically at program start."));
    m_never->setText(tr("Do not check for updates"));
    m_never->setToolTip(tr("Do not check for updates automatically."));
    m_ok->setText(tr("OK"));
    m_ok->setToolTip(tr("Close the dialog and save changes."));
}

void CWebUpdateStartDialog::setWebUpdateMode(WebUpdateMode mode)
{
    switch (mode) {
    case Controller::WebUpdate::WebUpdateNever:
        m_never->setChecked(true);
        break;
    case Controller::WebUpdate::WebUpdateEveryStart:
        m_everyStart->setChecked(true);
        break;
    default:
        m_days->setChecked(true);
        break;
    }
    onCheckedRadioChanged();
}

WebUpdateMode CWebUpdateStartDialog::webUpdateMode() const
{
    if (m_never->isChecked())
        return Controller::WebUpdate::WebUpdateNever;
    return m_days->isChecked() ? Controller::WebUpdate::WebUpdateEveryNDays : Controller::WebUpdate::WebUpdateEveryStart;
}

void CWebUpdateStartDialog::setDays(int days)
{
    m_spinBox->setValue(days);
}

int CWebUpdateStartDialog::days() const
{
    return m_spinBox->value();
}

void CWebUpdateStartDialog::onCheckedRadioChanged()
{
    m_spinBox->setEnabled(m_days->isChecked());
}

void CWebUpdateStartDialog::onDaysChanged(int days)
{
    m_days->setToolTip(tr("Automatically check for updates every %1 days.").arg(days));
}

} // namespace P7742::GUI::Dialogs::WebUpdateStartDialog
