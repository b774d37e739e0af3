#pragma once

// The file dialogs of the main window: the platform's open and save dialogs, replaceable by
// tests (the main window takes its provider at construction).

#include <QPointer>
#include <QString>

class QFileDialog;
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

// QFileDialog's dialogs, as its static functions show them, but one dialog kept for every call:
// a file dialog writes its state (folders visited, view) to the settings file, synced to the
// disk, when it is destroyed, which on a busy disk holds the window for hundreds of
// milliseconds as the dialog closes. Kept, it writes that state once, when this object or the
// window it is shown over goes. A call without a window shows the static dialog.
class CFileDialogs : public AFileDialogs
{
public:
    CFileDialogs();
    ~CFileDialogs() override;
    CFileDialogs(const CFileDialogs &) = delete;
    CFileDialogs &operator=(const CFileDialogs &) = delete;

    QString getOpenFileName(QWidget *parent, const QString &title, const QString &startPath,
                            const QString &filters) override;
    QString getSaveFileName(QWidget *parent, const QString &title, const QString &startPath,
                            const QString &filters) override;

private:
    // The kept dialog over parent, set up for one call; shown, the chosen file or empty.
    QString run(QWidget *parent, const QString &title, const QString &startPath, const QString &filters,
                bool save);

    // Owned here and by the window it was last shown over (which may delete it first).
    QPointer<QFileDialog> m_dialog;
};

} // namespace P7742::GUI
