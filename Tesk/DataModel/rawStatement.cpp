// CRawStatement: one statement on the SQLite connection under Qt's driver, bound and run again.
#include "DataModel/rawStatement.h"

#include <QDateTime>
#include <QTime>

#include <charconv>

#include <sqlite3.h>

namespace P7742::DataModel {

CRawStatement::CRawStatement(sqlite3 *db, const QString &sql, const char *unit)
{
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_statement, nullptr) != SQLITE_OK) {
        qCritical("Error %s preparing a statement of many rows in %s %d", sqlite3_errmsg(db), unit, __LINE__);
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

CRawStatement::~CRawStatement()
{
    sqlite3_finalize(m_statement);
}

int CRawStatement::parameterIndex(const QString &name) const
{
    return m_statement ? sqlite3_bind_parameter_index(m_statement, name.toUtf8().constData()) : 0;
}

bool CRawStatement::bind(int index, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(m_statement, index) == SQLITE_OK;
    switch (value.userType()) {
    case QMetaType::QByteArray: {
        m_bytes.push_back(value.toByteArray());
        const QByteArray &bytes = m_bytes.back();
        return sqlite3_bind_blob(m_statement, index, bytes.constData(), bytes.size(), SQLITE_STATIC) == SQLITE_OK;
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(m_statement, index, value.toInt()) == SQLITE_OK;
    case QMetaType::Double:
        return sqlite3_bind_double(m_statement, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return bindInt64(index, value.toLongLong());
    case QMetaType::QDateTime:
        return bindText(index, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText(index, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    case QMetaType::ULongLong: {
        // As its text, the digits Qt's driver binds (the column's affinity may make a number of them).
        Digits &digits = m_digits.emplace_back();
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value.toULongLong());
        return sqlite3_bind_text(m_statement, index, digits.data(), int(written.ptr - digits.data()), SQLITE_STATIC)
               == SQLITE_OK;
    }
    default:
        return bindText(index, value.toString());
    }
}

bool CRawStatement::bindText(int index, QString text)
{
    m_texts.push_back(std::move(text));
    const QString &held = m_texts.back();
    return sqlite3_bind_text16(m_statement, index, held.utf16(), int(held.size() * sizeof(QChar)), SQLITE_STATIC)
           == SQLITE_OK;
}

bool CRawStatement::bindInt64(int index, qint64 value)
{
    return sqlite3_bind_int64(m_statement, index, value) == SQLITE_OK;
}

bool CRawStatement::run()
{
    const int result = sqlite3_step(m_statement);
    clear();
    return result == SQLITE_DONE;
}

void CRawStatement::clear()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_bytes.clear();
    m_texts.clear();
    m_digits.clear();
}

} // namespace P7742::DataModel
