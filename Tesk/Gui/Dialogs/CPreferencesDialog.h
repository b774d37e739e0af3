#pragma once

// CPreferencesDialog: the application-wide user preferences on seven pages (CAN, Wink,
// Updates, Directories, Start, Graphics, Mode), edited on a working copy that OK hands to the
// controller in one call; Cancel, Escape and the close box discard every edit. The class is
// spread over files by concern: the frame (CPreferencesDialog.cpp), the CAN page with its
// list of dedicated box addresses (CPreferencesCanPage.cpp) and the other pages
// (CPreferencesPages.cpp).

#include "Gui/Dialogs/CDialog.h"

#include "DataModel/userPreferences.h"

#include <QItemSelection>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;

namespace P7742::GUI {
class CTableView;
}

namespace P7742::GUI::Dialogs::PreferencesDialog {

class CPreferencesDialog : public CDialog
{
    Q_OBJECT

public:
    // The pages in tab order.
    enum Tab : int { T_Can = 0, T_Wink, T_Updates, T_Directories, T_Start, T_Graphics, T_Mode, T_Count };

    // The factory-default address of the Ethernet-to-CAN box, with which Add pre-fills the
    // address field.
    static constexpr const char *kOstraDefaultIpAddress = "192.168.0.100";

    explicit CPreferencesDialog(QWidget *parent = nullptr);
    ~CPreferencesDialog() override;

    // The working copy that OK hands to the controller.
    const DataModel::CUserPreferences &editedPreferences() const { return m_editedPreferences; }
    QTabWidget *tabWidget() const { return m_tabWidget; }
    // The help page of the tab; empty outside 0 to 6.
    static QString helpPage(int tab);

    // The canonical form "a.b.c.d" (no leading zeros) of four parts 0 to 255; else text.
    static QString normalizeIpV4(const QString &text);
    // Four dot-separated parts, each a base-10 number from 0 to 255.
    static bool isValidIpV4(const QString &text);

public slots:
    // An index outside 0 to 6 changes nothing.
    void setActiveTab(int tab);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    // OK applies the working copy, then the base acts on the role.
    void onDialogButtonBoxClicked(QAbstractButton *button) override;
    // The current tab's help page.
    void onHelpRequested() override;

private slots:
    void onCanWdgtSettingsChanged();
    void onDedicatedOstraAddrTableSelectionChanged(QItemSelection selected, QItemSelection deselected);
    void onLnedtDedicatedOstraIpAddrEditingFinished();
    void onLnedtDedicatedOstraNoteEditingFinised();
    void onBtnAddDedicatedOstraAddrClicked();
    void onBtnRemoveDedicatedOstraAddrClicked();

    void onWinkWdgtSettingsChanged();
    void onWinkWdgtSettingsChanged(int seconds);
    void onWebSearchWdgtSettingsChanged();
    void onWebSearchWdgtSettingsChanged(int days);
    void onDirectoriesWdgOpenDirLocalFirmwareClicked();
    void onDirectoriesWdgCopyDirLocalFirmwareClicked();
    void onStartWdgtSettingsChanged();
    void onGraphicsWdgtSettingsChanged();
    void onGraphicsWdgtSettingsChanged(int pixels);
    void onAccessModeWdgtSettingsChanged();

private:
    // A page widget of the tab widget with the object name, watched by the dialog.
    QWidget *makePage(const char *objectName, bool watched);

    void setupCanWidget();
    void retranslateCanWidget();
    void updateDedicatedOstraAddrControl();
    // The first selected row of the address table; -1 for none.
    int selectedAddressRow() const;
    // Sorted again by the header's sort column and order.
    void resortAddressTable();
    // The IP field gets the focus and the dialog becomes the active window.
    void focusIpField();
    // Message A, B or C of the address list; the button chosen.
    int askAboutAddress(const QString &text, const QString &title, int buttons);

