// The engineer of the end-to-end session: the whole application in this process, built by the
// program's own start-up, against a rig of simulated amplifiers, driven through the widgets a
// person uses. Each step answers an empty text when it went as a person expects, else what it
// saw instead, so the session test and the session benchmark walk the same road.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <memory>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QWidget;
class SimProcess;

namespace quorvel::Gui::Graphics::Items {
class CGraphicsFader;
}

namespace P7742 {
class CStartup;
namespace GUI {
class CMainWindow;
}
} // namespace P7742

namespace e2e {

// The rig: two OCA models of two amplifiers each, two CAN models of two each.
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

// The box on the namespace's veth address, where the application looks for it.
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
// The remote id of the n-th amplifier (from 0) of the rig's model row.
QString rigRemId(int rigRow, int n);
// Whether a table row shows one of the rig's OCA (else CAN) amplifiers: its model and one of
// its model's remote ids in cells of their own.
bool rigRowMatches(const QString &row, bool oca);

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
    // object), and what an engineer's earlier session left in the settings.
    bool prepareHome();
    void storeEarlierSession();

    // The program's own start, as main does it; the main window shown.
    QString startApplication();
    // Runs the application's event loop until it ends; its result, or -2 when it did not end
    // within the bound.
    int runUntilEnd(int boundMs);
    void endApplication();

    QString startRig();
    QString stopRig();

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

    // --- The session's steps, in their order ---
    QString newProject();
    QString activateInterfaces();
    QString goOnline();
    QString amplifiersListed();

    // --- The amplifiers on both networks: firmware, live values, vanishing and returning ---
    // The service view's list shows each amplifier's firmware as the amplifier reports it.
    QString firmwareShown();
    // What the simulator holds for the n-th amplifier (from 0) of the rig's model row.
    QString simulatorValue(int rigRow, int n, const QString &name, int channel = 0);
    // SIGTERM ends the application's event loop in order with result 0.
    QString quitBySigterm();

    // --- The remote view's steps (E2eRemoteSteps.cpp) ---
    // The rig's detected OCA (else CAN) amplifiers added to the project from the device
    // manager.
    QString amplifiersAddedToProject(bool oca);
    // A new remote view "E2E faders" made on Home and opened.
    QString remoteViewMade();
    // The tool bar's mode button of a mode (AOM_Edit, AOM_Rehearse, AOM_Show) clicked.
    QString chooseMode(int mode);
    // A fader from the palette on the view, bound to the gain of the first channel of the
    // amplifier with that remote id.
    QString faderBound(const QString &remId);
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
    // A snapshot "E2E snapshot" of the view stored, the fader dragged, the snapshot recalled;
    // the amplifier's level comes back.
    QString snapshotStoredAndRecalled(int fader, SimProcess *sim, int amp);
    // What the fader's read-out shows; NaN when none.
    double faderShows(int fader) const;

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
