// The main window's file dialogs: one QFileDialog kept and set up for each call.
#include "Gui/mainWindow/AFileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

namespace P7742::GUI {

namespace {

// The detail list's size, type and date as wide as their texts (the toolkit gives them a
// fixed width that cuts a date or "88.01 KiB"), the name taking what they leave.
void fitColumns(QFileDialog *dialog)
{
    auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (tree == nullptr)
        return;
    QHeaderView *header = tree->header();
    header->setStretchLastSection(false);
    for (int column = 0; column < header->count(); ++column)
        header->setSectionResizeMode(column, column == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

} // namespace

CFileDialogs::CFileDialogs() = default;

CFileDialogs::~CFileDialogs()
{
    delete m_dialog.data(); // null when its window has already deleted it
}

QString CFileDialogs::getOpenFileName(QWidget *parent, const QString &title, const QString &startPath,
                                      const QString &filters)
{
    return run(parent, title, startPath, filters, false);
}

QString CFileDialogs::getSaveFileName(QWidget *parent, const QString &title, const QString &startPath,
                                      const QString &filters)
{
    return run(parent, title, startPath, filters, true);
}

QString CFileDialogs::run(QWidget *parent, const QString &title, const QString &startPath, const QString &filters,
                          bool save)
{
    // A dialog needs a window to belong to, to be kept: without one, the static dialog.
    if (parent == nullptr) {
        return save ? QFileDialog::getSaveFileName(parent, title, startPath, filters)
                    : QFileDialog::getOpenFileName(parent, title, startPath, filters);
    }
    if (!m_dialog) {
        m_dialog = new QFileDialog(parent);
        fitColumns(m_dialog.data());
    } else if (m_dialog->parentWidget() != parent)
        m_dialog->setParent(parent, m_dialog->windowFlags());
    QFileDialog *dialog = m_dialog.data();
    dialog->setWindowTitle(title);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilter(filters);
    // As the static dialogs take their start: a folder, or a file in its folder; without one,
    // the folder last visited.
    const QFileInfo start(startPath);
    if (!startPath.isEmpty() && start.isDir()) {
        dialog->setDirectory(start.absoluteFilePath());
        dialog->selectFile(QString());
    } else if (!startPath.isEmpty()) {
        dialog->setDirectory(start.absolutePath());
        dialog->selectFile(start.fileName());
    } else {
        dialog->selectFile(QString());
    }
    const QPointer<QWidget> over(parent->window());
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // A dialog that is only hidden leaves the display's focus where its window was (the static
    // dialog's window goes with it): the window it was shown over takes it back.
    if (over && over->isVisible())
        over->activateWindow();
    if (!accepted || !m_dialog)
        return QString();
    return dialog->selectedFiles().value(0);
}

} // namespace P7742::GUI
