#pragma once

// CFileManagerVaro: the device-settings (".varo") file. This part holds the XML frame of the
// file: the document it builds for a save (declaration, VAROFILE, DEVICES, one DEVICE with its
// OBJECTS per amplifier) and the reading of a file's frame into device and property records.
// The elements themselves are the records' own (toVaroDevice/fromVaroDevice,
// toVaroObject/fromVaroObject).

#include "Controller/AControllerManager.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QMultiHash>
#include <QString>

class QIODevice;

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

private:
    QMultiHash<quint16, PropertyKey> m_readProperties;
    QDomDocument m_document;
    QDomElement m_devicesElement;
};

} // namespace P7742::Controller::FileManager
