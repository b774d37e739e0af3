#pragma once
// The device properties pages of the device-list edit dialog: name, remote id, model and the
// input and output modes of the selected amplifiers, on unbound placeholder items. The page
// never writes anything itself: each change leaves it as a try-action (function key = slot
// number) that the properties tab turns into device records. This file holds the common
// page: the slot table, the left column, the mode sections the model pages describe by data,
// and the action dispatch.

#include "DataModel/device.h"
#include "Gui/DetailsViews/ADetailsPage.h"
#include "dataTypes/CRemId.h"

#include <QList>
#include <QVector>

#include <memory>
#include <vector>

namespace quorvel::Gui::Graphics::Items {
class CGraphicsSimpleTextLayoutItem;
}

class QGraphicsLineItem;

namespace P7742::GUI::DetailsViews {
class CDetailsControlBar;
}

namespace P7742::GUI::Views::Tabs::DevicesTabs {

class CDevicePropertiesTopBar;

class ADevicePropertiesPage : public DetailsViews::ADetailsPage
{
    Q_OBJECT

public:
    using DeviceType = quorvel::CoreLib::DeviceType;
    using DeviceInputMode = DataModel::DeviceInputMode;
    using OutputMode = quorvel::RemLib::RemoteDriver::OutputMode;
    using CRemId = quorvel::CoreLib::DataTypes::CRemId;
    using TextItem = quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem;

    // The item slots; the number is also the function key of the item and of its actions.
    enum Function : int {
        FN_Name = 0,
        FN_ModelText = 1,
        FN_Model = 2,
        FN_ModelUlvo = 3,
        FN_ModelWendo = 4,
        FN_ModelKelo = 5,
        FN_ModelMirra = 6,
        FN_ModelPessa = 7,
        FN_ModelTovan = 8,
        FN_ModelHolma = 9,
        FN_ModelVantor = 10,
        FN_RemId = 12,
        FN_InputMode = 13,
        FN_InputIn12Analog = 14,
        FN_InputIn12Digital = 15,
        FN_InputIn34Analog = 16,
        FN_InputIn34Digital = 17,
        FN_OutputMode = 19,
        FN_OutputABDual = 20,
        FN_OutputABMix = 21,
        FN_OutputAB2Way = 22,
        FN_OutputCDDual = 23,
        FN_OutputCDMix = 24,
        FN_OutputCD2Way = 25,
        FN_Count = 27
    };

    // A mode and its set of button bits: the bits of each mode value, the rows (one bit of a
    // row lit at a time) and the mode of a combination without one.
    struct ModeTable
    {
        QVector<quint8> bitsOfMode;
        QVector<quint8> rows;
        int unmapped;

        quint8 toBits(int mode) const;
        // Each row's lowest bit counts; a row without a bit gives the unmapped mode.
        int toMode(quint8 bits) const;
    };

    // What a model family's page is made of besides its sections: the models it keeps its
    // place for, the mode tables of its sections (null: no such section) and the numbering
    // mode of its remote id.
    struct PageData
    {
        QList<DeviceType> models;
        const ModeTable *inputModes;
        const ModeTable *outputModes;
        CRemId::RemIdMode remIdMode;
    };

    // One button row of a mode section: its label and its buttons' (slot, caption).
    struct SectionRow
    {
        const char *label;
        QList<QPair<Function, QString>> buttons;
    };

    // The page for the type (see the page classes), its items made. The caller owns it.
    static ADevicePropertiesPage *createPage(QWidget *parent, ADetailsViewDefinition *definition,
                                             const CPageInfo &pageInfo);
    // The model switches' slots for a model list, in list order, types without a switch left out.
    static QList<int> modelSwitchSlots(const QList<DeviceType> &models);

    ~ADevicePropertiesPage() override;

    // Builds the bars and the content once; nothing when any of them exists.
    void createItems();

    void setName(const QString &name);
    void setId(const CRemId &id);
    void setModel(DeviceType type);
    void setInputMode(DeviceInputMode mode);
    void setOutputMode(OutputMode mode);
    void setNameDifferentValues(bool on);
    void setIdDifferentValues(bool on);
    void setModelDifferentValues(bool on);
    void setInputModeDifferentValues(bool on);
    void setOutputModeDifferentValues(bool on);
    void setNameEditingEnabled(bool on);
    void setIdEditingEnabled(bool on);
    // Shows the model switches (enabled) or the read-only model name with the note.
    void setModelEditingEnabled(bool on);
    void setInputModeEditingEnabled(bool on);
    void setOutputModeEditingEnabled(bool on);
    // The five editing switches off.
    void setEditingDisabled();

