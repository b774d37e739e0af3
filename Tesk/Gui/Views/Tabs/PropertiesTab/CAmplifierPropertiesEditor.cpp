// The comparison cell editor: its control by control type, the commits, following the
// record, the colours.
#include "CAmplifierPropertiesEditor.h"

#include "AmplifierPropertyControls.h"
#include "CPushButton.h"
#include "CQuorvelStyle.h"
#include "CWheelGuard.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Gui/CDevicePasswordValidator.h"
#include "Gui/Views/propertyEditor/CDoubleSpinBox.h"
#include "Gui/recordModel/AItemRecordModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace P7742::GUI::Views::Tabs::PropertiesTab {

using DataModel::CDevicePropertyRecord;

namespace AmplifierEditorParts {

const QString kSpeakerId = QStringLiteral("Config_SpeakerId");

QString valueText(const CDevicePropertyRecord &record, const QVariant &value)
{
    Controller::AController *controller = CApplication::controller();
    return controller ? controller->valueToString(record.valueStringIndex(), value) : QString();
}

// The toggle's text and enabled state from the names, its state from the value.
void setToggle(quorvel::Gui::CPushButton *button, const CDevicePropertyRecord &record)
{
    const QString second = record.secondDisplayName();
    button->setText(second.isNull() ? record.displayName() : second);
    button->setEnabled(second.isNull() || !(second.isEmpty() || second == QLatin1String("---")));
    bool isNumber = false;
    const int value = record.value().toInt(&isNumber);
    if (isNumber)
        button->setChecked(value != 0);
}

QBrush attention(quorvel::Gui::CQuorvelStyle::ColorLevel level)
{
    if (auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()))
        return style->attentionBrush(level);
    return QBrush(Qt::red);
}

} // namespace AmplifierEditorParts

CAmplifierPropertiesEditor::CAmplifierPropertiesEditor(QWidget *parent)
    : CDelegateEditor(parent)
{
}

CAmplifierPropertiesEditor::~CAmplifierPropertiesEditor() = default;

int CAmplifierPropertiesEditor::delegateControl() const
{
    return propertyControlRule(m_simpleControlType).kind;
}

void CAmplifierPropertiesEditor::fillCombo(QComboBox *box, quint32 type, const CDevicePropertyRecord &record) const
{
    QList<QPair<QString, double>> items;
    for (const double value : rangeValues(record.minValue().toDouble(), record.maxValue().toDouble(),
                                          record.step().toDouble())) {
        const QString text = AmplifierEditorParts::valueText(record, value);
        if (!text.isNull())
            items.append({ text, value });
    }
    const ItemOrder order = propertyControlRule(type).order;
    if (order != ItemOrder::Kept)
        std::stable_sort(items.begin(), items.end(), [order](const auto &a, const auto &b) {
            return order == ItemOrder::Ascending ? a.first < b.first : b.first < a.first;
        });
    for (const auto &item : qAsConst(items))
        box->addItem(item.first, item.second);
    box->setCurrentIndex(box->findText(AmplifierEditorParts::valueText(record, record.value()), Qt::MatchExactly));
}

