#pragma once

#include "CEditModeWidget.h"
#include "CRemoteActionData.h"
#include "CSignalWindow.h"
#include "RemoteControlTypes.h"
#include "penvik_global.h"

#include <QLabel>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QDataStream;

namespace quorvel::Gui {

class CRemoteControlsList;

// A control made of ordinary widgets, bound to a device property by its function key, that
// reports user changes with tryAction. The widget exists only while the control is shown.
class PENVIK_EXPORT ARemoteControl : public QObject
{
    Q_OBJECT
public:
    // Any int: other modes are stored and read back, and change nothing.
    enum WorkMode : int { WM_Edit = 0, WM_Operate = 1 };
    Q_ENUM(WorkMode)

    static const int streamVersion = 1;
    // The one counter of unique ids of remote controls and items; starts at 1.
    static quint64 m_nextUniqueId;

    ARemoteControl(bool assignUniqueId, QWidget *parent, const QString &functionKey,
                   ActionType actionType);
    ~ARemoteControl() override;

    static ARemoteControl *createObject(RemoteControlType type,
                                        const ARemoteControl *source = nullptr);
    static quint64 nextUniqueId(bool advance);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Virtual operations, in this order.
    virtual bool createWidget();
    virtual void destroyWidget();
    virtual void initWidget();
    virtual QStringList functionKeys() const;
    virtual void hide();
    virtual void show();
    virtual void valueChanged(const QString &functionKey, const QVariant &value);
    virtual void serializeBinary(QDataStream &stream, bool read);
    virtual void setStateFlags(StateFlags flags);
    virtual void setDifferentValues(bool different);
    virtual void createEditWidget();
    virtual void destroyEditWidget();
    virtual void onWorkModeChanging(WorkMode mode);
    virtual void repositionEditWidget();

    ARemoteControl &operator=(const ARemoteControl &other);

    quint64 uniqueId() const { return m_uniqueId; }
    void setUniqueId(quint64 id);
    QString uniqueUserName() const { return m_uniqueUserName; }
    void setUniqueUserName(const QString &name);
    QString viewId() const { return m_viewId; }
    void setViewId(const QString &viewId);
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    int type() const { return m_type; }
    QRect geometry() const { return m_geometry; }
    void setGeometry(const QRect &rect) { m_geometry = rect; }
    qint16 value16() const { return m_value16; }
    void setValue16(qint16 value) { m_value16 = value; }
    int colorIndex() const { return m_colorIndex; }
    void setColorIndex(int index) { m_colorIndex = index; }
    int colorIndex2() const { return m_colorIndex2; }
    void setColorIndex2(int index) { m_colorIndex2 = index; }
    int colorIndex3() const { return m_colorIndex3; }
    void setColorIndex3(int index) { m_colorIndex3 = index; }
    int labelColorIndex() const { return m_labelColorIndex; }
    int labelFontIndex() const { return m_labelFontIndex; }
    QWidget *parentWidget() const { return m_parentWidget; }
    ActionType actionType() const { return m_actionType; }
    QString functionKey() const { return m_functionKey; }
    ControlFlags flags() const { return m_flags; }
    void setFlags(ControlFlags flags) { m_flags = flags; }
    int workMode() const { return m_workMode; }
    CRemoteControlsList *owningList() const { return m_owningList; }
    void setOwningList(CRemoteControlsList *list) { m_owningList = list; }
    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString &tip) { m_toolTip = tip; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    StateFlags stateFlags() const { return m_stateFlags; }
    QVariant value() const { return m_value; }
    void setCurrentValue(const QVariant &value) { m_value = value; }
    QWidget *widget() const { return m_widget; }
    CRemoteControlsList *subControls() const { return m_subControls; }
    CSignalWindow *signalWindow() const { return m_signalWindow; }
    CEditModeWidget *editWidget() const { return m_editWidget; }
    QLabel *controlLabel() const { return m_label; }
    QList<QPair<QString, StateFlag>> &imageList() { return m_imageList; }
    const QList<QPair<QString, StateFlag>> &imageList() const { return m_imageList; }

    void setEnabled(bool enabled);
    void setVisible(bool visible);
    QRect boundingRect() const;
    void createSubWidgets();
    void destroySubWidgets();

    // Caption label, status overlay, edit frame and pixmaps.
    void createControlLabel();
    void showControlLabel(bool show);
    void destroyControlLabel();
    void repositionControlLabel();
    void setLabelColorIndex_(int index);
    void setLabelFontIndex_(int index);
    QString imagePath(StateFlag flag) const;
    StateFlag currentSignalState() const;
    bool createSignalWindow(StateFlag flag);
    void updateSignalWindow();
    void clearSignalWindow();
    QPixmap controlToPixmap() const;
    QPixmap labelToPixmap() const;
    QPixmap toPixmap() const;

Q_SIGNALS:
    void stateChanged(quorvel::Gui::StateFlags oldFlags, quorvel::Gui::StateFlags newFlags);
    void tryAction(quorvel::Gui::CRemoteActionData &data);
    void action(quorvel::Gui::CRemoteActionData &data);
    void dragRequest(quorvel::Gui::ARemoteControl *remoteControl, QPoint pos, QPoint globalPos);

public Q_SLOTS:
    void onDragRequest(QPoint pos, QPoint globalPos);

protected:
    // The base section of the binary form; false when reading stopped (another type id,
    // another version or a failed stream), so that a subclass reads no section of its own.
    bool serializeBase(QDataStream &stream, bool read);
    // setStateFlags of a leaf control: as the base, then shows the overlay and repaints.
    void setLeafStateFlags(StateFlags flags);
    void setWidget(QWidget *widget) { m_widget = widget; }
    void setType(int type) { m_type = type; }
    void setFlag(ControlFlag flag, bool on) { m_flags.setFlag(flag, on); }
    CRemoteControlsList *ensureSubControls();
    void setFunctionKey(const QString &key) { m_functionKey = key; }
    QString &textRef() { return m_text; }

private:
    QPointer<QWidget> m_widget;
    CRemoteControlsList *m_subControls = nullptr;
    QString m_uniqueUserName;
    QVariant m_value;
    QString m_text;
    int m_type = RCT_Unknown;
    QRect m_geometry;
    qint16 m_value16 = 0;
    int m_colorIndex = 0;
    int m_colorIndex2 = -1;
    int m_colorIndex3 = -1;
    QString m_viewId;
    int m_labelColorIndex = 0;
    int m_labelFontIndex = 0;
    quint64 m_uniqueId = 0;
    QPointer<QWidget> m_parentWidget;
    ActionType m_actionType = AT_None;
    QString m_functionKey;
    ControlFlags m_flags = CF_Enabled;
    int m_workMode = WM_Operate;
    CRemoteControlsList *m_owningList = nullptr;
    QString m_toolTip;
    bool m_selected = false;
    StateFlags m_stateFlags;
    QPointer<CSignalWindow> m_signalWindow;
    QList<QPair<QString, StateFlag>> m_imageList;
    QPointer<QLabel> m_label;
    QPointer<CEditModeWidget> m_editWidget;
    QVariant m_savedValue;
    Qt::FocusPolicy m_savedFocusPolicy = Qt::NoFocus;
};

} // namespace quorvel::Gui
