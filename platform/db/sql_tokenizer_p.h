#pragma once

// Private to platform/db: not API.

#include <QString>
#include <QStringView>
#include <vector>

namespace platform::db::detail {

enum class TokenKind {
    Space,
    LineComment, // -- ... (up to, not including, the line break)
    BlockComment, // /* ... */ (an unterminated one runs to the end)
    String, // '...' with '' inside
    QuotedIdentifier, // "..." with "" inside
    Identifier, // letters, digits, _, $, #; not starting with a digit
    Number,
    Param, // :NAME or :1
    Symbol, // one character, or one of || <= >= <> != := ::
};

struct Token
{
    TokenKind kind;
    qsizetype start;
    qsizetype length;
};

std::vector<Token> tokenize(const QString& sql);

inline QStringView tokenText(const QString& sql, const Token& t)
{
    return QStringView(sql).mid(t.start, t.length);
}

inline bool isSignificant(const Token& t)
{
    return t.kind != TokenKind::Space && t.kind != TokenKind::LineComment
        && t.kind != TokenKind::BlockComment;
}

} // namespace platform::db::detail
