#pragma once
// Runs the system's Oracle statements on a stand-in connection through the
// database engine and its adapter, as a module does.

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/runtime/value.h"

#include <QString>

namespace erp_test {

class ErpSession
{
public:
    explicit ErpSession(platform::db::Connection& connection) { m_database.attach(&connection); }
    ~ErpSession() { m_database.detach(); }

    // Runs a statement that returns no rows; ":1" takes `param` when given.
    void exec(const QString& sql, const platform::runtime::Value& param = {})
    {
        platform::db::Query query(m_database);
        query.setSql(sql);
        if (!param.isEmpty())
            query.paramAt(0).setValue(param);
        query.execSQL();
    }

    // The first column of the first row (Null without rows).
    platform::runtime::Value scalar(const QString& sql, const platform::runtime::Value& param = {})
    {
        platform::db::Query query(m_database);
        query.setSql(sql);
        if (!param.isEmpty())
            query.paramAt(0).setValue(param);
        query.open();
        return query.isEmpty() ? platform::runtime::Value::null() : query.field(0).value();
    }

    platform::db::Database& database() { return m_database; }

private:
    platform::db::Session m_session { QStringLiteral("Default"), QStringLiteral("erp-test/") };
    platform::db::Database m_database { m_session };
};

} // namespace erp_test
