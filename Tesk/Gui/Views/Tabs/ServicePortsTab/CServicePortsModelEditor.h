#pragma once

// CServicePortsModelEditor: the Model cell's editor: a combo box of the candidate models
// while the port's amplifier could be one of two or more, else nothing.

#include "Gui/CDelegateEditor.h"

#include "dataTypes/DeviceType.h"

#include <QList>
#include <QPointer>

class QComboBox;

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

class CServicePortsModelEditor : public CDelegateEditor
{
    Q_OBJECT

public:
    // The keyboard kind of the combo box.
    static constexpr int DC_ModelCombo = 1;

    explicit CServicePortsModelEditor(QWidget *parent = nullptr);
    ~CServicePortsModelEditor() override;

    QWidget *control() const override;
    int delegateControl() const override { return DC_ModelCombo; }
    QComboBox *comboBox() const;
    QList<quorvel::CoreLib::DeviceType> models() const { return m_models; }

    // Drops the combo box, keeps models and, for two or more, builds it anew with current
    // chosen (by its name, case-sensitively; none when no entry has that name).
    void setModels(const QList<quorvel::CoreLib::DeviceType> &models, quorvel::CoreLib::DeviceType current);
    void createCombo();
    void clearCombo();
    void resizeControls();

signals:
    void currentIndexChanged(const QString &name, const QPersistentModelIndex &index);

protected:
    void resizeEvent(QResizeEvent *event) override;

protected slots:
    void onCurrentIndexChanged(const QString &text);

private:
    QPointer<QComboBox> m_combo; // child
    QList<quorvel::CoreLib::DeviceType> m_models;
};

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
