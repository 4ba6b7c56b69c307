#include "platform/db/sql_tokenizer_p.h"

namespace platform::db::detail {

namespace {

    bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }

    bool isIdentPart(QChar c)
    {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')
            || c == QLatin1Char('#');
    }

} // namespace

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> out;
    out.reserve(size_t(sql.size() / 3 + 4));
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        const QChar c = sql[i];
        TokenKind kind;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            kind = TokenKind::Space;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n') && sql[i] != QLatin1Char('\r'))
                ++i;
            kind = TokenKind::LineComment;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            kind = TokenKind::BlockComment;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            kind = c == QLatin1Char('\'') ? TokenKind::String : TokenKind::QuotedIdentifier;
        } else if (isIdentStart(c)) {
            while (i < n && isIdentPart(sql[i]))
                ++i;
            kind = TokenKind::Identifier;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && (sql[i].isDigit() || sql[i] == QLatin1Char('.')))
                ++i;
            if (i < n && (sql[i] == QLatin1Char('e') || sql[i] == QLatin1Char('E'))) {
                qsizetype j = i + 1;
                if (j < n && (sql[j] == QLatin1Char('+') || sql[j] == QLatin1Char('-')))
                    ++j;
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            kind = TokenKind::Number;
        } else if (c == QLatin1Char(':')) {
            const QChar next = i + 1 < n ? sql[i + 1] : QChar();
            if (next == QLatin1Char(':') || next == QLatin1Char('=')) {
                i += 2;
                kind = TokenKind::Symbol;
            } else if (!next.isNull() && isIdentPart(next)) {
                i += 2;
                while (i < n && isIdentPart(sql[i]))
                    ++i;
                kind = TokenKind::Param;
            } else {
                ++i;
                kind = TokenKind::Symbol;
            }
        } else {
            static const char* const pairs[] = { "||", "<=", ">=", "<>", "!=" };
            i += 1;
            for (const char* p : pairs) {
                if (c == QLatin1Char(p[0]) && i < n && sql[i] == QLatin1Char(p[1])) {
                    ++i;
                    break;
                }
            }
            kind = TokenKind::Symbol;
        }
        out.push_back({ kind, start, i - start });
    }
    return out;
}

int nextSignificant(const std::vector<Token>& tokens, int i, int end)
{
    for (++i; i < end; ++i) {
        if (isSignificant(tokens[size_t(i)]))
            return i;
    }
    return -1;
}

int previousSignificant(const std::vector<Token>& tokens, int i, int begin)
{
    for (--i; i >= begin; --i) {
        if (isSignificant(tokens[size_t(i)]))
            return i;
    }
    return -1;
}

NameChain nameChainAt(const QString& sql, const std::vector<Token>& tokens, int first, int end)
{
    NameChain chain { { tokenText(sql, tokens[size_t(first)]).toString() }, first };
    for (;;) {
        const int dot = nextSignificant(tokens, chain.last, end);
        if (dot < 0 || tokens[size_t(dot)].kind != TokenKind::Symbol
            || tokenText(sql, tokens[size_t(dot)]) != QLatin1String("."))
            return chain;
        const int name = nextSignificant(tokens, dot, end);
        if (name < 0 || tokens[size_t(name)].kind != TokenKind::Identifier)
            return chain;
        chain.names << tokenText(sql, tokens[size_t(name)]).toString();
        chain.last = name;
    }
}

} // namespace platform::db::detail
