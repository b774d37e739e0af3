// The engineer of the end-to-end session: the whole application in this process, built by the
// program's own start-up, against a rig of simulated amplifiers, driven through the widgets a
// person uses. Each step answers an empty text when it went as a person expects, else what it
// saw instead, so the session test and the session benchmark walk the same road.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QComboBox;
class QElapsedTimer;
class QGraphicsView;
class QPushButton;
class QWidget;
struct QMetaObject;
class ModalDriver;
class SimProcess;

namespace quorvel::Gui::Graphics::Items {
class CControlData;
class CGraphicsFader;
}

namespace P7742 {
class CStartup;
namespace GUI {
class CMainWindow;
namespace Views::RemoteView {
class CRemoteView;
}
} // namespace GUI
} // namespace P7742

namespace e2e {

// The rig: two OCA models of two amplifiers each, two CAN models of two each, every amplifier
// reporting its model's newest GUID of the shipping database (the simulators' default).
struct RigRow
{
    const char *model;
    const char *remId;
    bool oca;
};
extern const RigRow kRig[4];
constexpr int kPerModel = 2;
constexpr int kOcaAmplifiers = 2 * kPerModel;
constexpr int kCanAmplifiers = 2 * kPerModel;

// Bounds of the steps' waits.
constexpr int kStepMs = 30000;
constexpr int kRescanMs = 5000;
constexpr int kFoundMs = 30000;
constexpr int kVanishMs = 45000;
constexpr int kCheckScanMs = 3000;

// The box's address, as scripts/sim.sh starts it (the application's dedicated box address).
extern const QString kBoxAddress;
extern const QString kProjectName;
// The session's remote view, its faders' names and its snapshot.
extern const QString kViewName;
extern const QString kSnapshotName;

// The visible item views of a window whose model has more than two columns.
QList<QAbstractItemView *> visibleTables(QWidget *window);
// One row of a table as the cells' display texts, separated by "|"; a table's rows by lines.
QString rowText(QAbstractItemModel *model, int row);
QString tableText(QAbstractItemModel *model);
QString headerText(QAbstractItemModel *model);
// What a person reads of a button's, tab's or menu entry's text: the mnemonic marks gone, "&&"
// shown as "&".
QString shownText(QString text);
// The first visible push button under root that shows text (any text when empty), of that
// object name when one is given; null when none.
QPushButton *shownButton(QWidget *root, const QString &text, const QString &name = QString());
// The remote id of the n-th amplifier (from 0) of the rig's model row.
QString rigRemId(int rigRow, int n);
// Whether a table row shows one of the rig's OCA (else CAN) amplifiers: its model and one of
// its model's remote ids in cells of their own.
bool rigRowMatches(const QString &row, bool oca);
// The visible properties dock's row of that name: its value cell's editor of that kind (the cell
// itself or a widget in it), scrolled into sight; null while none is shown and enabled.
QWidget *propertyEditor(QWidget *window, const QString &row, const QMetaObject &kind);
// Its combo box.
QComboBox *propertyCombo(QWidget *window, const QString &row);
// The visible remote view, null when none is shown.
P7742::GUI::Views::RemoteView::CRemoteView *shownRemoteView(QWidget *window);
// The combo box entries' texts, for what a step saw.
QString comboTexts(QComboBox *combo);
// Opens the combo box's list with the mouse and takes the first entry that holds text.
bool chooseInCombo(QComboBox *combo, const QString &text);
// The visible properties dock's combo box of that row set to the first entry that holds entry,
// and shown so once the dock refilled its rows; empty then, else what it saw.
QString chooseProperty(QWidget *window, const QString &row, const QString &entry);
// Adds the steps that answer a file dialog of that title: path typed into its name field,
// its button clicked once it reads button (E2eProjectSteps.cpp).
ModalDriver &answerFileDialog(ModalDriver &driver, const QString &title, const QString &path, const QString &button);
// A mouse move with the left button held, as a drag sends it.
void dragMoveTo(QWidget *target, const QPoint &at);
// What the properties dock shows of a control's binding once a click in Configuration mode
// selected it: "target: <Target type> / <Target> / <Function>", "target: none" for a control
// without a target; else what was seen instead (into fault).
QString shownBinding(QWidget *window, QGraphicsView *canvas, quorvel::Gui::Graphics::Items::CControlData *control,
                     QString &fault);

// The application's command line in the session (no nag screens, several instances, no
// lock), kept alive for the program's whole run.
int &applicationArgc();
char **applicationArgv();

class E2eDriver
{
public:
    // argc/argv: the application's own command line (kept alive by the caller).
    E2eDriver(const QString &binDir, const QString &outDir, int &argc, char **argv);
    ~E2eDriver();

