#pragma once

// Private to platform/db: not API.

#include <QSet>
#include <QString>

#include <functional>

namespace platform::db::detail {

// Oracle compares a DATE with text through the session's date format
// (NLS_DATE_FORMAT): Upper(d) LIKE '%2024%' reads the date as '15/03/2024',
// and d = '15/03/2024' or d < :V reads the text as a date. The stand-in keeps
// a date as a day number, which text never equals, so a search dialog's
// filter over a date column would find nothing.
//
// For a statement that selects from a derived table first,
//   SELECT ... FROM ( inner ) [alias] rest
// (the shape every search dialog wraps its caller's statement in), the date
// columns of the inner statement are asked of `dateColumnsOf` (given the
// inner Oracle text). In `rest`, a reference to one of them ("col", col or
// alias."col") is rewritten where Oracle would convert:
//  - the sole argument of UPPER or LOWER, or the left side of [NOT] LIKE:
//    ora_date_text(ref), the date as text in the session's format;
//  - a comparison (=, <>, !=, <, <=, >, >=) with a single parameter or string
//    literal on the other side: that side becomes ora_text_date(value), the
//    text read as a date in the session's format (an unreadable text fails as
//    TO_DATE does).
// Everything else is returned unchanged; so is every other statement.
QString rewriteDateTextComparisons(const QString& oracleSql,
    const std::function<QSet<QString>(const QString& innerOracleSql)>& dateColumnsOf);

} // namespace platform::db::detail
