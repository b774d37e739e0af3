#include "Gui/CMessageBox.h"

#include "CQuorvelStyle.h"
#include "Gui/CDesktopLauncher.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace P7742::GUI {

namespace {

struct ButtonRow
{
    CMessageBoxButtons::StandardButton value;
    const char *text;
    QDialogButtonBox::ButtonRole role;
};

// In the order setStandardButtons adds them.
constexpr ButtonRow kButtons[] = {
    { CMessageBoxButtons::Ok, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "OK"), QDialogButtonBox::AcceptRole },
    { CMessageBoxButtons::Open, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Open"), QDialogButtonBox::AcceptRole },
    { CMessageBoxButtons::Save, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Save"), QDialogButtonBox::AcceptRole },
    { CMessageBoxButtons::Cancel, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Cancel"), QDialogButtonBox::RejectRole },
    { CMessageBoxButtons::Close, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Close"), QDialogButtonBox::RejectRole },
    { CMessageBoxButtons::Discard, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Discard"),
      QDialogButtonBox::DestructiveRole },
    { CMessageBoxButtons::Apply, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Apply"), QDialogButtonBox::ApplyRole },
    { CMessageBoxButtons::Reset, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Reset"), QDialogButtonBox::ResetRole },
    { CMessageBoxButtons::RestoreDefaults, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Restore defaults"),
      QDialogButtonBox::ResetRole },
    { CMessageBoxButtons::Help, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Help"), QDialogButtonBox::HelpRole },
    { CMessageBoxButtons::SaveAll, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Save all"),
      QDialogButtonBox::AcceptRole },
    { CMessageBoxButtons::Yes, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Yes"), QDialogButtonBox::YesRole },
    { CMessageBoxButtons::YesToAll, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Yes to all"),
      QDialogButtonBox::YesRole },
    { CMessageBoxButtons::No, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "No"), QDialogButtonBox::NoRole },
    { CMessageBoxButtons::NoToAll, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "No to all"), QDialogButtonBox::NoRole },
    { CMessageBoxButtons::Abort, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Abort"), QDialogButtonBox::RejectRole },
    { CMessageBoxButtons::Retry, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Retry"), QDialogButtonBox::AcceptRole },
    { CMessageBoxButtons::Ignore, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Ignore"), QDialogButtonBox::AcceptRole },
    { CMessageBoxButtons::Quit, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Quit %1"), QDialogButtonBox::RejectRole },
    { CMessageBoxButtons::Overwrite, QT_TRANSLATE_NOOP("P7742::GUI::CMessageBox", "Overwrite"),
      QDialogButtonBox::AcceptRole },
};

struct MessageIconRow
{
    CMessageBox::IconFlag flag;
    const char *path;
};

// Lowest bit first: the first match decides.
constexpr MessageIconRow kMessageIcons[] = {
    { CMessageBox::AppIcon, ":/images/Application/Tesk_32x32.png" },
    { CMessageBox::Critical, ":/quorvel/icons/images/ic_status_critical_32x32.png" },
    { CMessageBox::Information, ":/quorvel/icons/images/ic_status_information_32x32.png" },
    { CMessageBox::Question, ":/quorvel/icons/images/ic_status_question_32x32.png" },
    { CMessageBox::Warning, ":/quorvel/icons/images/ic_status_warning_32x32.png" },
};

// The box is at least this wide and as high as its text, icon and buttons need (no band
// below the text).
constexpr int kMinimumWidth = 460;

// The smallest text width from which a button grows with the box.
constexpr int kWideButtonText = 61;

} // namespace

CMessageBox::CMessageBox(QWidget *parent)
    : Dialogs::CDialog(kMinimumWidth, 0, true, parent)
{
    setupMessageBox();
    setIcon(NoIcon);
    setMessageTitle(QString());
    setStandardButtons(Ok);
}

CMessageBox::CMessageBox(const QString &text, const QString &title, Icon icon, StandardButtons buttons,
                         QWidget *parent)
    : Dialogs::CDialog(kMinimumWidth, 0, true, parent)
{
    setupMessageBox();
    setIcon(icon);
    setMessageText(text);
    setMessageTitle(title);
    setStandardButtons(buttons);
}

CMessageBox::~CMessageBox() = default;

void CMessageBox::setupMessageBox()
{
    m_textColumn = new QVBoxLayout;
    m_iconLabel = new QLabel(this);
    m_textLabel = new QLabel(this);
    m_textLabel->setWordWrap(true);
    m_textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_textLabel->setOpenExternalLinks(false);
    connect(m_textLabel, &QLabel::linkActivated, this, &CMessageBox::onContentLinkActivated);
    m_textColumn->addWidget(m_textLabel);
    m_textColumn->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto *row = new QHBoxLayout;
    row->setAlignment(Qt::AlignLeft);
    row->setSpacing(10);
    row->addWidget(m_iconLabel);
    row->addLayout(m_textColumn);
    Dialogs::CDialog::addLayout(row, 0);
}

QString CMessageBox::iconPath(Icon icon)
{
    for (const MessageIconRow &row : kMessageIcons) {
        if (icon.testFlag(row.flag))
            return QString::fromLatin1(row.path);
    }
    return QString();
}

void CMessageBox::setIcon(Icon icon)
{
    if (m_iconLabel == nullptr)
        return;
    const QString path = iconPath(icon);
    if (path.isEmpty()) {
        m_iconLabel->setPixmap(QPixmap());
        return;
    }
    const QString resolved = quorvel::Gui::CQuorvelStyle::resourcePath(path);
    m_iconLabel->setPixmap(QPixmap(resolved).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CMessageBox::setMessageText(const QString &text)
{
    if (m_textLabel)
        m_textLabel->setText(text);
}

QString CMessageBox::messageText() const
{
    return m_textLabel ? m_textLabel->text() : QString();
}

void CMessageBox::setMessageTitle(const QString &title)
{
    setWindowTitle(title.isEmpty() ? tr("Message") : title);
}

QString CMessageBox::messageTitle() const
{
    return windowTitle();
}

QString CMessageBox::standardButtonText(StandardButton button)
{
    for (const ButtonRow &row : kButtons) {
        if (row.value != button)
            continue;
        const QString text = tr(row.text);
        return button == Quit ? text.arg(QCoreApplication::applicationName()) : text;
    }
    return QString();
}

void CMessageBox::setStandardButtons(StandardButtons buttons)
{
    for (const ButtonRow &row : kButtons) {
        if (buttons.testFlag(row.value))
            addButton(new QPushButton(standardButtonText(row.value), this), row.role, row.value);
    }
}

void CMessageBox::addButton(QAbstractButton *button, QDialogButtonBox::ButtonRole role, StandardButton value)
{
    if (button == nullptr)
        return;
    Dialogs::CDialog::addButton(button, role);
    if (auto *push = qobject_cast<QPushButton *>(button))
        m_buttons.insert(push, value);
    if (button->fontMetrics().horizontalAdvance(button->text()) >= kWideButtonText)
        button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

CMessageBox::StandardButton CMessageBox::findStandardButton(QPushButton *button) const
{
    return m_buttons.value(button, NoButton);
}

void CMessageBox::addLayout(QBoxLayout *layout, int stretch)
{
    insertLayout(-1, layout, stretch);
}

void CMessageBox::addWidget(QWidget *widget, int stretch)
{
    insertWidget(-1, widget, stretch);
}

void CMessageBox::insertLayout(int index, QBoxLayout *layout, int stretch)
{
    if (m_textColumn)
        m_textColumn->insertLayout(index, layout, stretch);
}

void CMessageBox::insertWidget(int index, QWidget *widget, int stretch)
{
    if (m_textColumn)
        m_textColumn->insertWidget(index, widget, stretch);
}

void CMessageBox::setLayout(QLayout *) {}

void CMessageBox::onDialogButtonBoxClicked(QAbstractButton *button)
{
    m_selectedButton = findStandardButton(qobject_cast<QPushButton *>(button));
    Dialogs::CDialog::onDialogButtonBoxClicked(button);
}

void CMessageBox::onContentLinkActivated(const QString &url)
{
    if (url.startsWith(QLatin1String("qtHelp://"), Qt::CaseInsensitive) || url.startsWith(QLatin1Char('/'))) {
        emit helpRequested(url);
        return;
    }
    const QUrl link(url, QUrl::TolerantMode);
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        desktopLauncher().openUrl(link);
        return;
    }
    qWarning("%s", qPrintable(QStringLiteral("CMessageBox: link with scheme '%1' not opened").arg(link.scheme())));
}

} // namespace P7742::GUI
