#pragma once
// The GPIO table of the models with GPIOs: per GPIO its mode, its current function, its IO
// state and its object and fault states, read-only. Each column keeps one slot per GPIO, an
// empty slot where the device lacks the item, so every GPIO keeps its own row.

#include "Gui/DetailsViews/CDeviceDetailsPageGPIO.h"

#include <QHash>
#include <QList>
#include <QVector>

class QGraphicsLineItem;

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageGPIOxL : public CDeviceDetailsPageGPIO
{
    Q_OBJECT

public:
    enum : int { GpioCount = 5, F_Mode = 44, F_Function = 45, F_IoState = 46, F_ObjectState = 47, F_FaultState = 48 };
    // Bits of the loaded-function mask.
    enum : quint8 { LM_FunctionIn = 1, LM_FunctionOut = 2, LM_Both = 3 };

    CDeviceDetailsPageGPIOxL(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    // The function text for the mode: the input function's text for modes 1 to 4, the
    // output function's for 5 and 6, "--" otherwise or when that text is empty.
    static QString functionText(int mode, const QString &inputText, const QString &outputText);
    // Whether a value change of the function property (input or output) shows at the mode.
    static bool functionChangeShows(int mode, bool input) { return input ? mode >= 1 && mode <= 4 : mode == 5 || mode == 6; }
    // The mask with the bit set (loaded) or cleared.
    static quint8 updatedMask(quint8 mask, quint8 bit, bool loaded) { return loaded ? mask | bit : mask & ~bit; }

    // The column's item of GPIO number n (1 to 5); null where the device has none.
    CControlData *cell(int function, int gpio) const;
    const QList<QGraphicsSimpleTextItem *> &numberLabels() const { return m_numberLabels; }
    QList<QGraphicsSimpleTextItem *> headings() const
    {
        return { m_text, m_headingMode, m_headingFunction, m_headingIo, m_headingState, m_headingError };
    }
    quint8 loadedMask(int gpio) const { return m_loaded.value(gpio - 1); }

    void layoutContent() override;

public Q_SLOTS:
    void onDevicePropertyChanged(QString id, qulonglong changes) override;

protected:
    void createContent() override;

private:
    QVector<CControlData *> *column(int function);
    // The value text of the GPIO's property; empty when unreadable or without texts.
    QString valueText(const QString &key, QVariant *value = nullptr) const;

    QGraphicsSimpleTextItem *m_headingMode = nullptr;
    QGraphicsSimpleTextItem *m_headingFunction = nullptr;
    QGraphicsSimpleTextItem *m_headingIo = nullptr;
    QGraphicsSimpleTextItem *m_headingState = nullptr;
    QGraphicsSimpleTextItem *m_headingError = nullptr;
    QGraphicsLineItem *m_lineTop = nullptr;
    QGraphicsLineItem *m_lineBottom = nullptr;
    QList<QGraphicsSimpleTextItem *> m_numberLabels;
    QVector<CControlData *> m_modes;
    QVector<CControlData *> m_functions;
    QVector<CControlData *> m_ioStates;
    QVector<CControlData *> m_objectStates;
    QVector<CControlData *> m_faultStates;
    QHash<int, quint8> m_loaded;
};

} // namespace P7742::GUI::DetailsViews
