#include "platform/db/date_text_comparisons_p.h"

#include "platform/db/sql_tokenizer_p.h"

#include <algorithm>
#include <vector>

namespace platform::db::detail {

namespace {

    // The significant tokens of a statement, addressed by their rank.
    class Significant
    {
    public:
        explicit Significant(const QString& sql)
            : m_sql(sql)
            , m_tokens(tokenize(sql))
        {
            for (size_t i = 0; i < m_tokens.size(); ++i)
                if (isSignificant(m_tokens[i]))
                    m_index.push_back(i);
        }

        int size() const { return int(m_index.size()); }
        const Token& at(int i) const { return m_tokens[m_index[size_t(i)]]; }
        QStringView text(int i) const { return tokenText(m_sql, at(i)); }
        bool valid(int i) const { return i >= 0 && i < size(); }

        bool isWord(int i, const char* word) const
        {
            return valid(i) && at(i).kind == TokenKind::Identifier
                && text(i).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
        }
        bool isSymbol(int i, const char* symbol) const
        {
            return valid(i) && at(i).kind == TokenKind::Symbol && text(i) == QLatin1String(symbol);
        }
        bool isName(int i) const
        {
            return valid(i)
                && (at(i).kind == TokenKind::Identifier
                    || at(i).kind == TokenKind::QuotedIdentifier);
        }
        // A name without its quotes ("a""b" -> a"b).
        QString name(int i) const
        {
            QString n = text(i).toString();
            if (at(i).kind == TokenKind::QuotedIdentifier)
                n = n.mid(1, n.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
            return n;
        }
        bool isValue(int i) const
        {
            return valid(i) && (at(i).kind == TokenKind::Param || at(i).kind == TokenKind::String);
        }
        bool isComparison(int i) const
        {
            if (!valid(i) || at(i).kind != TokenKind::Symbol)
                return false;
            const QStringView t = text(i);
            return t == QLatin1String("=") || t == QLatin1String("<>") || t == QLatin1String("!=")
                || t == QLatin1String("<") || t == QLatin1String("<=") || t == QLatin1String(">")
                || t == QLatin1String(">=");
        }
        // Where an operand of a condition may begin or end.
        bool isBoundary(int i) const
        {
            if (!valid(i))
                return true;
            if (isSymbol(i, "(") || isSymbol(i, ")") || isSymbol(i, ";"))
                return true;
            for (const char* word : { "AND", "OR", "NOT", "WHERE", "ORDER", "GROUP", "HAVING",
                     "UNION", "INTERSECT", "MINUS", "THEN", "WHEN", "ELSE", "END" })
                if (isWord(i, word))
                    return true;
            return false;
        }
        qsizetype begin(int i) const { return at(i).start; }
        qsizetype end(int i) const { return at(i).start + at(i).length; }

    private:
        const QString& m_sql;
        std::vector<Token> m_tokens;
        std::vector<size_t> m_index;
    };

    struct Edit
    {
        qsizetype at;
        QString text;
    };

    bool isReservedAfterTable(const Significant& s, int i)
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
    const Significant s(oracleSql);
    if (!s.isWord(0, "SELECT"))
        return oracleSql;

    // SELECT ... FROM ( inner ) [alias] rest
    int from = 1;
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
    for (int i = rest; i < s.size() && !namesInRest; ++i)
        namesInRest = s.isName(i);
    if (!namesInRest)
        return oracleSql;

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
        // A column reference: col, "col", or alias.col / alias."col".
        int first = i;
        int last = i;
        if (!s.isName(i) || s.isSymbol(i - 1, "."))
            continue;
        if (s.isSymbol(i + 1, ".")) {
            if (alias.isEmpty() || s.name(i).compare(alias, Qt::CaseInsensitive) != 0
                || !s.isName(i + 2) || s.isSymbol(i + 3, ".") || s.isSymbol(i + 3, "("))
                continue;
            last = i + 2;
        } else if (s.isSymbol(i + 1, "(")) {
            continue; // a function
        }
        i = last;
        if (!isDateColumn(s.name(last)))
            continue;

        const int before = first - 1;
        const int after = last + 1;
        const bool soleArgumentOfCase = s.isSymbol(before, "(") && s.isSymbol(after, ")")
            && (s.isWord(before - 1, "UPPER") || s.isWord(before - 1, "LOWER"));
        const bool likeOperand
            = s.isWord(after, "LIKE") || (s.isWord(after, "NOT") && s.isWord(after + 1, "LIKE"));
        if (soleArgumentOfCase || likeOperand) {
            wrap(first, last, "ora_date_text");
            continue;
        }
        if (s.isComparison(after) && s.isValue(after + 1) && s.isBoundary(after + 2))
            wrap(after + 1, after + 1, "ora_text_date");
        else if (s.isComparison(before) && s.isValue(before - 1) && s.isBoundary(before - 2))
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
    for (const Edit& e : edits)
        out.insert(e.at, e.text);
    return out;
}

} // namespace platform::db::detail
