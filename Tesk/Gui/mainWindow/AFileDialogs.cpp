#include "Gui/mainWindow/AFileDialogs.h"

#include <QFileDialog>

namespace P7742::GUI {

QString CFileDialogs::getOpenFileName(QWidget *parent, const QString &title, const QString &startPath,
                                      const QString &filters)
{
    return QFileDialog::getOpenFileName(parent, title, startPath, filters);
}

QString CFileDialogs::getSaveFileName(QWidget *parent, const QString &title, const QString &startPath,
                                      const QString &filters)
{
    return QFileDialog::getSaveFileName(parent, title, startPath, filters);
}

} // namespace P7742::GUI
