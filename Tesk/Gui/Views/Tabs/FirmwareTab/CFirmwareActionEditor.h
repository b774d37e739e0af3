#pragma once

// CFirmwareActionEditor: the Action cell: a Download button (download offered), an "X" cancel
// button with the progress bar beside it (downloading), or nothing.

#include "Gui/CDelegateEditor.h"

#include "DataModel/firmwareRecord.h"

#include <QPointer>

#include <QPushButton>

namespace P7742::GUI::Views::Tabs::FirmwareTab {

class CFirmwareActionEditor : public CDelegateEditor
{
    Q_OBJECT

public:
    static constexpr int MaximumButtonHeight = 24;

    explicit CFirmwareActionEditor(QWidget *parent = nullptr);
    ~CFirmwareActionEditor() override;

    QWidget *control() const override;
    int delegateControl() const override { return DC_SingleButton; }
    DataModel::CFirmwareRecord::ActionState actionState() const { return m_state; }
    QPushButton *downloadButton() const { return m_download; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The cancel button's square, where the progress bar ends.
    QRect cancelRect() const;

    void clear(DataModel::CFirmwareRecord::ActionState state);
    void resizeControls();
    void createCancelButton();

signals:
    void downloadNow(const QPersistentModelIndex &index);
    void downloadCancelled(const QPersistentModelIndex &index);

public slots:
    void setActionState(P7742::DataModel::CFirmwareRecord::ActionState state);
    void onDownloadNow();
    void onCancelDownload();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Moves the focus off a button about to go.
    void releaseFocus();

    DataModel::CFirmwareRecord::ActionState m_state = DataModel::CFirmwareRecord::AS_None;
    QPointer<QPushButton> m_download; // child
    QPointer<QPushButton> m_cancel;   // child
    bool m_focusGuard = false;
};

} // namespace P7742::GUI::Views::Tabs::FirmwareTab
