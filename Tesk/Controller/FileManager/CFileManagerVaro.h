#pragma once

// CFileManagerVaro: the device-settings (".varo") file. It builds the XML document of a save
// (declaration, VAROFILE, DEVICES, one DEVICE with its OBJECTS per amplifier) and reads a file
// back as an extra interface, "External file", whose amplifiers are read-only file devices
// with the file's values. A real amplifier that shows up under a file device's remote id
// releases the file device; the interface goes when its last file device goes or when the
// user stops using it. The elements themselves are the records' own
// (toVaroDevice/fromVaroDevice, toVaroObject/fromVaroObject).

#include "Controller/AControllerManager.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"

#include <QDomDocument>
#include <QDomElement>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>

class QFile;
class QIODevice;
class QTimer;

namespace P7742::Controller::FileManager {

class CFileManagerVaro : public AControllerManager
{
    Q_OBJECT

public:
    using PropertyKey = quorvel::CoreLib::DataTypes::CDevicePropertyKey;

    // One accepted DEVICE element of a file with its accepted OBJECT elements (the keys carry
    // no device id: the file has none).
    struct FileDevice
    {
        DataModel::CDeviceRecord device;
        QList<DataModel::CDevicePropertyRecord> properties;
    };

    explicit CFileManagerVaro(CController *controller);
    ~CFileManagerVaro() override;

    // ---- reading a file as file devices
    // Opens the file as a file interface with its amplifiers; false (with a message box) when
    // the file is missing, unreadable, already open under its file name, or not a
    // device-settings file (then the interface stays until the user closes it).
    bool onOpenVaroFile(const QString &path);
    // The file's interface: its id (1, 2, ...), 0 when refused.
    int openFileInterface(QFile &file);
    // The file's amplifiers as file devices of that interface; false when the file cannot be
    // read as a device-settings file.
    bool openFileDevices(QFile &file, int interfaceId);
    // The file name of a file interface id ("" when unknown), and back (0 when unknown).
    QString fileInterfaceName(int interfaceId) const;
    int fileInterfaceId(const QString &name) const { return m_fileInterfaces.value(name, 0); }
    // The open file devices and their interface ids.
    QList<quint16> fileDevices() const { return m_fileDeviceInterfaces.uniqueKeys(); }

    void onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v) override;
    bool hearsEach(DataType dataType, bool added, quint64 changes) const override;
    // A file device whose remote id is now found or connected on the network is released.
    void closeFileDeviceOnStateChange(quint16 deviceId);
    // Releases one file device: out of monitoring, editable again, an ordinary device.
    void closeFileDevice(quint16 deviceId);
    // Removes a file interface that is no longer marked for open, with its file devices.
    void closeFileInterface(const QString &name);

    // ---- writing the frame
    // Appends the declaration, VAROFILE (Date, Version) and the empty DEVICES element to the
    // empty document. True.
    bool buildVaroHeader();
    // The DEVICE element of one amplifier, read through the controller, with an OBJECT for each
    // of its keys in the read properties; false when the record cannot be read, has GUID 0, or
    // a property cannot be read (what was written so far stays).
    bool buildVaroDevice(quint16 deviceId);
    // The same from records already read.
    bool appendVaroDevice(const DataModel::CDeviceRecord &device,
                          const QList<DataModel::CDevicePropertyRecord> &properties);
    // The document's text as the file holds it: one blank per level.
    QByteArray documentText() const;
    // The keys whose values arrived, per amplifier: buildVaroDevice writes exactly these.
    void addReadProperty(quint16 deviceId, const PropertyKey &key) { m_readProperties.insert(deviceId, key); }
    // Empties the document and the read properties.
    void clearDocument();

    // ---- reading the frame
    // Parses the file and takes the device list (the first child of VAROFILE, whatever its
    // name). False, with a warning in the log, on a parse error, a document element that is
    // not VAROFILE or a device list without children.
    static bool parseVaroDocument(QIODevice &file, QDomDocument &document, QDomNode &deviceList);
    // A device list's accepted DEVICE elements, each with the accepted OBJECT elements of its
    // object list (its first child, whatever its name); refused nodes are skipped.
    static QList<FileDevice> readFileDevices(const QDomNode &deviceList);
    // One node of a device list; false when the DEVICE element is refused.
    static bool readFileDevice(const QDomNode &node, FileDevice &device);

    // ---- saving the connected amplifiers' settings
    // Starts a save to the path and returns at once; the list plays no part (every qualifying
    // amplifier of the project is saved).
    void onSaveVaroFile(const QString &path, const QStringList &deviceIds);
    // One cycle: true from deviceLoadingProgress ends the reading and writes the file.
    void onSavingTimer();
    // One cycle of bookkeeping; true when every amplifier is done.
    bool deviceLoadingProgress();
    void startDeviceMonitoring(quint16 deviceId);
    void stopDeviceMonitoring(quint16 deviceId);
    void clearPropertyTimeoutCounter(quint16 deviceId);
    void raisePropertyTimeoutCounter(const PropertyKey &key);
    void updateGuiProgress();
    // The names of the filter "All" (cached once found); empty without that filter.
    QStringList propertiesForMonitoring();
    // Writes the document through a save file; false (error text set) when the file cannot
    // be opened, written or committed.
    bool writeFile();
    // Reports the error text or else the warning text ("Error saving file").
    void showMessage();
    void onAbortSavingVaroFile();
    void onAcceptSavingVaroFile();
    void restartTimer();
    void clearMemberData();
    // A save is running (its timer exists).
    bool isSaving() const { return m_savingTimer != nullptr; }
    // The amplifiers being read now.
    QList<quint16> activeDevices() const { return m_activeDevices; }
    // The first cycle's delay and the later cycles' interval (tests; 250 ms and 10 s).
    void setSavingIntervals(int firstMs, int cycleMs);

public slots:
    void displayDeviceRemovalMessage();

private:
    // Adds a file device for an accepted DEVICE element (asking for another remote id when
    // its own is in use); its device id, 0 when given up.
    quint16 addFileDevice(const DataModel::CDeviceRecord &device, int interfaceId);
    // Clears marked-for-open on the interface record, which removes the interface.
    void unmarkFileInterface(const QString &name);
    void showMessage(const QString &text, const QString &title, int type) const;
    void setProgress(const QString &status, int value) const;

    QHash<QString, int> m_fileInterfaces;
    QMultiHash<quint16, int> m_fileDeviceInterfaces;
    QMultiHash<quint16, PropertyKey> m_fileDeviceProperties;
    int m_deviceCount = 0;
    QList<quint16> m_activeDevices;
    QList<quint16> m_waitingDevices;
    QString m_filePath;
    QMultiHash<quint16, PropertyKey> m_readProperties;
    QStringList m_propertyNames;
    QHash<PropertyKey, int> m_pendingProperties; // time-out counter, -1 once the value arrived
    QDomDocument m_document;
    QDomElement m_devicesElement;
    QTimer *m_savingTimer = nullptr; // child; exists only while a save reads
    QString m_errorText;
    QString m_warningText;
    QElapsedTimer m_progressTime; // started at the first progress update, never restarted
    // A cycle entered again from within a cycle (through a synchronous data change) returns
    // at once.
    bool m_cycleRunning = false;
    int m_firstCycleMs = 250;
    int m_cycleMs = 10000;

    void dropSavingTimer();
    // A property's flags changed: a value that arrived for the save is taken.
    void onPropertyFlagsChanged(const QVariant &id);
    int arrivedCount() const;
};

} // namespace P7742::Controller::FileManager
