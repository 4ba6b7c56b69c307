#pragma once

#include "platform/db/db_export.h"
#include "platform/runtime/value.h"

#include <QDateTime>
#include <QString>

namespace platform::db {

// A named parameter of a query (":NAME" in the statement). One Param stands
// for every occurrence of its name. A value left Empty is an error when the
// statement runs ("No value for parameter 'X'"); setNull binds NULL.
// Binding rules: a Date value goes to SQLite as its day-number serial (REAL)
// and to ODBC as a timestamp; empty text binds NULL, as Oracle stores ''.
class PLATFORM_DB_EXPORT Param
{
public:
    explicit Param(const QString& name = QString())
        : m_name(name)
    { }

    QString name() const { return m_name; }
    const platform::runtime::Value& value() const { return m_value; }
    void setValue(const platform::runtime::Value& value) { m_value = value; }

    void setAsInteger(qint32 v) { m_value = platform::runtime::Value::fromInt32(v); }
    void setAsFloat(double v) { m_value = platform::runtime::Value::fromFloat64(v); }
    void setAsString(const QString& v) { m_value = platform::runtime::Value::fromString(v); }
    void setAsDateTime(const QDateTime& v) { m_value = platform::runtime::Value::fromDateTime(v); }
    void setAsDate(const QDate& v) { m_value = platform::runtime::Value::fromDate(v); }
    void setAsBlob(const QByteArray& v) { m_value = platform::runtime::Value::fromBlob(v); }
    void setNull() { m_value = platform::runtime::Value::null(); }
    void clear() { m_value = platform::runtime::Value(); }

    bool isNull() const { return m_value.isNull(); }
    bool isBound() const { return !m_value.isEmpty(); }

private:
    QString m_name;
    platform::runtime::Value m_value;
};

} // namespace platform::db