    E2eDriver(const E2eDriver &) = delete;
    E2eDriver &operator=(const E2eDriver &) = delete;

    // Why the session cannot run here, or empty.
    QString skipReason() const;
    // A private home for the application's settings and folders (before the application
    // object and the rig).
    bool prepareHome();

    // The program's own start, as main does it; the main window shown.
    QString startApplication();
    // Runs the application's event loop until it ends; its result, or -2 when it did not end
    // within the bound.
    int runUntilEnd(int boundMs);
    void endApplication();

    // The rig started through scripts/sim.sh's plan (before the application: the plan seeds
    // its settings); "<model>:<remote id>:<count>" of each rig row as sim.sh takes them.
    QString startRig();
    QString stopRig();
    static QStringList rigArguments();

    P7742::GUI::CMainWindow *window() const;
    P7742::CStartup *startup() const { return m_app.get(); }
    SimProcess *canRig() const { return m_can.get(); }
    const std::vector<std::unique_ptr<SimProcess>> &ocaRig() const { return m_oca; }
    const QString &outDir() const { return m_out; }
    const QString &binDir() const { return m_bin; }

    // A picture of the main window (or of another window: a dialog), numbered in order, into
    // the output folder.
    void picture(const QString &step, QWidget *of = nullptr);

    // Chooses the menu's entry through the menu bar, as a mouse does.
    bool chooseMenu(const QString &menuText, const QString &entryText);
    // Clicks the visible tab of that text under root (waiting for it to come).
    bool clickTab(QWidget *root, const QString &tabText);
    bool activateView(const QString &tabText);
    // Clicks the visible lists' Scan when the last click is longer ago than everyMs (or none).
    void scanListsAgain(QElapsedTimer &since, int everyMs);

    // --- The session's steps, in their order ---
    QString newProject();
    QString activateInterfaces();
    QString goOnline();
    // Offline through the tool bar's switch.
    QString goOffline();
    QString amplifiersListed();

    // --- The amplifiers on both networks: firmware, live values, vanishing and returning ---
    // The service view's list shows each amplifier's firmware as the amplifier reports it.
    QString firmwareShown();
    // The amplifier's power supply temperature on the details page follows the simulator.
    QString liveValueShown();
    // What the simulator holds for the n-th amplifier (from 0) of the rig's model row; set
    // there ("<name> <channel> <record> <value>").
    QString simulatorValue(int rigRow, int n, const QString &name, int channel = 0);
    // The name the amplifier gives itself (its simulator's device name).
    QString simulatorName(int rigRow, int n);
    // Waits until a visible list under root shows every amplifier with the name it gives
    // itself; empty then, else what the lists showed.
    QString namesShown(QWidget *root);
    // Waits until a visible list under root shows, in its column of that header, the wanted
    // text for every amplifier (keyed "model|remote id"); else what the lists showed.
    QString columnShown(QWidget *root, const QString &column, const QMap<QString, QString> &wanted, int boundMs);
    // Sets a value at the amplifier (what: the simulator's set arguments, "%1" the value) until
    // shown() holds, within boundMs. Each second it is set again by way of a neighbour value:
    // an amplifier reports no value it holds already.
    static bool setUntilShown(SimProcess *sim, int amp, const QString &what, double value, double neighbour,
                              const std::function<bool()> &shown, int boundMs);
    // The simulator program of that amplifier and its number there (null when not running).
    SimProcess *simulatorOf(int rigRow, int n, int *amp) const;
    // The device manager's list that shows that amplifier (and its row), or null; the
    // amplifier selected there by a click.
    QAbstractItemView *amplifierList(int *row, int rigRow, int n);
    bool selectAmplifier(int rigRow, int n);
    // An OCA and a CAN amplifier vanish at the amplifier and return: shown offline, then
    // connected again; the observed times in vanishTimes().
    QString amplifiersVanishAndReturn();
    const QStringList &vanishTimes() const { return m_vanishTimes; }
    // Called once, when the first live value followed the amplifier on screen (the benchmark
    // takes its time there).
    std::function<void()> onFirstLiveValue;
    // What the device manager's list shows of the amplifier's connection ("connected", "not
    // connected", "not listed").
    QString connectionShown(int rigRow, int n);
    // A line command to the amplifier's simulator, "%1" its number there; true on "ok".
    bool ampCommand(int rigRow, int n, const QString &command);
    // SIGTERM ends the application's event loop in order with result 0.
    QString quitBySigterm();

