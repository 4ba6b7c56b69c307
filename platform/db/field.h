#pragma once

#include "platform/db/db_export.h"
#include "platform/runtime/value.h"

#include <QDateTime>
#include <QString>

namespace platform::db {

class Query;

// A column of an open query, read at the query's current row. Valid while
// the query stays open. Reading past the end (eof on an empty result) gives
// Null. Accessors convert like platform::runtime::Value.
//
// kind() is the column's type: a column declared DATE (also through
// sub-queries) or given a Date type hint reads as Date; other columns take
// the type of their first non-null value (integers as Int32, or Float64 when
// too large; never Int64).
class PLATFORM_DB_EXPORT Field
{
public:
    Field(Query* query, int index, const QString& name, platform::runtime::ValueKind kind)
        : m_query(query)
        , m_index(index)
        , m_name(name)
        , m_displayName(name)
        , m_kind(kind)
    { }

    int index() const { return m_index; }
    QString fieldName() const { return m_name; }
    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString& name) { m_displayName = name; }
    platform::runtime::ValueKind kind() const { return m_kind; }
    // The declared type as the database reports it ("DATE", "REAL", "" for
    // an expression).
    QString declaredType() const { return m_declaredType; }

    const platform::runtime::Value& value() const;
    bool isNull() const { return value().isEmptyOrNull(); }
    QString asString() const { return value().asString(); }
    double asFloat() const { return value().asFloat(); }
    qint64 asInteger() const { return value().asInteger(); }
    bool asBool() const { return value().asBool(); }
    QDateTime asDateTime() const { return value().asDateTime(); }
    QByteArray asBlob() const { return value().asBlob(); }

    // Local edit of the current row's cell; nothing is written to the
    // database.
    void setValue(const platform::runtime::Value& value);

private:
    friend class Query;
    Query* m_query;
    int m_index;
    QString m_name;
    QString m_displayName;
    platform::runtime::ValueKind m_kind;
    QString m_declaredType;
};

} // namespace platform::db