QWidget *CAmplifierPropertiesEditor::createControl(quint32 type, const CDevicePropertyRecord &record, QWidget *parent)
{
    if (record.type() != DataModel::ARecord::RT_DeviceProperty)
        return nullptr;
    type = effectiveControlType(type, record.propertyName(), record.valueStringIndex());
    const PropertyControlRule rule = propertyControlRule(type);
    QWidget *control = nullptr;
    switch (rule.control) {
    case PropertyControl::Combo: {
        auto *box = new QComboBox(parent);
        box->setEditable(rule.editableCombo);
        fillCombo(box, type, record);
        control = box;
        break;
    }
    case PropertyControl::SpinBox: {
        auto *spin = new CDoubleSpinBox(this);
        spin->setKeyboardTracking(false);
        spin->setDecimals(record.decimals()); // before the value, which it would round
        spin->setRange(record.minValue().toDouble(), record.maxValue().toDouble());
        spin->setSingleStep(record.step().toDouble());
        spin->setValue(record.value().toDouble());
        if (!record.unit().isNull())
            spin->setSuffix(QStringLiteral(" %1").arg(record.unit()));
        if (!record.secondDisplayName().isNull())
            spin->setPrefix(QStringLiteral("%1 ").arg(record.secondDisplayName()));
        control = spin;
        break;
    }
    case PropertyControl::Toggle: {
        auto *button = new quorvel::Gui::CPushButton(parent);
        button->setCheckable(true);
        AmplifierEditorParts::setToggle(button, record);
        control = button;
        break;
    }
    case PropertyControl::LineEdit:
    case PropertyControl::PasswordEdit: {
        auto *edit = new QLineEdit(parent);
        if (rule.control == PropertyControl::PasswordEdit) {
            edit->setEchoMode(QLineEdit::Password);
            edit->setValidator(new CDevicePasswordValidator(edit));
        }
        if (record.maxValue().toInt() > 0)
            edit->setMaxLength(record.maxValue().toInt());
        edit->setText(record.value().toString());
        control = edit;
        break;
    }
    case PropertyControl::DisabledButton: {
        auto *button = new quorvel::Gui::CPushButton(parent);
        button->setEnabled(false);
        control = button;
        break;
    }
    case PropertyControl::None:
        break;
    }
    if (control == nullptr) {
        m_simpleControlType = 0;
        return nullptr;
    }
    control->setObjectName(record.uniqueId().toString());
    control->installEventFilter(this);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    m_simpleControlType = type;
    return control;
}

bool CAmplifierPropertiesEditor::setupControl(const CDevicePropertyRecord &record)
{
    if (m_control)
        return true;
    QWidget *control = createControl(record.controlType(), record, this);
    if (control == nullptr)
        return false;
    control->setParent(this);
    // The wheel over a field not clicked or tabbed into scrolls the table.
    quorvel::Gui::CWheelGuard::guard(control);
    if (auto *box = qobject_cast<QComboBox *>(control))
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &CAmplifierPropertiesEditor::onActivated);
    else if (auto *spin = qobject_cast<CDoubleSpinBox *>(control))
        connect(spin, &CDoubleSpinBox::verifiedValueChanged, this,
                QOverload<double>::of(&CAmplifierPropertiesEditor::onValueChanged));
    else if (auto *button = qobject_cast<quorvel::Gui::CPushButton *>(control))
        connect(button, &QAbstractButton::clicked, this, QOverload<bool>::of(&CAmplifierPropertiesEditor::onValueChanged));
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        connect(edit, &QLineEdit::editingFinished, this, &CAmplifierPropertiesEditor::onEditingFinished);
    connect(control, &QWidget::customContextMenuRequested, this, &CAmplifierPropertiesEditor::onCustomContextMenuRequested);
    m_control = control;
    positionControl();
    control->show();
    updatePalette();
    return true;
}

void CAmplifierPropertiesEditor::positionControl()
{
    if (m_control)
        m_control->setGeometry(1, 2, width() - 3, height() - 4);
}

int CAmplifierPropertiesEditor::wholeTextWidth() const
{
    if (qobject_cast<QComboBox *>(m_control) == nullptr && qobject_cast<QAbstractButton *>(m_control) == nullptr)
        return 0;
    return m_control->sizeHint().width() + 3; // the placement's 1 pixel left and 2 right
}

void CAmplifierPropertiesEditor::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    positionControl();
}

void CAmplifierPropertiesEditor::onActivated(int index)
{
    auto *box = qobject_cast<QComboBox *>(m_control);
    const QVariant value = box ? box->itemData(index) : QVariant();
    emit valueChanged(cellIndex(), value.isValid() ? QVariant(value.toDouble()) : QVariant());
}

void CAmplifierPropertiesEditor::onValueChanged(double value)
{
    emit valueChanged(cellIndex(), QString::number(value, 'f', 15));
}

void CAmplifierPropertiesEditor::onValueChanged(bool on)
{
    emit valueChanged(cellIndex(), on ? QStringLiteral("1") : QStringLiteral("0"));
}

void CAmplifierPropertiesEditor::onEditingFinished()
{
    auto *edit = qobject_cast<QLineEdit *>(m_control);
    const QModelIndex index = cellIndex();
    if (edit == nullptr || qobject_cast<const AItemRecordModel *>(index.model()) == nullptr)
        return;
    if (edit->text() != index.data(Qt::EditRole).toString())
        emit valueChanged(index, edit->text());
}

