/*
 * Passes the report's walk on to the query's own cursor and treats an inactive query as one
 * without rows or fields. Field names are indexed at the first lookup after first(), so the report
 * must start with first() when the columns change.
 */
#include "query_pipeline.h"

#include "platform/db/query.h"

namespace platform::report {

QueryPipeline::QueryPipeline(platform::db::Query& query)
    : m_query(query)
{ }

void QueryPipeline::first()
{
    m_indexedNames.clear(); // the query may have been reopened with other columns
    m_index.clear();
    if (m_query.active())
        m_query.first();
}

void QueryPipeline::next()
{
    if (m_query.active())
        m_query.next();
}

bool QueryPipeline::eof() const { return !m_query.active() || m_query.eof(); }

int QueryPipeline::fieldCount() const { return m_query.active() ? m_query.fieldCount() : 0; }

int QueryPipeline::fieldIndex(const QString& name) const
{
    if (!m_query.active())
        return -1;
    if (m_indexedNames.isEmpty()) {
        const QStringList names = m_query.fieldNames();
        m_indexedNames = names;
        m_index.clear();
        // When names differ only in case, the later column wins.
        for (int i = 0; i < names.size(); ++i)
            m_index.insert(names[i].toUpper(), i);
    }
    return m_index.value(name.toUpper(), -1);
}

platform::runtime::Value QueryPipeline::value(int index) const
{
    // eof() also covers an inactive query, so the field count is read only from an active one.
    if (eof() || index < 0 || index >= m_query.fieldCount())
        return platform::runtime::Value::null();
    return m_query.field(index).value();
}

} // namespace platform::report
