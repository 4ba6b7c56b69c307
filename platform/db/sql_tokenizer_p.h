#pragma once

// Private to platform/db: not API.

#include <QString>
#include <QStringList>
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

// The index of the first significant token after `i` and before `end`, or -1.
int nextSignificant(const std::vector<Token>& tokens, int i, int end);
// The index of the last significant token before `i` and from `begin` on, or -1.
int previousSignificant(const std::vector<Token>& tokens, int i, int begin);

// Names joined by dots (SCHEMA.TABLE.COLUMN, PACKAGE.ROUTINE), read over the
// significant tokens: spaces and comments may stand around the dots.
struct NameChain
{
    QStringList names; // as written
    int last = -1; // the token of the last name
};

// The chain that begins with the name at token `first` and ends before
// `end`; a lone name is a chain of one. The caller decides whether `first`
// begins a chain or continues one (a name after a dot).
NameChain nameChainAt(const QString& sql, const std::vector<Token>& tokens, int first, int end);

} // namespace platform::db::detail
