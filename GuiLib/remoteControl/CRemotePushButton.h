#pragma once

#include "ARemoteControl.h"
#include "CPushButton.h"
#include "CRadioButton.h"

#include <QIcon>

class QButtonGroup;
class QHBoxLayout;

namespace quorvel::Gui {

class CStyleOptionRemoteButton;

// The on/off widget remote control. While the targets hold different values, hovering the
// button offers an "on" and an "off" button that set one value for all.
class PENVIK_EXPORT CRemotePushButton : public ARemoteControl
{
    Q_OBJECT
    Q_PROPERTY(bool differentValues READ differentValues WRITE setDifferentValues)
public:
    enum SplitButtonIcon : qint32 { SBI_None = 0, SBI_BarCircle = 1, SBI_Speaker = 2 };

    class CButton;
    class CSplitButtons;


    CRemotePushButton(bool newId, QWidget *parent, const QString &displayName,
                      const QString &functionKey, int colorIndex);
    CRemotePushButton(const QIcon &icon, bool newId, QWidget *parent, const QString &displayName,
                      const QString &functionKey, int colorIndex);

    static CRemotePushButton *createObject(const CRemotePushButton *source = nullptr);
    CRemotePushButton &operator=(const CRemotePushButton &other);

    bool createWidget() override;
    void initWidget() override;
    void valueChanged(const QString &functionKey, const QVariant &value) override;
    void serializeBinary(QDataStream &stream, bool read) override;
    void createEditWidget() override;
    void destroyEditWidget() override;

    CButton *button() const;
    void setDisplayName(const QString &name);
    void setCheckable(bool checkable);
    void setChecked(bool checked);
    void setDefaultButton(bool isDefault);
    SplitButtonIcon splitButtonIcon() const { return m_splitButtonIcon; }
    void setSplitButtonIcon(SplitButtonIcon icon);
    bool differentValues() const { return stateFlags().testFlag(SF_DifferentValues); }
    // The work mode follows construction, copying and reading only.
    void setWorkMode(int) {}

public Q_SLOTS:
    void setStateFlags(quorvel::Gui::StateFlags flags) override;
    void onClicked(bool checked);

private:
    void connectButton();

    SplitButtonIcon m_splitButtonIcon = SBI_BarCircle;
};

class PENVIK_EXPORT CRemotePushButton::CButton : public CPushButton
{
    Q_OBJECT
public:
    CButton(CRemotePushButton *owner, QWidget *parent);
    CButton(CRemotePushButton *owner, int colorIndex, QWidget *parent);
    CButton(CRemotePushButton *owner, const QString &text, int colorIndex, QWidget *parent);
    CButton(CRemotePushButton *owner, const QIcon &icon, const QString &text, int colorIndex,
            QWidget *parent);
    ~CButton() override;

    void initStyleOption(CStyleOptionRemoteButton *option) const;
    void setSplitButtonIcon(SplitButtonIcon icon) { m_splitButtonIcon = icon; }
    CSplitButtons *onButton() const { return m_onButton; }
    CSplitButtons *offButton() const { return m_offButton; }
    void createRadioButtons();
    void destroyRadioButtons();

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private Q_SLOTS:
    void onClickedOn(bool checked);
    void onClickedOff(bool checked);

private:
    void pick(bool on);

    QPointer<CRemotePushButton> m_owner;
    SplitButtonIcon m_splitButtonIcon = SBI_None;
    QButtonGroup *m_splitGroup = nullptr;
    CSplitButtons *m_offButton = nullptr;
    CSplitButtons *m_onButton = nullptr;
    QHBoxLayout *m_splitLayout = nullptr;
    QPalette::ColorRole m_savedBackgroundRole;
};

class PENVIK_EXPORT CRemotePushButton::CSplitButtons : public CRadioButton
{
    Q_OBJECT
public:
    explicit CSplitButtons(int colorIndex, QWidget *parent = nullptr);
    CSplitButtons(const QString &text, int colorIndex, QWidget *parent = nullptr);

    QIcon checkedIcon() const { return m_checkedIcon; }
    void setCheckedIcon(const QIcon &icon) { m_checkedIcon = icon; }
    void initStyleOption(CStyleOptionButton *option) const override;

private:
    QIcon m_checkedIcon;
};

} // namespace quorvel::Gui
