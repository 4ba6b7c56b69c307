#pragma once
#include "pipeline.h"

#include <QHash>

namespace platform::db {
class Query;
}

namespace platform::report {

// A pipeline over an open query: walking the report moves the query's own
// cursor, as a form's handlers expect when they read the query meanwhile.
class QueryPipeline : public Pipeline
{
public:
    explicit QueryPipeline(platform::db::Query& query);

    platform::db::Query& query() const { return m_query; }

    void first() override;
    void next() override;
    bool eof() const override;
    int fieldCount() const override;
    int fieldIndex(const QString& name) const override;
    platform::runtime::Value value(int index) const override;
    using Pipeline::value;

private:
    platform::db::Query& m_query;
    // Field positions by upper-case name; rebuilt at first().
    mutable QHash<QString, int> m_index;
    mutable QStringList m_indexedNames;
};

} // namespace platform::report
