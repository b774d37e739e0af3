// The Action cell's editor: Download, or cancel beside the progress.
#include "CFirmwareActionEditor.h"

#include "CQuorvelStyle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace P7742::GUI::Views::Tabs::FirmwareTab {

using DataModel::CFirmwareRecord;

CFirmwareActionEditor::CFirmwareActionEditor(QWidget *parent)
    : CDelegateEditor(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

CFirmwareActionEditor::~CFirmwareActionEditor() = default;

QWidget *CFirmwareActionEditor::control() const
{
    if (m_state == CFirmwareRecord::AS_Downloading)
        return m_cancel;
    if (m_state == CFirmwareRecord::AS_DownloadOffered)
        return m_download;
    return nullptr;
}

void CFirmwareActionEditor::releaseFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == m_download || focus == m_cancel)) {
        m_focusGuard = true;
        setFocus();
        m_focusGuard = false;
    }
}

// The buttons of the state go: 1 the Download button, 2 the cancel button, 0 both.
void CFirmwareActionEditor::clear(CFirmwareRecord::ActionState state)
{
    releaseFocus();
    if (state != CFirmwareRecord::AS_Downloading)
        delete m_download;
    if (state != CFirmwareRecord::AS_DownloadOffered)
        delete m_cancel;
}

void CFirmwareActionEditor::createCancelButton()
{
    if (m_cancel)
        return;
    m_cancel = new QPushButton(QStringLiteral("X"), this);
    if (auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()))
        m_cancel->setFont(QFont(style->font(4)));
    else
        m_cancel->setFont(QFont(QStringLiteral("Arial"), 13));
    m_cancel->installEventFilter(this);
    m_cancel->setToolTip(tr("Cancel the current download."));
    connect(m_cancel, &QPushButton::clicked, this, &CFirmwareActionEditor::onCancelDownload);
    m_cancel->show();
}

void CFirmwareActionEditor::setActionState(CFirmwareRecord::ActionState state)
{
    const bool focused = hasFocus();
    if (state == CFirmwareRecord::AS_DownloadOffered) {
        clear(CFirmwareRecord::AS_Downloading); // the cancel button goes
        if (!m_download) {
            m_download = new QPushButton(tr("Download"), this);
            m_download->setToolTip(tr("Download the firmware version."));
            m_download->installEventFilter(this);
            connect(m_download, &QPushButton::clicked, this, &CFirmwareActionEditor::onDownloadNow);
            m_download->show();
        }
        if (focused)
            m_download->setFocus();
    } else if (state == CFirmwareRecord::AS_Downloading) {
        clear(CFirmwareRecord::AS_DownloadOffered); // the Download button goes
        createCancelButton();
        if (focused)
            m_cancel->setFocus();
    } else {
        clear(CFirmwareRecord::AS_None);
        state = CFirmwareRecord::AS_None;
    }
    m_state = state;
    resizeControls();
    update();
}

QRect CFirmwareActionEditor::cancelRect() const
{
    const int side = qMin(qMin(height() - 4, MaximumButtonHeight), width() - 3);
    return QRect(width() - 3 - side, 2, side, side);
}

void CFirmwareActionEditor::resizeControls()
{
    if (m_state == CFirmwareRecord::AS_DownloadOffered && m_download)
        m_download->setGeometry(1, 2, width() - 4, qMin(height() - 4, MaximumButtonHeight));
    else if (m_state == CFirmwareRecord::AS_Downloading && m_cancel)
        m_cancel->setGeometry(cancelRect());
}

void CFirmwareActionEditor::resizeEvent(QResizeEvent *event)
{
    CDelegateEditor::resizeEvent(event);
    resizeControls();
}

void CFirmwareActionEditor::onDownloadNow()
{
    emit downloadNow(modelIndex());
}

void CFirmwareActionEditor::onCancelDownload()
{
    emit downloadCancelled(modelIndex());
}

bool CFirmwareActionEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_download || watched == m_cancel)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool keypad = key->modifiers().testFlag(Qt::KeypadModifier);
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            key->ignore();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (keypad)
                key->ignore();
            else
                key->accept();
            return true;
        case Qt::Key_Escape:
            if (watched == m_cancel) {
                m_cancel->animateClick(100);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return CDelegateEditor::eventFilter(watched, event);
}

void CFirmwareActionEditor::focusInEvent(QFocusEvent *event)
{
    CDelegateEditor::focusInEvent(event);
    if (m_focusGuard)
        return;
    if (m_cancel)
        m_cancel->setFocus();
    else if (m_download)
        m_download->setFocus();
}

} // namespace P7742::GUI::Views::Tabs::FirmwareTab
