#include "tests/support/AttachedStandIn.h"

#include "platform/db/query.h"

namespace korvo::testing {

AttachedStandIn::AttachedStandIn(const QString& sessionName, const QStringList& fixtures)
    : m_db(fixtures, QStringLiteral("KORVO"))
    , m_session(std::make_unique<platform::db::Session>(sessionName))
    , m_database(std::make_unique<platform::db::Database>(*m_session))
{
    // m_db is declared first and so destroyed last, after the database attached to its handle.
    m_database->attach(m_db.handle());
}

void AttachedStandIn::exec(const QString& sql)
{
    // The query is local to the call, so no statement state carries over to the next one.
    platform::db::Query q(*m_database);
    q.setSql(sql);
    q.execSQL();
}

} // namespace korvo::testing