    void setupWinkWidget();
    void retranslateWinkWidget();
    void setupWebSearchWidget();
    void retranslateWebSearchWidget();
    void setupDirectoriesWidget();
    void retranslateDirectoriesWidget();
    void setupStartWidget();
    void retranslateStartWidget();
    void setupGraphicsWidget();
    void retranslateGraphicsWidget();
    void setupAccessModeWidget();
    void retranslateAccessModeWidget();
    void updateAccessModeSelection();

    // The adjustments made when a watched page is shown; true when it stays watched.
    bool adjustShownPage(QWidget *page);

    DataModel::CUserPreferences m_editedPreferences;
    QTabWidget *m_tabWidget = nullptr; // child
    QPushButton *m_okButton = nullptr;     // child
    QPushButton *m_cancelButton = nullptr; // child
    QPushButton *m_helpButton = nullptr;   // child
    bool m_newDedicatedOstraAddrPending = false;

    // CAN page (children of its page widget)
    QWidget *m_canPage = nullptr;
    QLabel *m_canHeading = nullptr;
    QLabel *m_canMasterText = nullptr;
    QRadioButton *m_rbPrimary = nullptr;
    QRadioButton *m_rbSecondary = nullptr;
    QLabel *m_canRateText = nullptr;
    QRadioButton *m_rbHigh = nullptr;
    QRadioButton *m_rbMedium = nullptr;
    QRadioButton *m_rbLow = nullptr;
    QLabel *m_addressHeading = nullptr;
    QStandardItemModel *m_addressModel = nullptr; // child of the dialog
    CTableView *m_addressTable = nullptr;
    QLineEdit *m_lnedtIpAddress = nullptr;
    QLineEdit *m_lnedtNote = nullptr;
    QPushButton *m_btnAddAddress = nullptr;
    QPushButton *m_btnRemoveAddress = nullptr;

    // Wink page
    QWidget *m_winkPage = nullptr;
    QLabel *m_winkHeading = nullptr;
    QLabel *m_winkTimeLabel = nullptr;
    QSpinBox *m_sbWinkTime = nullptr;
    QLabel *m_buzzerLabel = nullptr;
    QPushButton *m_btnBuzzer = nullptr;

    // Updates page
    QWidget *m_webSearchPage = nullptr;
    QLabel *m_webSearchHeading = nullptr;
    QRadioButton *m_rbEvery = nullptr;
    QRadioButton *m_rbAtStart = nullptr;
    QRadioButton *m_rbNever = nullptr;
    QSpinBox *m_sbDays = nullptr;

    // Directories page
    QWidget *m_directoriesPage = nullptr;
    QLabel *m_directoriesHeading = nullptr;
    QLineEdit *m_lnedtFirmwarePath = nullptr;
    QPushButton *m_btnOpenDirectory = nullptr;
    QPushButton *m_btnCopyDirectory = nullptr;

    // Start page
    QWidget *m_startPage = nullptr;
    QLabel *m_startViewLabel = nullptr;
    QRadioButton *m_rbHomeView = nullptr;
    QRadioButton *m_rbServiceView = nullptr;
    QLabel *m_startSizeLabel = nullptr;
    QPushButton *m_btnMaximized = nullptr;

    // Graphics page
    QWidget *m_graphicsPage = nullptr;
    QLabel *m_graphicsHeading = nullptr;
    QLabel *m_schemeLabel = nullptr;
    QRadioButton *m_rbDay = nullptr;
    QRadioButton *m_rbNight = nullptr;
    QLabel *m_resolutionText = nullptr;
    QLabel *m_horizontalLabel = nullptr;
    QSpinBox *m_sbHorizontal = nullptr;
    QLabel *m_verticalLabel = nullptr;
    QSpinBox *m_sbVertical = nullptr;
    QLabel *m_resetLabel = nullptr;
    QPushButton *m_btnReset = nullptr;

    // Mode page
    QWidget *m_accessModePage = nullptr;
    QLabel *m_accessModeHeading = nullptr;
    QRadioButton *m_rbStandard = nullptr;
    QRadioButton *m_rbService = nullptr;
    QRadioButton *m_rbDeveloper = nullptr;
};

} // namespace P7742::GUI::Dialogs::PreferencesDialog
