/*
 * Takes a statement apart with tokenize and joins it again, swapping each parameter token for "?"
 * and noting its name on the way.
 */
#include "platform/db/sql_params.h"

#include "platform/db/sql_tokenizer_p.h"

namespace platform::db {

ParsedParams parseParams(const QString& sql)
{
    using namespace detail;
    ParsedParams p;
    const std::vector<Token> tokens = tokenize(sql);
    p.positionalSql.reserve(sql.size());
    for (const Token& t : tokens) {
        if (t.kind != TokenKind::Param) {
            p.positionalSql += tokenText(sql, t);
            continue;
        }
        const QString name = tokenText(sql, t).mid(1).toString();
        p.positionalSql += QLatin1Char('?');
        p.occurrences << name;
        // For ":Id = :ID" the occurrences are Id and ID, but names holds just Id, in the spelling
        // met first.
        bool seen = false;
        for (const QString& known : p.names) {
            if (known.compare(name, Qt::CaseInsensitive) == 0) {
                seen = true;
                break;
            }
        }
        if (!seen)
            p.names << name;
    }
    return p;
}

} // namespace platform::db
