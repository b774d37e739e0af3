#pragma once

// CTextFileSaver: how the dialogs save a text file: a save-file dialog "Save as" with the
// filter "Text files (*.txt)" in the folder remembered under a settings key (the user's home
// at first), ".txt" forced case-sensitively, the text written in Latin-1, the folder stored
// back only after a successful open. Failures go to the error box with the dialog's texts.

#include <QString>

class QWidget;

namespace P7742::GUI {
class AFileDialogs;
}

namespace P7742::GUI::Dialogs {

class CTextFileSaver
{
public:
    struct Texts
    {
        QString cannotOpen;  // "%1": the file name
        QString cannotWrite; // "%1": the file name
    };

    // group/key: where the folder is remembered; fileName: the proposed name in that folder.
    CTextFileSaver(const QString &group, const QString &key, const QString &fileName, const Texts &texts);

    // The dialogs asked; not owned. Null (the default): the platform's.
    void setFileDialogs(AFileDialogs *dialogs) { m_fileDialogs = dialogs; }

    // The path proposed in the dialog: the remembered folder and the file name.
    QString proposedPath() const;
    // Asks for the name (proposed: proposedPath unless given) and writes text. False when
    // cancelled or the file could not be opened.
    bool save(QWidget *parent, const QString &text, const QString &proposed = QString()) const;

private:
    AFileDialogs *fileDialogs() const;

    QString m_group;
    QString m_key;
    QString m_fileName;
    Texts m_texts;
    AFileDialogs *m_fileDialogs = nullptr;
};

} // namespace P7742::GUI::Dialogs
