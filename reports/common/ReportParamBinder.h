#pragma once
// The one rule both reports bind a run's values to a statement by (each
// module's bindReportParams, ReportParams.h, goes through it): a value is
// bound to the parameter of its name when the statement names it, and is
// left out when it does not, so one set of values serves statements that
// name different ones. A parameter of the statement that is none of the
// values stays unbound and fails the open with its name.
//
// Dates are bound as dates, the day at midnight: the statements themselves
// reach to the end of the last day (PeriodSql.h).
//
// Inline, so that each module and the demo-data test, which compiles the
// binders in, carry it without one more library.

#include "platform/db/query.h"

#include <QDate>
#include <QString>

#include <optional>

namespace korvo::module {

class ReportParamBinder
{
public:
    explicit ReportParamBinder(platform::db::Query& query)
        : m_query(query)
    { }

    void date(const char* name, const QDate& value)
    {
        if (auto* param = find(name))
            param->setAsDate(value);
    }
    void number(const char* name, double value)
    {
        if (auto* param = find(name))
            param->setAsFloat(value);
    }
    // Empty binds NULL.
    void number(const char* name, const std::optional<double>& value)
    {
        if (auto* param = find(name)) {
            if (value)
                param->setAsFloat(*value);
            else
                param->setNull();
        }
    }
    void text(const char* name, const QString& value)
    {
        if (auto* param = find(name))
            param->setAsString(value);
    }

private:
    platform::db::Param* find(const char* name)
    {
        return m_query.findParam(QString::fromLatin1(name));
    }

    platform::db::Query& m_query;
};

} // namespace korvo::module
