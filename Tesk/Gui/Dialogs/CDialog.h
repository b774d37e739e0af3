#pragma once

// CDialog: the common frame of the application's dialogs: a content area above a button box,
// a minimum frame size, an optional fixed size, and a help anchor that a Help button turns
// into a help request. Button roles decide what a click does (accept, reject or close), so
// concrete dialogs only add buttons with roles.

#include <QDialog>
#include <QDialogButtonBox>

class QBoxLayout;

namespace P7742::GUI::Dialogs {

class CDialogButtonBox;

class CDialog : public QDialog
{
    Q_OBJECT

public:
    // A fixed-size frame of at least 540 x 360 pixels.
    explicit CDialog(QWidget *parent = nullptr);
    // A frame of at least width x height; fixedSize as setFixedSize.
    CDialog(int width, int height, bool fixedSize, QWidget *parent = nullptr);
    ~CDialog() override;

    // Fixed: no size grip, the layout's size, no maximise button. Otherwise resizable by a
    // size grip, with a maximise button, never below the frame's minimum.
    void setFixedSize(bool fixed);
    using QDialog::setFixedSize;
    bool fixedSize() const { return m_fixedSize; }

    // The frame's minimum size (the dialog's own is not consulted).
    QSize minimumSize() const;
    int minimumWidth() const;
    int minimumHeigth() const;
    void setMinimumSize(const QSize &size);
    void setMinimumWidth(int width);
    void setMinimumHeight(int height);

    // Adds the button under the role; a hidden button keeps its place in the row.
    void addButton(QAbstractButton *button, QDialogButtonBox::ButtonRole role);
    // InvalidRole for a button that is not in the box.
    QDialogButtonBox::ButtonRole buttonRole(QAbstractButton *button) const;

    // Replaces the content area's layout (the old one is deleted); the frame's own layout is
    // never replaced.
    void setLayout(QLayout *layout);
    // Append to (index -1) or insert into the content area's layout, when that is a box
    // layout; otherwise nothing.
    virtual void addLayout(QBoxLayout *layout, int stretch = 0);
    virtual void addWidget(QWidget *widget, int stretch = 0);
    virtual void insertLayout(int index, QBoxLayout *layout, int stretch = 0);
    virtual void insertWidget(int index, QWidget *widget, int stretch = 0);

    // The help page the Help button asks for; empty: the dialog offers no help.
    void setHelpAnchor(const QString &anchor) { m_helpAnchor = anchor; }
    QString helpAnchor() const { return m_helpAnchor; }

    QWidget *contentWidget() const { return m_contentWidget; }
    CDialogButtonBox *buttonBox() const { return m_buttonBox; }

signals:
    // A button of the box was clicked; before its role acts.
    void clicked(QAbstractButton *button);
    void helpRequested(const QString &anchor);

protected slots:
    // Emits clicked, then: accept role accepts, reject role rejects, the destructive,
    // action, yes, no, reset and apply roles close; help and other roles do nothing here.
    virtual void onDialogButtonBoxClicked(QAbstractButton *button);
    // helpRequested with the anchor, when one is set.
    virtual void onHelpRequested();

private:
    void setupUi(int width, int height);
    // The content area's layout when it is a box layout; else null.
    QBoxLayout *contentBoxLayout() const;

    QString m_helpAnchor;
    QWidget *m_contentWidget = nullptr;   // child
    CDialogButtonBox *m_buttonBox = nullptr; // child
    QWidget *m_frameWidget = nullptr;     // child
    bool m_fixedSize = false;
};

} // namespace P7742::GUI::Dialogs