    // The unique item id of a slot; 0 for an empty slot or one above 26.
    quint64 uniqueId(Function function) const;
    // The item of a slot; null when the slot is empty.
    CControlData *slotItem(int function) const;

    DeviceType model() const { return m_model; }
    DeviceInputMode inputMode() const { return m_inputMode; }
    OutputMode outputMode() const { return m_outputMode; }
    CDevicePropertiesTopBar *topBar() const { return m_topBar; }
    TextItem *noteLabel() const { return m_noteLabel; }
    TextItem *noteText() const { return m_noteText; }

    // The page data answer these; a section without a table gives no bits, input mode 0
    // and output mode -1, and its presses only refresh the buttons.
    virtual bool isSupportingModel(DeviceType type) const;
    virtual void bitsToInputMode(quint8 bits, DeviceInputMode &mode) const;
    virtual void bitsToOutputMode(quint8 bits, OutputMode &mode) const;
    virtual void createContentLeft();
    virtual void createContentRight() = 0;
    virtual DeviceType functionToModel(Function function) const;
    virtual void inputModeToBits(DeviceInputMode mode, quint8 &bits) const;
    virtual void layoutContentRight(const QRectF &column) = 0;
    virtual int modelToFunction(DeviceType type) const;
    virtual void onInputModeChange(Function function, CRemoteActionData &data);
    virtual void onModelChange(Function function, CRemoteActionData &data);
    virtual void onOutputModeChange(Function function, CRemoteActionData &data);
    virtual void outputModeToBits(OutputMode mode, quint8 &bits) const;

    void layoutContent() override;

protected:
    ADevicePropertiesPage(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo,
                          const PageData &data);

    void createTopBar();
    void createContent();
    void createBottomBar();
    void drawBackground(QPainter *painter, const QRectF &rect) override;

    // Mode sections: title, a container with the rows' buttons, two lines and the row labels.
    void createModeSection(const char *title, const QList<SectionRow> &rows);
    // Lays the section out with its title at top (column coordinates); its bottom edge.
    qreal layoutModeSection(int section, const QRectF &column, qreal top);
    int modeSectionCount() const { return int(m_sections.size()); }

    void updateModelButtons();
    void updateInputModeButtons();
    void updateOutputModeButtons();

protected Q_SLOTS:
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;

private:
    struct Section;

    CControlData *createSwitch(Function function, const QString &caption, QGraphicsItem *parent);
    // Gives each existing item of the slot range, in ascending order, the next bit.
    void spreadBits(int first, int last, quint8 bits);
    void setSlotsEnabled(int first, int last, bool on);
    void updateTexts();
    TextItem *createLabel(const QString &text, QGraphicsItem *parent) const;
    // The button-press rule of the mode sections: a released lit button is refused; otherwise
    // the pressed row's bit replaces its row's bits and the new mode leaves as an action with
    // the section's function key.
    void changeInputMode(Function function, CRemoteActionData &data);
    void changeOutputMode(Function function, CRemoteActionData &data);
    // Emits a copy of data as the section's action (previous and new value, key).
    void emitModeAction(const CRemoteActionData &data, Function key, const QVariant &previous,
                        const QVariant &value);

    const PageData m_data;
    CDevicePropertiesTopBar *m_topBar = nullptr;
    DetailsViews::CDetailsControlBar *m_bottomBar = nullptr;
    QGraphicsWidget *m_content = nullptr;
    TextItem *m_nameLabel = nullptr;
    TextItem *m_remIdLabel = nullptr;
    TextItem *m_modelLabel = nullptr;
    TextItem *m_noteLabel = nullptr;
    TextItem *m_noteText = nullptr;
    std::vector<std::unique_ptr<Section>> m_sections;
    DeviceType m_model = DeviceType::Unknown;
    DeviceInputMode m_inputMode = 0;
    OutputMode m_outputMode = OutputMode(-1);
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