    // --- The project's file: save as, reopen in new processes, quit by the menu ---
    // The project file the session saves, in a folder of the private home.
    QString projectPath() const;
    // What a person sees of the project, one fact a line: the project's name, the views in
    // the view bar and the active one, each remote view's controls with their labels, the
    // snapshot list's rows. The active view is active again afterwards.
    QString fingerprint(QString &seen);
    // Writes the fingerprint into the output folder under name.
    QString recordFingerprint(const QString &name);
    // File > Save as through the file dialog; the title follows and the file exists.
    QString saveAs(const QString &path);
    // File > Open through the file dialog; the title shows the file.
    QString openByMenu(const QString &path);
    // File > Project settings: the project's name typed anew; the tool bar shows it.
    QString renameProject(const QString &name);
    // File > Save; the title's modified mark goes.
    QString save();
    // File > Quit (any question about unsaved work answered No): the event loop ends with 0.
    QString quitByMenu();
    // A new process of this program opens the saved file and shows what this one saw, renames
    // the project, saves and is killed (SIGKILL) the moment the save shows; a third opens the
    // file, shows the renamed project and quits by the menu.
    QString reopenInNewProcess();
    QString reopenAfterKill();
    // The two phases of those processes (see main of the session test); the exit code.
    static int runPhase(const QString &phase, const QString &path, const QString &binDir, const QString &outDir, int &argc,
                        char **argv);
    // --- The remote view's steps (E2eRemoteSteps.cpp) ---
    // The rig's detected OCA (else CAN) amplifiers added to the project from the device
    // manager.
    QString amplifiersAddedToProject(bool oca);
    // The device manager's Channels tab lists channels of every amplifier model of the rig and
    // none of the sensor system (Vantor).
    QString channelsListed();
    // A new remote view "E2E faders" made on Home and opened.
    QString remoteViewMade();
    // The tool bar's mode button of a mode (AOM_Edit, AOM_Rehearse, AOM_Show) clicked.
    QString chooseMode(int mode);
    // A fader from the palette on the view, bound to the gain of the channel (the first by
    // default) of the amplifier with that remote id.
    QString faderBound(const QString &remId, int channel = 1);
    // The fader (0 first bound) dragged down and up in Tuning mode; the amplifier's level
    // (amp of the simulator) follows what it shows.
    QString faderDragged(int fader, SimProcess *sim, int amp);
    // A level set at the amplifier moves the fader.
    QString faderFollowsAmplifier(int fader, SimProcess *sim, int amp);
    // One drag of the fader's handle to the value's place.
    QString dragFader(int fader, double value);
    // For the benchmark: drags drags of the fader in Tuning mode, each timed (ms) from the
    // release to the amplifier's level matching what the fader shows.
    QString faderDragLatencies(int fader, SimProcess *sim, int amp, int drags, QVector<double> *ms);
    // A fader of the view and the amplifier whose level it moves (amp of the simulator).
    struct FaderAt
    {
        int fader;
        SimProcess *sim;
        int amp;
    };
    // A snapshot "E2E snapshot" of the view stored, the faders dragged, the snapshot recalled;
    // each amplifier's level comes back.
    QString snapshotStoredAndRecalled(const QVector<FaderAt> &faders);
    // What the fader's read-out shows; NaN when none.
    double faderShows(int fader) const;
    // Where the fader's knob stands (its slider's value); NaN when none.
    double faderKnob(int fader) const;
    // In Configuration mode the bound fader selected and the project saved: its row of the
    // file's "Controls" noted; Delete with the canvas focused takes it away, Ctrl+Z brings it
    // back with the binding the properties dock showed, and the row saved next is the same.
    // Delete with the user's templates tree focused (its root clicked, the question answered
    // No) leaves the selected fader on the canvas. In Tuning mode, three clicks on the "-" of
    // its number field take the amplifier's level (amp of the simulator) from 0 to -1.5.
    QString faderDeletedAndUndone(int fader, SimProcess *sim, int amp);
    // In Configuration mode the fader shows the level the amplifier (amp of the simulator)
    // holds on its channel 1, and faders just bound to its channels 1 and 2 (the second's
    // level set at the amplifier before, read by nothing yet) show theirs, in read-out and
    // knob alike; the new ones go again.
    QString arrangedFadersShowAmplifier(int fader, SimProcess *sim, int amp);
    // The project file the session's steps save before the end, in a folder of its own (not
    // the one of "save as", whose folder holds that file alone).
    QString stepsProjectPath() const;
    // File > Save as to path while the project has another file (or none), else File > Save;
    // the title's modified mark goes.
    QString saveProjectTo(const QString &path);

