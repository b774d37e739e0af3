#pragma once
// The automatic standby tab of the four-channel family: power and the wake-up lamp in the
// main bar; mode, time without signal, signal threshold and the inputs that take part, each
// input switch enabled by the device's rule for the current modes.

#include "Gui/DetailsViews/CDeviceDetailsPageAutoStandby.h"

class QGraphicsLineItem;

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageAutoStandbyLx : public CDeviceDetailsPageAutoStandby
{
    Q_OBJECT

public:
    enum : int {
        F_Status = 108, F_Clear = 109, F_Mode = 110, F_Time = 111, F_Threshold = 113, F_FirstInput = 114,
        F_LastInput = 121
    };

    CDeviceDetailsPageAutoStandbyLx(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                    const CPageInfo &pageInfo);

    // The change asks for the input switches' states again: a value or flags change of the
    // input modes or the automatic-standby mode.
    static bool changeUpdatesButtons(const QString &propertyName, qulonglong changes);

    QGraphicsSimpleTextItem *timeCaption() const { return m_timeCaption; }
    QGraphicsSimpleTextItem *thresholdCaption() const { return m_thresholdCaption; }
    QGraphicsSimpleTextItem *inputsCaption() const { return m_inputsCaption; }
    QGraphicsLineItem *separator() const { return m_separator; }
    int buttonUpdates() const { return m_buttonUpdates; }

    void layoutContent() override;

public Q_SLOTS:
    void onDevicePropertyChanged(QString id, qulonglong changes) override;

protected:
    void createMainBar() override;
    void createContent() override;
    virtual void updateButtons();

protected Q_SLOTS:
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;

private:
    bool supported(const char *property) const;

    QGraphicsSimpleTextItem *m_timeCaption = nullptr;
    QGraphicsSimpleTextItem *m_thresholdCaption = nullptr;
    QGraphicsSimpleTextItem *m_inputsCaption = nullptr;
    QGraphicsLineItem *m_separator = nullptr;
    int m_buttonUpdates = 0;
};

} // namespace P7742::GUI::DetailsViews
