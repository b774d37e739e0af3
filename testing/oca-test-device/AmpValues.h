#pragma once

#include <QString>

class OcaRoot;

// Reading and writing an object's value as text, through the object's own getters and setters
// (so subscribers see the change). One row per device-side class.
namespace AmpValues {

// False when the class has no value that can be read as text.
bool get(OcaRoot &object, const char *deviceClass, QString &text);
// An empty result on success, else why not.
QString set(OcaRoot &object, const char *deviceClass, const QString &text);

// One value of an EQ band (driver objects 1792 to 1801) within the band object; false or a
// reason when the band keeps no such value.
bool getBandPart(OcaRoot &band, quint16 number, QString &text);
QString setBandPart(OcaRoot &band, quint16 number, const QString &text);

} // namespace AmpValues