void CAmplifierPropertiesEditor::onCustomContextMenuRequested(const QPoint &pos)
{
    Q_UNUSED(pos)
    emit customContextMenuRequested(cellIndex());
}

void CAmplifierPropertiesEditor::setDifferent(bool different)
{
    if (m_different == different)
        return;
    m_different = different;
    updatePalette();
}

bool CAmplifierPropertiesEditor::needsRebuild(const CDevicePropertyRecord &record) const
{
    if (record.propertyName() != AmplifierEditorParts::kSpeakerId)
        return false;
    if (m_control == nullptr)
        return true;
    auto *box = qobject_cast<QComboBox *>(m_control);
    return box && box->findData(record.value().toDouble()) == -1;
}

void CAmplifierPropertiesEditor::updateInPlace(const CDevicePropertyRecord &record)
{
    if (auto *button = qobject_cast<quorvel::Gui::CPushButton *>(m_control)) {
        AmplifierEditorParts::setToggle(button, record);
    } else if (auto *box = qobject_cast<QComboBox *>(m_control)) {
        box->setCurrentIndex(box->findText(AmplifierEditorParts::valueText(record, record.value()), Qt::MatchExactly));
    } else if (auto *spin = qobject_cast<CDoubleSpinBox *>(m_control)) {
        const QSignalBlocker quiet(spin);
        spin->setValue(record.value().toDouble());
    } else if (auto *edit = qobject_cast<QLineEdit *>(m_control)) {
        edit->setText(record.value().toString());
    }
}

void CAmplifierPropertiesEditor::onRecordChanged(const CDevicePropertyRecord &record, qulonglong changes)
{
    const bool rebuild = needsRebuild(record);
    const bool filterValueOnly = !record.flags().testFlag(DataModel::DPF_ConfigFilter) ||
                                 (changes & CDevicePropertyRecord::M_Value) != 0;
    if (m_control && !rebuild && quint32(record.controlType()) == m_simpleControlType && filterValueOnly) {
        updateInPlace(record);
        return;
    }
    bool hadFocus = false;
    if (m_control) {
        hadFocus = m_control->hasFocus();
        m_control->deleteLater();
        m_control = nullptr;
    }
    if (setupControl(record) && hadFocus)
        m_control->setFocus(Qt::OtherFocusReason);
}

void CAmplifierPropertiesEditor::updatePalette()
{
    using Level = quorvel::Gui::CQuorvelStyle::ColorLevel;
    using AmplifierEditorParts::attention;
    QPalette editor = QApplication::palette();
    const bool button = qobject_cast<QAbstractButton *>(m_control) != nullptr;
    const auto set = [](QPalette &palette, QPalette::ColorRole role, const QBrush &brush) {
        palette.setBrush(QPalette::All, role, brush);
    };
    if (!isSelected() && !m_different) {
        if (button)
            set(editor, QPalette::Base, editor.brush(QPalette::Mid));
    } else if (!isSelected()) {
        set(editor, QPalette::Highlight, attention(Level::CL_Level1));
        for (const auto role : { QPalette::Mid, QPalette::Dark, QPalette::Button })
            set(editor, role, attention(Level::CL_Level0));
        if (button)
            set(editor, QPalette::Base, attention(Level::CL_Level0));
    } else if (m_different) {
        for (const auto role : { QPalette::Highlight, QPalette::Mid, QPalette::Dark })
            set(editor, role, attention(Level::CL_Level1));
    } else {
        const QBrush highlight = editor.brush(QPalette::Highlight);
        for (const auto role : { QPalette::Mid, QPalette::Dark, QPalette::Button })
            set(editor, role, highlight);
    }
    QPalette control = editor;
    if (isSelected() && m_different) {
        set(control, QPalette::Highlight, attention(Level::CL_Level2));
        set(control, QPalette::Button, attention(Level::CL_Level1));
    }
    setPalette(editor);
    if (m_control == nullptr)
        return;
    m_control->setPalette(control);
    if (auto *box = qobject_cast<QComboBox *>(m_control)) {
        QPalette popup = control;
        set(popup, QPalette::Window, control.brush(QPalette::Mid));
        set(popup, QPalette::Base, control.brush(QPalette::Mid));
        box->view()->setPalette(popup);
    }
    m_control->update();
}

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
