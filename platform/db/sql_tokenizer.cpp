/*
 * Cuts SQL text into tokens that hold a kind and a position, and lets callers walk them by index.
 * The tokens cover the text without gaps or overlaps, so joining their texts gives the statement
 * back; the rewriting callers depend on this. No input is refused: an unterminated literal or
 * comment runs to the end. TokenView holds its own QString beside the tokens, and the string views
 * it returns must not outlive it.
 */
#include "platform/db/sql_tokenizer_p.h"

namespace platform::db::detail {

namespace {

    // "$", "#" and digits can continue a name but not start one. Letters are Unicode letters, so
    // accented names work.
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
    // A guess of one token per three characters, plus a few for short texts; it affects
    // reallocation, not the result.
    out.reserve(size_t(sql.size() / 3 + 4));
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        // Every branch below has to move i forward by at least one character, or the loop would
        // not end.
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
                    // A doubled quote is content, not an end: 'it''s' is one token of seven
                    // characters.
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
                // The exponent is taken once a digit is found after it: "2E-3" is one number,
                // while "1em" gives the number 1 and the identifier em.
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
                // Both characters are consumed together; otherwise the second colon of "a::X"
                // would start a parameter X.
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
            // i now points at the character after c, which the loop compares with the second half
            // of each pair.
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

TokenView::TokenView(const QString& sql, Keep keep)
    : m_sql(sql)
    , m_tokens(tokenize(sql))
{
    // Dropped tokens leave the others' offsets untouched, so begin() and end() still refer to the
    // full text.
    if (keep == Keep::Significant)
        std::erase_if(m_tokens, [](const Token& t) { return !isSignificant(t); });
}

int TokenView::nextSig(int i, int end) const
{
    for (++i; i < end; ++i) {
        if (isSignificant(at(i)))
            return i;
    }
    return -1;
}

int TokenView::prevSig(int i, int begin) const
{
    for (--i; i >= begin; --i) {
        if (isSignificant(at(i)))
            return i;
    }
    return -1;
}

// Goes forward a dot and a name at a time, and moves chain.last only when both are there. For
// "T.*" the chain is T alone and the dot is left to the caller. The token at `first` is taken as a
// name without a test.
NameChain TokenView::chainAt(int first, int end, QuotedNames quoted) const
{
    NameChain chain { { text(first).toString() }, first };
    for (;;) {
        const int dot = nextSig(chain.last, end);
        // nextSig may have returned -1; isSymbol answers false for it, which ends the chain at the
        // end of the range.
        if (!isSymbol(dot, "."))
            return chain;
        const int name = nextSig(dot, end);
        const bool named = quoted == QuotedNames::Follow
            ? isName(name)
            : valid(name) && at(name).kind == TokenKind::Identifier;
        if (!named)
            return chain;
        chain.names << text(name).toString();
        chain.last = name;
    }
}

bool TokenView::isWord(int i, const char* word) const
{
    return valid(i) && at(i).kind == TokenKind::Identifier
        && text(i).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool TokenView::isSymbol(int i, const char* symbol) const
{
    return valid(i) && at(i).kind == TokenKind::Symbol && text(i) == QLatin1String(symbol);
}

bool TokenView::isName(int i) const
{
    return valid(i)
        && (at(i).kind == TokenKind::Identifier || at(i).kind == TokenKind::QuotedIdentifier);
}

// Needs a valid index, unlike the tests above. The outer quotes go first, so that they are not
// mistaken for half of a doubled pair.
QString TokenView::name(int i) const
{
    QString n = text(i).toString();
    if (at(i).kind == TokenKind::QuotedIdentifier)
        n = n.mid(1, n.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return n;
}

} // namespace platform::db::detail