    // --- The details windows' steps (E2eDetailsSteps.cpp) ---
    // The first channel of the rig row's first amplifier put on the view as a strip from the
    // Channels dock's "Add to view"; in Tuning mode its details button opens the channel's
    // floating window and that window's device button the amplifier's. There the level and the
    // delay are stepped with the keyboard, the mute and the delay switch clicked, the frequency
    // generator's frequency and level stepped, and (OCA) an input gain stepped in the device
    // window, each read back at the simulated amplifier; (CAN) the input mode of the device
    // window's General page, the amplifier's and the Amplifiers list's agree. The strip goes
    // again at the end.
    QString detailsWindowsWrite(int rigRow);
    // The input mode switched to "Dig" on the device manager's General details page of the
    // first Mirra (its radio button clicked) and of the first Tovan (its list), each read back
    // at the simulated amplifier; the project saved, Offline, opened again from its file: the
    // Amplifiers list shows "Dig" for both offline, and Online, once both are connected again,
    // the list's cell, the General page and the amplifier agree.
    QString inputModeAfterReopen();
    // (E2eRefusalSteps.cpp) The rig row's first amplifier refuses writes of its input mode:
    // the other mode chosen on its General page in Tuning mode goes back to what it holds on
    // the page and in the Amplifiers list, the status line says so, and the simulator counts
    // no more than one write after the user's in 5 s.
    QString refusedInputMode(int rigRow);
    // Offline, the rig row's first amplifier (CAN) comes to hold the other input mode than the
    // project's and refuses writes of it; Online, its one refused write ends with the General
    // page, the Amplifiers list and the amplifier at its mode, the status line saying so, and
    // still so 5 s after the amplifier takes writes again.
    QString refusedAtOnline(int rigRow);

    // --- The project protection's steps (E2eProtectionSteps.cpp) ---
    // Offline, the session's project saved as a copy protected by a password that starts in
    // Show, the session's file opened again, then the copy opened: Abort at "will activate
    // Online mode" and Cancel at the password leave the session's project open as it was, and
    // while the questions wait the window shows nothing of the copy.
    QString protectedProjectDeclined();

    // --- The system check's steps (E2eCheckSteps.cpp) ---
    // In Tuning mode, View > System check: its "Unassigned" source chosen, the channels of the
    // first amplifier of each rig row chosen with Ctrl held, Calibrate clicked and its question
    // answered; the progress window counts every channel calibrated and is closed. The report
    // is printed to a PDF file through the print dialog and read back: each calibrated channel
    // reads "OK" with the impedance its amplifier measured, every other channel no "OK".
    QString calibrationReported(const QVector<int> &rigRows);

private:
    QString m_bin;
    QString m_out;
    int &m_argc;
    char **m_argv;
    QTemporaryDir m_home;
    std::vector<std::unique_ptr<SimProcess>> m_oca;
    std::unique_ptr<SimProcess> m_can;
    std::unique_ptr<P7742::CStartup> m_app;
    int m_pictures = 0;
    QStringList m_vanishTimes;
    // The faders bound on the session's view, by unique id, in order.
    std::vector<quint64> m_faders;
    quorvel::Gui::Graphics::Items::CGraphicsFader *shownFader(int fader) const;
};

} // namespace e2e

// A step's check: answers what was seen when the condition does not hold.
#define E2E_CHECK(condition, seen)                                                                 \
    do {                                                                                           \
        if (!(condition))                                                                          \
            return QStringLiteral(#condition " (" __FILE__ ":") + QString::number(__LINE__) + QStringLiteral("): ") + (seen); \
    } while (false)
