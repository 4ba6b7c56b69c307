/*
 * Rewrites an Oracle SELECT over a parenthesised subquery where its outer conditions mix the
 * subquery's date columns with text. It finds the subquery and its alias, asks the callback which
 * inner columns are dates, then walks the tokens after the subquery and collects text insertions.
 * Dates used as text are wrapped in ora_date_text, and texts compared with dates in ora_text_date.
 * A statement of any other shape comes back unchanged.
 */
#include "platform/db/date_text_comparisons_p.h"

#include "platform/db/sql_tokenizer_p.h"

#include <algorithm>
#include <vector>

namespace platform::db::detail {

namespace {

    // A single parameter or string literal.
    bool isValue(const TokenView& s, int i)
    {
        // One token only; whether it is the whole operand is for isBoundary to tell.
        return s.valid(i)
            && (s.at(i).kind == TokenKind::Param || s.at(i).kind == TokenKind::String);
    }

    bool isComparison(const TokenView& s, int i)
    {
        for (const char* symbol : { "=", "<>", "!=", "<", "<=", ">", ">=" })
            if (s.isSymbol(i, symbol))
                return true;
        return false;
    }

    // Where an operand of a condition may begin or end.
    bool isBoundary(const TokenView& s, int i)
    {
        // The start and end of the statement count too, so a value that is the last token
        // qualifies. An operator or a comma does not: in "D = :p + 1" the value is followed by "+"
        // and is left alone.
        if (!s.valid(i))
            return true;
        if (s.isSymbol(i, "(") || s.isSymbol(i, ")") || s.isSymbol(i, ";"))
            return true;
        for (const char* word : { "AND", "OR", "NOT", "WHERE", "ORDER", "GROUP", "HAVING", "UNION",
                 "INTERSECT", "MINUS", "THEN", "WHEN", "ELSE", "END" })
            if (s.isWord(i, word))
                return true;
        return false;
    }

    // An insertion at a character position of the original text; nothing is ever removed.
    struct Edit
    {
        qsizetype at;
        QString text;
    };

