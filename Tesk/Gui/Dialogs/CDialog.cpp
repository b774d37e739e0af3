#include "Gui/Dialogs/CDialog.h"

#include "Gui/Dialogs/CDialogButtonBox.h"

#include <QAbstractButton>
#include <QVBoxLayout>

namespace P7742::GUI::Dialogs {

CDialog::CDialog(QWidget *parent)
    : QDialog(parent)
{
    setupUi(540, 360);
    setFixedSize(true);
}

CDialog::CDialog(int width, int height, bool fixedSize, QWidget *parent)
    : QDialog(parent)
{
    setupUi(width, height);
    setFixedSize(fixedSize);
}

// Content area, button box and frame are children: they go with the dialog.
CDialog::~CDialog() = default;

void CDialog::setupUi(int width, int height)
{
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    auto *top = new QVBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    QDialog::setLayout(top);

    m_frameWidget = new QWidget(this);
    m_frameWidget->setMinimumSize(width, height);
    m_frameWidget->setSizeIncrement(1, 1);
    auto *frame = new QVBoxLayout(m_frameWidget);
    frame->setContentsMargins(2, 2, 2, 2);
    frame->setSpacing(0);
    top->addWidget(m_frameWidget);

    m_contentWidget = new QWidget(m_frameWidget);
    m_contentWidget->setBackgroundRole(QPalette::Mid);
    m_contentWidget->setAutoFillBackground(true);
    m_contentWidget->setContentsMargins(3, 3, 3, 3);
    auto *content = new QVBoxLayout(m_contentWidget);
    content->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_contentWidget);

    m_buttonBox = new CDialogButtonBox(m_frameWidget);
    m_buttonBox->setOrientation(Qt::Horizontal);
    frame->addWidget(m_buttonBox);

    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &CDialog::onDialogButtonBoxClicked);
    connect(m_buttonBox, &QDialogButtonBox::helpRequested, this, &CDialog::onHelpRequested);
}

void CDialog::setFixedSize(bool fixed)
{
    m_fixedSize = fixed;
    setSizeGripEnabled(!fixed);
    if (QLayout *top = layout())
        top->setSizeConstraint(fixed ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint);
    Qt::WindowFlags flags = windowFlags() | Qt::CustomizeWindowHint;
    flags.setFlag(Qt::WindowMaximizeButtonHint, !fixed);
    setWindowFlags(flags);
}

QSize CDialog::minimumSize() const
{
    return m_frameWidget ? m_frameWidget->minimumSize() : QSize();
}

int CDialog::minimumWidth() const
{
    return m_frameWidget ? m_frameWidget->minimumWidth() : 0;
}

int CDialog::minimumHeigth() const
{
    return m_frameWidget ? m_frameWidget->minimumHeight() : 0;
}

void CDialog::setMinimumSize(const QSize &size)
{
    if (m_frameWidget)
        m_frameWidget->setMinimumSize(size);
}

void CDialog::setMinimumWidth(int width)
{
    if (m_frameWidget)
        m_frameWidget->setMinimumWidth(width);
}

void CDialog::setMinimumHeight(int height)
{
    if (m_frameWidget)
        m_frameWidget->setMinimumHeight(height);
}

void CDialog::addButton(QAbstractButton *button, QDialogButtonBox::ButtonRole role)
{
    if (m_buttonBox == nullptr || button == nullptr)
        return;
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    m_buttonBox->addButton(button, role);
}

QDialogButtonBox::ButtonRole CDialog::buttonRole(QAbstractButton *button) const
{
    return m_buttonBox ? m_buttonBox->buttonRole(button) : QDialogButtonBox::InvalidRole;
}

void CDialog::setLayout(QLayout *layout)
{
    if (m_contentWidget == nullptr)
        return;
    delete m_contentWidget->layout();
    m_contentWidget->setLayout(layout);
}

QBoxLayout *CDialog::contentBoxLayout() const
{
    return m_contentWidget ? qobject_cast<QBoxLayout *>(m_contentWidget->layout()) : nullptr;
}

// The four act on the content area itself (not through each other): a subclass that
// redirects them still reaches the content area through the base's own.
void CDialog::addLayout(QBoxLayout *layout, int stretch)
{
    if (QBoxLayout *content = contentBoxLayout())
        content->insertLayout(-1, layout, stretch);
}

void CDialog::addWidget(QWidget *widget, int stretch)
{
    if (QBoxLayout *content = contentBoxLayout())
        content->insertWidget(-1, widget, stretch);
}

void CDialog::insertLayout(int index, QBoxLayout *layout, int stretch)
{
    if (QBoxLayout *content = contentBoxLayout())
        content->insertLayout(index, layout, stretch);
}

void CDialog::insertWidget(int index, QWidget *widget, int stretch)
{
    if (QBoxLayout *content = contentBoxLayout())
        content->insertWidget(index, widget, stretch);
}

void CDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    const QDialogButtonBox::ButtonRole role = buttonRole(button);
    emit clicked(button);
    switch (role) {
    case QDialogButtonBox::AcceptRole:
        accept();
        break;
    case QDialogButtonBox::RejectRole:
        reject();
        break;
    case QDialogButtonBox::DestructiveRole:
    case QDialogButtonBox::ActionRole:
    case QDialogButtonBox::YesRole:
    case QDialogButtonBox::NoRole:
    case QDialogButtonBox::ResetRole:
    case QDialogButtonBox::ApplyRole:
        close();
        break;
    default: // help: the box's own helpRequested reaches onHelpRequested
        break;
    }
}

void CDialog::onHelpRequested()
{
    if (!m_helpAnchor.isEmpty())
        emit helpRequested(m_helpAnchor);
}

} // namespace P7742::GUI::Dialogs
