/*
 * Serves rows held in memory through the Pipeline interface: a cursor walks the rows, and an
 * upper-case index finds columns by name.
 */
#include "memory_pipeline.h"

namespace platform::report {

MemoryPipeline::MemoryPipeline(const QStringList& fieldNames) { setFieldNames(fieldNames); }

void MemoryPipeline::setFieldNames(const QStringList& names)
{
    m_names = names;
    m_index.clear();
    // When two names differ only in case the later column wins: "Id" and "ID" leave ID -> 1.
    for (int i = 0; i < names.size(); ++i)
        m_index.insert(names[i].toUpper(), i);
}

void MemoryPipeline::addRow(Row row)
{
    // Brings the row to the field count, which value() relies on when it indexes: with three
    // fields, two values gain a Null and four lose the last.
    row.resize(m_names.size(), platform::runtime::Value::null());
    m_rows.push_back(std::move(row));
}

void MemoryPipeline::clear()
{
    m_rows.clear();
    m_row = 0;
}

int MemoryPipeline::fieldIndex(const QString& name) const
{
    return m_index.value(name.toUpper(), -1);
}

platform::runtime::Value MemoryPipeline::value(int index) const
{
    if (eof() || index < 0 || index >= fieldCount())
        return platform::runtime::Value::null();
    return m_rows[m_row][index];
}

} // namespace platform::report