    // Tells an alias from the next clause: in "(...) WHERE" the word after the parenthesis is not
    // an alias.
    bool isReservedAfterTable(const TokenView& s, int i)
    {
        for (const char* word :
            { "WHERE", "ORDER", "GROUP", "HAVING", "UNION", "INTERSECT", "MINUS", "JOIN", "INNER",
                "LEFT", "RIGHT", "FULL", "CROSS", "ON", "CONNECT", "START", "FOR" })
            if (s.isWord(i, word))
                return true;
        return false;
    }

} // namespace

QString rewriteDateTextComparisons(const QString& oracleSql,
    const std::function<QSet<QString>(const QString& innerOracleSql)>& dateColumnsOf)
{
    // Over the significant tokens only: neighbours are i - 1 and i + 1.
    const TokenView s(oracleSql, TokenView::Keep::Significant);
    if (!s.isWord(0, "SELECT"))
        return oracleSql;

    // SELECT ... FROM ( inner ) [alias] rest
    int from = 1;
    // Only a FROM outside parentheses counts, which passes over the one in EXTRACT(YEAR FROM D) or
    // in a subquery of the select list.
    for (int depth = 0; from < s.size(); ++from) {
        if (s.isSymbol(from, "("))
            ++depth;
        else if (s.isSymbol(from, ")"))
            --depth;
        else if (depth == 0 && s.isWord(from, "FROM"))
            break;
    }
    const int open = from + 1;
    if (!s.isSymbol(open, "(") || !(s.isWord(open + 1, "SELECT") || s.isWord(open + 1, "WITH")))
        return oracleSql;
    // Starts on the opening parenthesis itself, so the depth goes 1, 2, 1, 0 for "( ( ) )" and the
    // loop stops at the matching one. Without a match it runs off the end.
    int close = open;
    for (int depth = 0; close < s.size(); ++close) {
        if (s.isSymbol(close, "("))
            ++depth;
        else if (s.isSymbol(close, ")") && --depth == 0)
            break;
    }
    if (close >= s.size())
        return oracleSql;
    int rest = close + 1;
    QString alias;
    if (s.isName(rest) && !isReservedAfterTable(s, rest)) {
        alias = s.name(rest);
        ++rest;
    }
    bool namesInRest = false;
    // A rest without names holds no column, which saves the call to dateColumnsOf.
    for (int i = rest; i < s.size() && !namesInRest; ++i)
        namesInRest = s.isName(i);
    if (!namesInRest)
        return oracleSql;

    // The text between the two parentheses, without them.
    const QString inner = oracleSql.mid(s.end(open), s.begin(close) - s.end(open));
    const QSet<QString> dates = dateColumnsOf(inner);
    if (dates.isEmpty())
        return oracleSql;
    auto isDateColumn = [&](const QString& name) {
        // SQLite finds a column without regard to case, and so does the
        // stand-in here.
        for (const QString& d : dates)
            if (d.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };

    std::vector<Edit> edits;
    auto wrap = [&](int first, int last, const char* function) {
        edits.push_back({ s.begin(first), QLatin1String(function) + QLatin1Char('(') });
        edits.push_back({ s.end(last), QStringLiteral(")") });
    };
    for (int i = rest; i < s.size(); ++i) {
        // A column reference: col, "col", or alias.col / alias."col"; not a
        // function, nor the head of anything longer (alias.*).
        if (!s.isName(i) || s.isSymbol(i - 1, "."))
            continue;
        const int first = i;
        const NameChain reference = s.chainAt(first, s.size(), QuotedNames::Follow);
        const int last = reference.last;
        // Moves past the whole reference, so its parts are not looked at again as columns of their
        // own.
        i = last;
        if (s.isSymbol(last + 1, ".") || s.isSymbol(last + 1, "(") || reference.names.size() > 2)
            continue;
        // A qualified name must use the subquery's alias. With alias T, T.D is followed up and X.D
        // is not; without an alias no qualified name is.
        if (reference.names.size() == 2
            && (alias.isEmpty() || s.name(first).compare(alias, Qt::CaseInsensitive) != 0))
            continue;
        if (!isDateColumn(s.name(last)))
            continue;

        const int before = first - 1;
        const int after = last + 1;
        const bool soleArgumentOfCase = s.isSymbol(before, "(") && s.isSymbol(after, ")")
            && (s.isWord(before - 1, "UPPER") || s.isWord(before - 1, "LOWER"));
        const bool likeOperand
            = s.isWord(after, "LIKE") || (s.isWord(after, "NOT") && s.isWord(after + 1, "LIKE"));
        // Here the column is read as text, so it is the column that gets wrapped: UPPER(D) becomes
        // UPPER(ora_date_text(D)), and D LIKE :p becomes ora_date_text(D) LIKE :p.
        if (soleArgumentOfCase || likeOperand) {
            wrap(first, last, "ora_date_text");
            continue;
        }
        // Here the value is wrapped and the column stays bare: D >= :p becomes D >=
        // ora_text_date(:p). The branch below does the same for :p <= D, checking the boundary on
        // the left.
        if (isComparison(s, after) && isValue(s, after + 1) && isBoundary(s, after + 2))
            wrap(after + 1, after + 1, "ora_text_date");
        else if (isComparison(s, before) && isValue(s, before - 1) && isBoundary(s, before - 2))
            wrap(before - 1, before - 1, "ora_text_date");
    }
    if (edits.empty())
        return oracleSql;
    QString out = oracleSql;
    // From the end, so that earlier positions stay valid. Where a wrapper
    // closes just where the next one opens, the opening goes in first, so the
    // closing lands before it.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        if (a.at != b.at)
            return a.at > b.at;
        return a.text != QLatin1String(")") && b.text == QLatin1String(")");
    });
    // For a value at characters 10 to 12, the ")" goes in at 12 first, so position 10 still fits
    // for the opening.
    for (const Edit& e : edits)
        out.insert(e.at, e.text);
    return out;
}

} // namespace platform::db::detail
