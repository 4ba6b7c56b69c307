#pragma once
#include "pipeline.h"

#include <QHash>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace platform::report {

// Rows held in memory: for tests, fixed lists and reports built from values a
// form already has.
class MemoryPipeline : public Pipeline
{
public:
    using Row = std::vector<platform::runtime::Value>;

    explicit MemoryPipeline(const QStringList& fieldNames = {});

    void setFieldNames(const QStringList& names);
    QStringList fieldNames() const { return m_names; }
    // A row has one value per field, in field order (missing values are Null).
    void addRow(Row row);
    void addRow(std::initializer_list<platform::runtime::Value> row) { addRow(Row(row)); }
    void clear();
    int rowCount() const { return static_cast<int>(m_rows.size()); }

    void first() override { m_row = 0; }
    void next() override
    {
        if (m_row < rowCount())
            ++m_row;
    }
    bool eof() const override { return m_row >= rowCount(); }
    int fieldCount() const override { return static_cast<int>(m_names.size()); }
    int fieldIndex(const QString& name) const override;
    platform::runtime::Value value(int index) const override;
    using Pipeline::value;

private:
    QStringList m_names;
    QHash<QString, int> m_index; // upper-case name -> column
    std::vector<Row> m_rows;
    int m_row = 0;
};

} // namespace platform::report
