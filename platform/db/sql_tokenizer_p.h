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

// Names joined by dots (SCHEMA.TABLE.COLUMN, PACKAGE.ROUTINE, alias."Col"),
// read over the significant tokens: spaces and comments may stand around the
// dots.
struct NameChain
{
    QStringList names; // as written
    int last = -1; // the token of the last name
};

// Whether a chain goes on after a dot with a quoted name. The dialect adapter
// and the session tables look routines and tables up by plain names, so their
// chains end before one; a column reference may be quoted (alias."Col").
enum class QuotedNames { End, Follow };

// A statement's tokens by index, with the tests its readers make of them. An
// index out of range (-1 stands for "none") is no word, symbol or name.
class TokenView
{
public:
    // Significant keeps no spaces and comments: a token's neighbours are
    // then simply i - 1 and i + 1.
    enum class Keep { All, Significant };

    explicit TokenView(const QString& sql, Keep keep = Keep::All);

    const QString& sql() const { return m_sql; }
    int size() const { return int(m_tokens.size()); }
    bool valid(int i) const { return i >= 0 && i < size(); }
    const Token& at(int i) const { return m_tokens[size_t(i)]; }
    QStringView text(int i) const { return tokenText(m_sql, at(i)); }
    qsizetype begin(int i) const { return at(i).start; }
    qsizetype end(int i) const { return at(i).start + at(i).length; }

    // The index of the first significant token after `i` and before `end`,
    // or -1.
    int nextSig(int i, int end) const;
    // The index of the last significant token before `i` and from `begin`
    // on, or -1.
    int prevSig(int i, int begin) const;

    // The chain that begins with the name at token `first` and ends before
    // `end`; a lone name is a chain of one. The caller decides whether
    // `first` begins a chain or continues one (a name after a dot).
    NameChain chainAt(int first, int end, QuotedNames quoted = QuotedNames::End) const;

    // An unquoted name that is `word`, in any case.
    bool isWord(int i, const char* word) const;
    bool isSymbol(int i, const char* symbol) const;
    // A name, quoted or not.
    bool isName(int i) const;
    // A name without its quotes ("a""b" -> a"b); an unquoted one as written.
    QString name(int i) const;

private:
    QString m_sql;
    std::vector<Token> m_tokens;
};

} // namespace platform::db::detail
