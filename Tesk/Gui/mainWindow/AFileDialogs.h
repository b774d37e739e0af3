#pragma once

// The file dialogs of the main window: the platform's open and save dialogs, replaceable by
// tests (the main window takes its provider at construction).

#include <QString>

class QWidget;

namespace P7742::GUI {

class AFileDialogs
{
public:
    virtual ~AFileDialogs() = default;

    // The chosen file; empty when cancelled.
    virtual QString getOpenFileName(QWidget *parent, const QString &title, const QString &startPath,
                                    const QString &filters) = 0;
    virtual QString getSaveFileName(QWidget *parent, const QString &title, const QString &startPath,
                                    const QString &filters) = 0;
};

// QFileDialog's static dialogs.
class CFileDialogs : public AFileDialogs
{
public:
    QString getOpenFileName(QWidget *parent, const QString &title, const QString &startPath,
                            const QString &filters) override;
    QString getSaveFileName(QWidget *parent, const QString &title, const QString &startPath,
                            const QString &filters) override;
};

} // namespace P7742::GUI
