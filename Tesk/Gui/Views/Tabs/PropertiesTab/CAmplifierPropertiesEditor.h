#pragma once

// CAmplifierPropertiesEditor: the cell editor of the amplifier comparison: one control made
// from the cell's property record by its control type (AmplifierPropertyControls), which
// reports the values the user commits, follows the record's changes and shows the row's
// disagreement in the attention colours. A password-type value is never shown in the clear.

#include "Gui/CDelegateEditor.h"

#include "DataModel/deviceProperty.h"

#include <QModelIndex>
#include <QVariant>

class QComboBox;

namespace P7742::GUI::Views::Tabs::PropertiesTab {

class CAmplifierPropertiesEditor : public CDelegateEditor
{
    Q_OBJECT

public:
    // The members of a cell's record that building and updating the control read.
    static constexpr quint64 RecordMembers =
        DataModel::CDevicePropertyRecord::M_Flags | DataModel::CDevicePropertyRecord::M_Max |
        DataModel::CDevicePropertyRecord::M_Min | DataModel::CDevicePropertyRecord::M_DisplayName |
        DataModel::CDevicePropertyRecord::M_ControlType | DataModel::CDevicePropertyRecord::M_Value |
        DataModel::CDevicePropertyRecord::M_ValueList | DataModel::CDevicePropertyRecord::M_SecondDisplayName |
        DataModel::CDevicePropertyRecord::M_Step | DataModel::CDevicePropertyRecord::M_Unit |
        DataModel::CDevicePropertyRecord::M_Decimals | DataModel::CDevicePropertyRecord::M_ValueStringIndex;

    explicit CAmplifierPropertiesEditor(QWidget *parent = nullptr);
    ~CAmplifierPropertiesEditor() override;

    QWidget *control() const override { return m_control; }
    int delegateControl() const override;
    void updatePalette() override;
    quint32 simpleControlType() const { return m_simpleControlType; }
    bool isDifferent() const { return m_different; }

    // Builds the control when there is none; false when the record gives no control.
    bool setupControl(const DataModel::CDevicePropertyRecord &record);
    // A new control for the record's type (a device-property record only), or null.
    QWidget *createControl(quint32 type, const DataModel::CDevicePropertyRecord &record, QWidget *parent);
    // The control over the editor less 1 pixel left and 2 on the other sides.
    void positionControl();
    // The width the editor needs to show its toggle button's or list's text whole: the
    // control's hint (its text in the control's font with the style's margins) and the
    // placement's margins. 0 for the other controls, which take the width their column gives.
    int wholeTextWidth() const;

signals:
    void valueChanged(const QModelIndex &index, const QVariant &value);
    void customContextMenuRequested(const QModelIndex &index);

public slots:
    void setDifferent(bool different);
    void setDifferent() { setDifferent(true); }
    // The cell's record changed: the control updated in place, or rebuilt.
    void onRecordChanged(const P7742::DataModel::CDevicePropertyRecord &record, qulonglong changes);

protected slots:
    void onActivated(int index);
    void onValueChanged(double value);
    void onValueChanged(bool on);
    void onEditingFinished();
    void onCustomContextMenuRequested(const QPoint &pos);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillCombo(QComboBox *box, quint32 type, const DataModel::CDevicePropertyRecord &record) const;
    void updateInPlace(const DataModel::CDevicePropertyRecord &record);
    bool needsRebuild(const DataModel::CDevicePropertyRecord &record) const;
    QModelIndex cellIndex() const { return QModelIndex(modelIndex()); }

    QWidget *m_control = nullptr; // child
    bool m_different = false;
    quint32 m_simpleControlType = 0;
};

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
