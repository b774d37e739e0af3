#pragma once
// The thin bar on top of every view: online stripe, additional information, the view's name
// and the close and edit buttons. It writes nothing itself; the view turns its signals into
// record writes.

#include "ApplicationMode.h"

#include "CStyleWidget.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace P7742::GUI::Views {

class CViewHeaderNameEdit;

class CViewHeader : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT
    Q_PROPERTY(bool editable READ isEditable)

public:
    // The palette entry whose fill colour marks the online state.
    static constexpr int HighlightPaletteEntry = 21;

    explicit CViewHeader(QWidget *parent = nullptr);

    QString displayName() const;
    void setDisplayName(const QString &name);
    void setAdditionalInformation(const QString &text);
    void setViewRenameable(bool renameable);
    // Editable in modes 0 and 1; otherwise only while an existing edit button is checked
    // (also while no mode is set yet).
    bool isEditable() const;
    bool isEditButtonCreated() const { return m_editButton != nullptr; }
    bool isEditButtonEnabled() const;
    void setEditButtonEnabled(bool enabled);

    QPushButton *closeButton() const { return m_closeButton; }
    QPushButton *editButton() const { return m_editButton; }
    CViewHeaderNameEdit *nameEdit() const { return m_nameEdit; }
    QWidget *stripe() const { return m_stripe; }
    QWidget *buttonPanel() const { return m_buttonPanel; }

    virtual void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    virtual void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                        P7742::ApplicationOnlineOperationMode newMode);
    // Creates the (checkable, hidden, disabled) edit button before the close button, or removes it.
    virtual void setEditButtonCreate(bool create);

signals:
    void closeClicked();
    void editClicked(bool checked);
    void viewNameEdited();

protected slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style) override;
    void updateStyleSettings();

private slots:
    void onCloseClicked();
    void onEditClicked(bool checked);
    void onNameEditFinished();

private:
    // Buttons, stripe colour and panel margins by the stored mode; nothing while it is unset.
    void updateUi();
    QColor highlightColor() const;
    void setStripeColor(const QColor &color);
    void reloadIcons();

    int m_opMode = -1;
    int m_onlineMode = 0;
    QHBoxLayout *m_buttonLayout = nullptr;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_editButton = nullptr;
    QLabel *m_infoLabel = nullptr;
    CViewHeaderNameEdit *m_nameEdit = nullptr;
    QWidget *m_buttonPanel = nullptr;
    QWidget *m_stripe = nullptr;
};

} // namespace P7742::GUI::Views
