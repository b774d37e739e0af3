#pragma once

// CNeighborDetectionManager: the array verification of one or more source groups. Each
// cabinet of a group plays in turn while the others listen and report their currents; the
// currents form a matrix (CRMSMatrix) from which the physical order of the cabinets is worked
// out and written to every channel ("En_En_PositionAV"). A system-check run of action 3: the
// base brings readiness, power and mute, monitoring, the dialog and the summary.

#include "Controller/CSystemCheckManager.h"

#include "dataTypes/CKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

class QTimer;

namespace P7742::Controller {

class CNeighborDetectionManager : public CSystemCheckManager
{
    Q_OBJECT

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;

    // The currents of one source group: row t while cabinet t plays, column r while cabinet r
    // listens, in amperes. Cabinets are numbered in the planned order. Main thread only.
    class CRMSMatrix
    {
    public:
        // Currents below this count as 0 in every test of the order finding.
        static constexpr double kThreshold = 0.002; // 2.0 mA

        CRMSMatrix();
        explicit CRMSMatrix(int cabinets);
        ~CRMSMatrix();

        int cabinetCount() const { return m_cabinetCount; }
        // Out-of-range cells are not stored (a warning) and read as 0.
        void setRms(int tx, int rx, double value);
        double rms(int tx, int rx, bool thresholded) const;

        // Weights the receivers: every cell off the diagonal becomes weights[rx] times its
        // thresholded value. Only with exactly one weight per cabinet.
        void applyScaling(QList<float> weights);
        // Compresses stacks (perStack: the stack size per cabinet, read at each stack's first
        // cabinet) to one row and column each; the cabinets whose strongest receiver is out of
        // their stack's reach.
        QList<int> checkAndCompressStacks(QList<int> perStack);
        // Entry k: the cabinet at place k, or -2 ambiguous, -3 no signal; always n entries.
        QList<int> findOrder() const;
        // One line per row: "t:\t" and per column the cell in mA ("%.4f") or "----", each
        // followed by a tab.
        QString toString() const;
        // The strongest receivers of tx: the first, and the second while ratio (in: the limit)
        // is above how clearly the first stands out (out: 1 - second / first).
        QList<int> maxima(int tx, double &ratio) const;
        // No thresholded current off the diagonal in the cabinet's row or column; for a
        // negative cabinet: true for every cabinet.
        bool isZeroMatrix(int cabinet) const;
        // Joins other into chain at their longest common run (other may run backwards).
        static bool overlapList(QList<int> &chain, QList<int> other);
        static QList<int> reverseList(QList<int> list);

        // Not used by the run.
        void foldAlongDiagonal();
        void normalize();
        QList<double> actualDetectionCurve() const;
        QList<double> referenceDetectionCurve() const;

    private:
        bool inRange(int tx, int rx) const;
        static double thresholded(double value);
        QList<int> basicOrder(QList<double> &ratios, bool &failed, int &lastFailed, int &noSignal) const;

        int m_cabinetCount = 0;
        std::vector<double> m_rms;
    };

    explicit CNeighborDetectionManager(CController *controller);
    ~CNeighborDetectionManager() override;

    // ids: source-group ids; only action 3.
    void startSystemCheck(QList<QVariant> ids, SystemCheckAction action) override;
    void devicePropertyChanged(const CDeviceProperty &property) override;
    QStringList propertiesForChannelMonitoring() override;
    QStringList propertiesForDeviceMonitoring() override;
    bool startIfAllChannelsReady() override;

    // 0 when the group can be verified, else the first failing requirement's code.
    static int checkArrayVerificationRequirements(quorvel::CoreLib::DataTypes::CSourceGroupKey key);
    // Orders key/position pairs by position.
    static bool lessThanPosition(const QPair<CKey, int> &a, const QPair<CKey, int> &b);

    // The verification log of the current logged run; empty otherwise.
    static QString m_logFileName;
    // Whether the application was started with "-LogArrayVerification".
    static bool logOptionSet();

    // The channels of the current group in matrix order, for the views and tests.
    QList<CKey> matrixChannels() const { return m_matrixChannels; }
    QList<int> loudspeakersPerStack() const { return m_loudspeakersPerStack; }
    QList<float> rxWeightFactors() const { return m_rxWeightFactors; }
    const CRMSMatrix *rmsMatrix() const { return m_rmsMatrix.get(); }
    // The wait of the playing cabinet, for the tests.
    const QTimer *measurementTimer() const { return m_measurementTimer; }

protected slots:
    void onMeasurementsForTxFinished();

protected:
    bool queueNextSourceGroup();
    bool startPlayingNextChannel();
    void finishCurrentSourceGroup();
    void evaluateRmsMatrix();
    void evaluateSubRmsMatrix();
    void updateProgressBar();
    void setCurrentTx(CKey key);
    int channelIndexInMatrix(const CKey &key) const;

private:
    void handleModeAV(const CDeviceChannelKey &channel, int value);
    void storeRms(const CDeviceChannelKey &channel, int record, double value);
    void writeToMatrixChannels(const char *name, const QVariant &value);
    void collectGroup(quint64 sourceGroupId);
    bool allOthersArmed(const CDeviceChannelKey &channel) const;

    std::unique_ptr<CRMSMatrix> m_rmsMatrix;
    QList<quint64> m_queuedSourceGroupIds;
    quint64 m_currentSourceGroupId = 0;
    QList<CKey> m_matrixChannels;
    QList<int> m_loudspeakersPerStack;
    QList<float> m_rxWeightFactors;
    CKey m_currentTx;
    int m_currentTxIndex = -1;
    QTimer *m_measurementTimer = nullptr;
    // The log installation this run made (0: none); the destructor puts the previous handler
    // back only while no later run has installed the log since.
    quint64 m_logInstallation = 0;
};

// Sort predicate: the larger current first, at equal currents the smaller index; a value that
// is not a number comes after every number.
bool higherThanRms(const QPair<int, double> &a, const QPair<int, double> &b);

} // namespace P7742::Controller
