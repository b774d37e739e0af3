// Plain SQL over the driver database: the GUID row, its objects and their classes.
#include "AmpModelReader.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace quorvel::Testing {

namespace {

bool readInto(QSqlDatabase &db, const QString &modelText, AmpModel &model, QString &error)
{
    const int colon = modelText.indexOf(QLatin1Char(':'));
    const QString name = colon < 0 ? modelText : modelText.left(colon);
    QString guidText = colon < 0 ? QString() : modelText.mid(colon + 1).toUpper();
    QSqlQuery q(db);
    if (guidText.isEmpty()) {
        // The highest version of the model.
        q.prepare(QStringLiteral("SELECT GUID, Version FROM Guids WHERE DeviceType = ?"));
        q.addBindValue(name);
        if (!q.exec()) {
            error = q.lastError().text();
            return false;
        }
        int best = -1;
        while (q.next()) {
            bool ok = false;
            const int version = q.value(1).toString().toInt(&ok);
            if (ok && version > best) {
                best = version;
                guidText = q.value(0).toString().toUpper();
            }
        }
        if (guidText.isEmpty()) {
            // A GUID alone names its model.
            q.prepare(QStringLiteral("SELECT DeviceType FROM Guids WHERE upper(GUID) = ?"));
            q.addBindValue(name.toUpper());
            if (name.size() != 8 || !q.exec() || !q.next()) {
                error = QStringLiteral("unknown model %1").arg(name);
                return false;
            }
            return readInto(db, q.value(0).toString() + QLatin1Char(':') + name, model, error);
        }
    }
    bool ok = false;
    model.guid = guidText.toUInt(&ok, 16);
    if (!ok || guidText.size() != 8) {
        error = QStringLiteral("GUID %1 is not 8 hexadecimal digits").arg(guidText);
        return false;
    }
    // The objects come from the driver entry of that GUID. A firmware newer than the database
    // (a GUID it does not hold, of the model's maker and model bytes) uses the model's newest
    // entry, as the application's driver look-up does; the amplifier still reports its own GUID.
    QString driverGuid;
    if (colon >= 0) {
        q.prepare(QStringLiteral("SELECT DeviceType FROM Guids WHERE upper(GUID) = ?"));
        q.addBindValue(guidText);
        if (q.exec() && q.next()) {
            if (q.value(0).toString() == name)
                driverGuid = guidText;
        } else {
            q.prepare(QStringLiteral("SELECT GUID, Version FROM Guids WHERE DeviceType = ?"));
            q.addBindValue(name);
            int best = -1;
            const bool read = q.exec();
            while (read && q.next()) {
                const quint32 known = q.value(0).toString().toUInt(&ok, 16);
                const int version = q.value(1).toString().toInt();
                if (ok && (known & 0xFF0000FFu) == (model.guid & 0xFF0000FFu) && version > best) {
                    best = version;
                    driverGuid = q.value(0).toString().toUpper();
                }
            }
        }
        if (driverGuid.isEmpty()) {
            error = QStringLiteral("GUID %1 is not one of model %2").arg(guidText, name);
            return false;
        }
    } else {
        driverGuid = guidText;
    }
    model.model = name;

    q.prepare(QStringLiteral("SELECT Type FROM Hardwaretypes WHERE DeviceType = ?"));
    q.addBindValue(name);
    model.hardwareType = q.exec() && q.next() ? q.value(0).toInt() : -1;

    q.prepare(QStringLiteral(
        "SELECT o.Name, o.objectnumber, o.MaxChannel, o.MaxRecord, o.Min, o.Max, o.Step, "
        "o.Format, o.Flags, o.DefaultValue, o.Length, o.ObjectClass, c.OcaClassId "
        "FROM objects o JOIN guidsandobjects g ON g.objectid = o.id "
        "LEFT JOIN ObjectClasses c ON c.Id = o.ObjectClass AND o.ObjectClass <> 0 "
        "WHERE upper(g.guid) = ? ORDER BY o.objectnumber, o.id"));
    q.addBindValue(driverGuid);
    if (!q.exec()) {
        error = q.lastError().text();
        return false;
    }
    model.objects.clear();
    model.channels = 0;
    while (q.next()) {
        AmpObject o;
        o.name = q.value(0).toString();
        o.number = quint16(q.value(1).toUInt());
        o.maxChannel = quint8(q.value(2).toUInt());
        o.maxRecord = quint16(q.value(3).toUInt());
        o.min = q.value(4).toDouble();
        o.max = q.value(5).toDouble();
        o.step = q.value(6).toDouble();
        o.format = q.value(7).toString();
        o.flags = quint16(q.value(8).toUInt());
        o.defaultValue = q.value(9).toString();
        o.length = quint16(q.value(10).toUInt());
        o.objectClass = quint16(q.value(11).toUInt());
        o.ocaClassId = q.value(12).toString();
        model.channels = qMax(model.channels, int(o.maxChannel));
        model.objects.append(o);
    }
    if (model.objects.isEmpty()) {
        error = QStringLiteral("GUID %1 has no objects").arg(driverGuid);
        return false;
    }
    return true;
}

} // namespace

bool AmpModelReader::read(const QString &databasePath, const QString &modelText, AmpModel &model,
                          QString *error)
{
    QString why;
    if (!QFileInfo(databasePath).isFile()) {
        why = QStringLiteral("no database at %1").arg(databasePath);
    } else {
        const QString connection =
            QStringLiteral("ampsim-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(databasePath);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!db.open())
                why = db.lastError().text();
            else if (!readInto(db, modelText, model, why) && why.isEmpty())
                why = QStringLiteral("cannot read %1").arg(modelText);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    if (error)
        *error = why;
    return why.isEmpty();
}

} // namespace quorvel::Testing
