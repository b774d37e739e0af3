#pragma once

// CProgressInformation: what the shared progress dialog shows.

#include <QString>

namespace P7742::Controller {

// 0 shown and disabled, 1 shown and enabled, 2 hidden.
enum ButtonState : int {
    BS_Disabled = 0,
    BS_Enabled = 1,
    BS_Hidden = 2,
};

class CProgressInformation
{
public:
    CProgressInformation() = default;
    CProgressInformation(const CProgressInformation &) = default;
    CProgressInformation &operator=(const CProgressInformation &) = default;
    virtual ~CProgressInformation() = default;

    // Buttons hidden, texts null, range and value 0, not modal.
    void clearMemberData() { *this = CProgressInformation(); }

    ButtonState abortButtonState() const { return m_abortButtonState; }
    void setAbortButtonState(ButtonState state) { m_abortButtonState = state; }
    QString abortButtonText() const { return m_abortButtonText; }
    void setAbortButtonText(const QString &text) { m_abortButtonText = text; }
    ButtonState acceptButtonState() const { return m_acceptButtonState; }
    void setAcceptButtonState(ButtonState state) { m_acceptButtonState = state; }
    QString acceptButtonText() const { return m_acceptButtonText; }
    void setAcceptButtonText(const QString &text) { m_acceptButtonText = text; }
    int currentValue() const { return m_currentValue; }
    void setCurrentValue(int value) { m_currentValue = value; }
    QString statusText() const { return m_statusText; }
    void setStatusText(const QString &text) { m_statusText = text; }
    bool modal() const { return m_modal; }
    void setModal(bool modal) { m_modal = modal; }
    int maxValue() const { return m_maxValue; }
    void setMaxValue(int value) { m_maxValue = value; }
    int minValue() const { return m_minValue; }
    void setMinValue(int value) { m_minValue = value; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    // How often the work asked for a pass through the events at the next redraw, whatever the
    // dialog's share of a turn (before a long piece that would otherwise share its turn with
    // the work before it): a count, so that every copy tells a new ask from one already seen.
    int turnsAsked() const { return m_turnsAsked; }
    void askTurn() { ++m_turnsAsked; }

private:
    ButtonState m_abortButtonState = BS_Hidden;
    QString m_abortButtonText;
    ButtonState m_acceptButtonState = BS_Hidden;
    QString m_acceptButtonText;
    int m_currentValue = 0;
    QString m_statusText;
    bool m_modal = false;
    int m_maxValue = 0;
    int m_minValue = 0;
    QString m_title;
    int m_turnsAsked = 0;
};

} // namespace P7742::Controller
