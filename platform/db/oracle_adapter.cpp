/*
 * Turns Oracle statement text into statements SQLite can run, working on tokens instead of raw
 * text. adapt() looks at the first significant word and sends the text to adaptBlock for BEGIN, to
 * adaptSetRole for SET ROLE, and otherwise to rewriteRange, which copies tokens and replaces the
 * ones SQLite reads differently. adaptBlock passes its DML and its argument lists back through
 * rewriteRange, so the same replacements apply inside a block. Routine names are looked up in one
 * process-wide registry behind a mutex, so a routine must be registered before a text that calls
 * it is adapted. Constructs with no counterpart end in a DatabaseError.
 */
#include "platform/db/oracle_adapter.h"

#include "platform/db/database_error.h"
#include "platform/db/session_tables_p.h"
#include "platform/db/sql_tokenizer_p.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace platform::db {

using namespace detail;
using platform::runtime::Value;

namespace {

    // The ERP server routines the stand-in provides. One place, extendable at run
    // time through OracleAdapter::registerRoutine.
    struct RoutineRegistry
    {
        // Guards parameterless, since one thread may register a routine while another adapts a
        // statement.
        QMutex mutex;
        QHash<QString, bool> parameterless; // upper-case dotted name -> no arguments

        RoutineRegistry()
        {
            // Keys must be written in upper case: lookups upper-case the name first and then
            // compare exactly.
            const std::pair<const char*, bool> builtIn[] = {
                { "KORVO.SET_NLS_PARAMETERS", true },
                { "KORVO.PKG_KORVO.SET_EMPRESA", false },
                { "KORVO.PKG_KORVO.GET_EMPRESA", true },
                { "KORVO.PKG_ERRO.MENSAGEM_ERRO", false },
                { "KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", true },
                { "KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", true },
                { "KORVO.PERMISSAO_EMPRESA", false },
                { "KORVO.FORMATA_CPF", false },
                { "KORVO.FORMATA_CNPJ", false },
                { "KORVO_MAT.PKG_NOTA_ENTRADA.VENCIMENTOS_NOTA", false },
            };
            for (const auto& [name, noArgs] : builtIn)
                parameterless.insert(QString::fromLatin1(name), noArgs);
        }
    };

    RoutineRegistry& registry()
    {
        // Built on first use, which C++ makes thread-safe, so registering from another static
        // initializer works whatever the initialization order.
        static RoutineRegistry r;
        return r;
    }

    // -1 unknown, 0 takes arguments, 1 parameterless
    int routineKind(const QString& upperDotted)
    {
        RoutineRegistry& r = registry();
        QMutexLocker lock(&r.mutex);
        const auto it = r.parameterless.constFind(upperDotted);
        // The value is read while the lock is still held; an insert from another thread could
        // rehash the table and leave the iterator dangling.
        return it == r.parameterless.constEnd() ? -1 : (*it ? 1 : 0);
    }

    // Being noreturn, it serves as a guard: code after a call may rely on the checked condition,
    // such as an index not being negative.
    [[noreturn]] void unsupported(const QString& construct)
    {
        throw DatabaseError(
            QStringLiteral("Not supported by the SQLite stand-in of the Oracle server: %1")
                .arg(construct));
    }

    // These names are stored without the colon; adaptSetRole adds it in the SQL text and uses the
    // bare name for the bound value.
    const QString kRolePasswordParam = QStringLiteral("KORVO$ROLE_PASSWORD");
    const QString kRoleNameParam = QStringLiteral("KORVO$ROLE_NAME");

    // The inner text is compared whole after trimming, so a comment holding " single " counts and
    // one holding "SINGLE ROW" does not.
    bool isSingleMarker(const TokenView& v, int i)
    {
        if (v.at(i).kind != TokenKind::BlockComment)
            return false;
        const QStringView t = v.text(i);
        // Cutting two characters from each end needs at least four; a shorter token cannot hold
        // both delimiters.
        if (t.size() < 4)
            return false;
        return t.mid(2, t.size() - 4)
                   .trimmed()
                   .compare(QLatin1String("SINGLE"), Qt::CaseInsensitive)
            == 0;
    }

    // Rewrites tokens [begin, end) of an ordinary statement.
    QString rewriteRange(const TokenView& v, int begin, int end)
    {
        // Copies the range token by token and replaces on the way. Neighbour lookups are bounded
        // by begin and end, so a statement taken from a block does not see the one before or after
        // it.
        QString out;
        out.reserve(v.sql().size() + 32);
        // Where the last significant token ended in `out`: the statement's
        // last wrappers close there, before any comment that follows it (a
        // parenthesis after "-- c" would be part of the comment).
        qsizetype significantEnd = 0;
        // Parenthesis depth of the source text, counted from begin. The parenthesis of an added
        // ora_single( is not counted.
        int depth = 0;
        // Open ora_single( wrappers: the depth they were opened at.
        std::vector<int> singles;
        // Closes the wrappers opened at this depth or deeper. Depths on the stack never decrease
        // from bottom to top, so testing the last one is enough. With the marker before a in
        // "SELECT a, b", the select list becomes "ora_single( a), b".
        auto closeSinglesAt = [&](int atDepth) {
            while (!singles.empty() && singles.back() >= atDepth) {
                out += QLatin1Char(')');
                singles.pop_back();
            }
        };

        for (int i = begin; i < end; ++i) {
            const Token& t = v.at(i);
            const QStringView text = v.text(i);
            if (t.kind == TokenKind::BlockComment && isSingleMarker(v, i)) {
                out += text;
                out += QLatin1String(" ora_single(");
                // Set by hand because this branch leaves before MarkEnd exists; the closing
                // parenthesis must never land before the opening one.
                significantEnd = out.size();
                singles.push_back(depth);
                continue;
            }
            if (!isSignificant(t)) {
                out += text;
                continue;
            }
            // Every path below appends the token (or its rewrite) last.
            struct MarkEnd
            {
                // Holds references, so the destructor sees the text as it is when the loop body is
                // left, by continue or by reaching its end.
                const QString& out;
                qsizetype& end;
                ~MarkEnd() { end = out.size(); }
            } markEnd { out, significantEnd };
            // Copied before the keyword tests below. A dotted chain that starts with a quoted name
            // therefore is not looked up as a routine either: its later parts follow a dot and are
            // copied as they are.
            if (t.kind == TokenKind::String || t.kind == TokenKind::QuotedIdentifier
                || t.kind == TokenKind::Number || t.kind == TokenKind::Param) {
                out += text;
                continue;
            }
            if (t.kind == TokenKind::Symbol) {
                if (text == QLatin1String("(")) {
                    // The operator is matched by significant neighbours, so it is also found with
                    // blanks or comments between its three characters.
                    const int n1 = v.nextSig(i, end);
                    const int n2 = n1 < 0 ? -1 : v.nextSig(n1, end);
                    if (v.isSymbol(n1, "+") && v.isSymbol(n2, ")"))
                        unsupported(QStringLiteral("the outer-join operator (+)"));
                    ++depth;
                } else if (text == QLatin1String(")")) {
                    // Must come before the depth drops. With the lower depth, a wrapper opened
                    // outside these parentheses would be closed too.
                    closeSinglesAt(depth);
                    --depth;
                } else if (text == QLatin1String(",") || text == QLatin1String(";")) {
                    // A comma ends the wrapped expression only at the wrapper's own depth. In a
                    // marked NVL(a, 0) the wrapper is at depth 0 and the comma at depth 1, so the
                    // wrapper stays open.
                    closeSinglesAt(depth);
                }
                out += text;
                continue;
            }

            // Identifier.
            const int prev = v.prevSig(i, begin);
            // A word next to a dot is part of a qualified name, so a column such as t.USER must
            // not be taken for the keyword.
            const bool afterDot = v.isSymbol(prev, ".");
            const int next = v.nextSig(i, end);
            const bool beforeDot = v.isSymbol(next, ".");
            // These words end a select item when they stand at the wrapper's depth. The AS inside
            // CAST(x AS INTEGER) is one level deeper and closes nothing.
            if (!singles.empty() && singles.back() == depth
                && (v.isWord(i, "FROM") || v.isWord(i, "AS") || v.isWord(i, "INTO"))) {
                closeSinglesAt(depth);
                out += QLatin1Char(' ');
            }

            if (!afterDot && beforeDot) {
                // A dotted chain: a registered routine, or schema.table[.column].
                const NameChain chain = v.chainAt(i, end);
                // The chain is handled as a whole; each branch that accepts it moves i to its last
                // token, so the parts are not visited again as single words.
                const QStringList& parts = chain.names;
                const int last = chain.last;
                const QString dotted = parts.join(QLatin1Char('.')).toUpper();
                const int kind = routineKind(dotted);
                const int after = v.nextSig(last, end);
                const bool call = v.isSymbol(after, "(");
                // Tested before the chain can be copied: a sequence reference without parentheses
                // looks like table.column, and SQLite would only report an unknown column.
                if (parts.last().compare(QLatin1String("NEXTVAL"), Qt::CaseInsensitive) == 0
                    || parts.last().compare(QLatin1String("CURRVAL"), Qt::CaseInsensitive) == 0)
                    unsupported(QStringLiteral("sequences (%1)").arg(parts.join(QLatin1Char('.'))));
                // In "a.b (+)" the parenthesis makes the chain look like a call, so without this
                // test the error would name an unknown routine instead of the outer join.
                if (call) {
                    const int plus = v.nextSig(after, end);
                    if (v.isSymbol(plus, "+") && v.isSymbol(v.nextSig(plus, end), ")"))
                        unsupported(QStringLiteral("the outer-join operator (+)"));
                }
                // A registered routine takes precedence; the session table lookup runs only for
                // names the registry does not know.
                if (const QString copy = kind >= 0 ? QString() : onSessionTableCopy(parts);
                    !copy.isEmpty()) {
                    // The connection's own copy of a table the ERP keeps per session.
                    out += copy;
                    i = last;
                    continue;
                }
                if (kind >= 0) {
                    out += OracleAdapter::flatName(dotted);
                    // Oracle allows a call without parentheses, while SQLite would read the bare
                    // name as a column.
                    if (!call)
                        out += QLatin1String("()");
                    i = last;
                    continue;
                }
                // After these words a parenthesis opens a column list, as in INSERT INTO s.t (a,
                // b) or REFERENCES s.t (id), so the name is a table and not an unknown routine.
                if (call && !v.isWord(prev, "INTO") && !v.isWord(prev, "TABLE")
                    && !v.isWord(prev, "EXISTS") && !v.isWord(prev, "ON")
                    && !v.isWord(prev, "REFERENCES") && !v.isWord(prev, "VIEW")
                    && !v.isWord(prev, "INDEX") && !v.isWord(prev, "UPDATE"))
                    unsupported(QStringLiteral("the server routine %1, unknown to the stand-in")
                                    .arg(parts.join(QLatin1Char('.'))));
                // Copy the chain unchanged.
                for (int k = i; k <= last; ++k)
                    out += v.text(k);
                i = last;
                continue;
            }

            // Only words without a dot on either side are read as keywords here.
            if (!afterDot && !beforeDot) {
                if (v.isWord(i, "SYSDATE")) {
                    out += QLatin1String("ora_sysdate()");
                    continue;
                }
                // After AS the word is a column alias, and before a parenthesis it is a function
                // name; both stay.
                if (v.isWord(i, "USER") && !v.isWord(prev, "AS") && !v.isSymbol(next, "(")) {
                    out += QLatin1String("ora_user()");
                    continue;
                }
                if (v.isWord(i, "ROWNUM"))
                    unsupported(QStringLiteral("ROWNUM"));
                if (v.isWord(i, "MINUS"))
                    unsupported(QStringLiteral("MINUS"));
                // CONNECT, START and FOR are rejected only together with their second word, so a
                // column called START still passes.
                if (v.isWord(i, "CONNECT") && v.isWord(next, "BY"))
                    unsupported(QStringLiteral("CONNECT BY"));
                if (v.isWord(i, "START") && v.isWord(next, "WITH"))
                    unsupported(QStringLiteral("START WITH"));
                if (v.isWord(i, "FOR") && v.isWord(next, "UPDATE"))
                    unsupported(QStringLiteral("SELECT ... FOR UPDATE"));
                if (v.isWord(i, "PRIOR"))
                    unsupported(QStringLiteral("PRIOR"));
                // MERGE counts only as the first significant word of the range; elsewhere it may
                // be a plain name.
                if (v.isWord(i, "MERGE") && prev < 0)
                    unsupported(QStringLiteral("MERGE"));
                // The FROM that Oracle lets one leave out is added only where DELETE starts a
                // statement, so ON DELETE CASCADE is left alone.
                if (v.isWord(i, "DELETE") && (prev < 0 || v.isSymbol(prev, ";")) && next >= 0
                    && v.at(next).kind != TokenKind::Symbol && !v.isWord(next, "FROM")) {
                    out += text;
                    out += QLatin1String(" FROM");
                    continue;
                }
                // A parameterless registered routine written without schema is
                // not a thing in these statements; plain names stay as they are.
            }
            out += text;
        }
        // Reached with open wrappers when the marked expression runs to the end of the range, as
        // in a SELECT without FROM. One parenthesis per open wrapper goes in at the same place.
        if (!singles.empty()) {
            out.insert(significantEnd, QString(qsizetype(singles.size()), QLatin1Char(')')));
            singles.clear();
        }
        return out;
    }

    // A name as Oracle reads it: upper case unless quoted.
    QString identifierName(const TokenView& v, int i)
    {
        return v.at(i).kind == TokenKind::QuotedIdentifier ? v.name(i) : v.name(i).toUpper();
    }

    // Reads strictly from left to right. next holds the first token not yet consumed, and whatever
    // remains at the end is rejected, so a form this function does not know cannot run half read.
    AdaptedStatement adaptSetRole(const TokenView& v, int roleKeyword, int end)
    {
        // SET ROLE role [IDENTIFIED BY password] [;]
        const int role = v.nextSig(roleKeyword, end);
        if (role < 0
            || (v.at(role).kind != TokenKind::Identifier
                && v.at(role).kind != TokenKind::QuotedIdentifier))
            unsupported(QStringLiteral("SET ROLE without a role name"));
        AdaptedStatement a;
        a.sql = QStringLiteral("SELECT korvo_set_role(:%1, :%2)")
                    .arg(kRoleNameParam, kRolePasswordParam);
        Value password = Value::null();
        int next = v.nextSig(role, end);
        if (v.isWord(next, "IDENTIFIED")) {
            const int by = v.nextSig(next, end);
            if (!v.isWord(by, "BY"))
                unsupported(QStringLiteral("SET ROLE without BY after IDENTIFIED"));
            // The password: the tokens that follow BY with nothing between
            // them (a word, a quoted name, digits and letters run together).
            const int first = v.nextSig(by, end);
            // A semicolon or the end of the text directly after BY means there is no password to
            // take.
            if (first < 0 || v.isSymbol(first, ";"))
                unsupported(QStringLiteral("SET ROLE without a password after IDENTIFIED BY"));
            QString pw;
            int k = first;
            // The run ends at the first blank, comment or semicolon. Unquoted pieces keep the case
            // they were typed in, unlike an unquoted role name, which is upper-cased.
            for (; k < end && isSignificant(v.at(k)) && !v.isSymbol(k, ";"); ++k) {
                if (v.at(k).kind == TokenKind::QuotedIdentifier)
                    pw += identifierName(v, k);
                else
                    pw += v.text(k);
            }
            password = Value(pw);
            // nextSig searches after the index it is given, so k - 1 makes it consider the token
            // at k, where the password ended.
            next = v.nextSig(k - 1, end);
        }
        if (v.isSymbol(next, ","))
            unsupported(QStringLiteral("SET ROLE with more than one role"));
        if (v.isSymbol(next, ";"))
            next = v.nextSig(next, end);
        if (next >= 0)
            unsupported(QStringLiteral("text after SET ROLE (%1)").arg(v.text(next).toString()));
        // Values are matched to their parameters by name, so the order of these two lines does not
        // matter.
        a.boundValues.append({ kRoleNameParam, Value(identifierName(v, role)) });
        a.boundValues.append({ kRolePasswordParam, password });
        return a;
    }

    // Works in two steps: finds the END that closes the block, then cuts the body at semicolons
    // and hands each piece to flush. A piece that is not understood throws, so no partly adapted
    // block reaches the caller.
    void adaptBlock(const TokenView& v, int beginTok, int end, QVector<AdaptedStatement>& out)
    {
        // Find END: the last significant "END" (optionally followed by a name and ';').
        int endTok = -1;
        // Searches backwards so that the END of a CASE expression inside a statement is not taken
        // for the end of the block.
        for (int i = end - 1; i > beginTok; --i) {
            if (v.isWord(i, "END")) {
                endTok = i;
                break;
            }
        }
        if (endTok < 0)
            unsupported(QStringLiteral("a PL/SQL block without END"));
        // END [label] [;] and nothing more.
        int afterEnd = v.nextSig(endTok, end);
        if (afterEnd >= 0 && v.at(afterEnd).kind == TokenKind::Identifier)
            afterEnd = v.nextSig(afterEnd, end);
        if (v.isSymbol(afterEnd, ";"))
            afterEnd = v.nextSig(afterEnd, end);
        if (afterEnd >= 0)
            unsupported(QStringLiteral("text after END of a PL/SQL block"));

        // First token of the statement being collected. flush searches from one before it, because
        // nextSig excludes its start.
        int stmtStart = beginTok + 1;
        int depth = 0;
        // Adapts the tokens from stmtStart up to stop, which is the index of a semicolon or of
        // END. An empty stretch, such as the one between the last semicolon and END, adds nothing.
        auto flush = [&](int stop) {
            const int first = v.nextSig(stmtStart - 1, stop);
            if (first < 0)
                return;
            const QStringView head = v.text(first);
            if (v.at(first).kind != TokenKind::Identifier)
                unsupported(QStringLiteral("'%1' in a PL/SQL block").arg(head.toString()));
            if (v.isWord(first, "NULL") && v.nextSig(first, stop) < 0)
                return; // NULL; does nothing
            static const char* const dml[] = { "INSERT", "UPDATE", "DELETE" };
            for (const char* word : dml) {
                if (v.isWord(first, word)) {
                    out.append({ rewriteRange(v, first, stop).trimmed(), {} });
                    return;
                }
            }
            // Listed so that the error names the construct. Without the list, COMMIT would be
            // looked up as a routine and reported as an unknown one.
            static const char* const plsql[] = { "DECLARE", "BEGIN", "IF", "LOOP", "FOR", "WHILE",
                "EXCEPTION", "RAISE", "RETURN", "SELECT", "COMMIT", "ROLLBACK", "EXECUTE", "OPEN",
                "FETCH", "CLOSE", "GOTO", "CASE", "MERGE", "SAVEPOINT", "EXIT" };
            for (const char* word : plsql) {
                if (v.isWord(first, word))
                    unsupported(QStringLiteral("%1 in a PL/SQL block").arg(QLatin1String(word)));
            }
            // A procedure call: name[.name...] [(args)]
            const NameChain chain = v.chainAt(first, stop);
            const QStringList& parts = chain.names;
            const int last = chain.last;
            const QString dotted = parts.join(QLatin1Char('.')).toUpper();
            const int after = v.nextSig(last, stop);
            // Tested before the registry, or "x := 1" would be reported as an unknown routine x.
            if (v.isSymbol(after, ":="))
                unsupported(QStringLiteral("assignment (:=) in a PL/SQL block"));
            if (routineKind(dotted) < 0)
                unsupported(QStringLiteral("the server routine %1, unknown to the stand-in")
                                .arg(parts.join(QLatin1Char('.'))));
            // SQLite has no call statement; selecting the function is what makes it run.
            QString call = QStringLiteral("SELECT ") + OracleAdapter::flatName(dotted);
            if (after < 0) {
                call += QLatin1String("()");
            } else {
                if (!v.isSymbol(after, "("))
                    unsupported(
                        QStringLiteral("'%1' after a routine call").arg(v.text(after).toString()));
                // The argument list runs to its closing parenthesis; anything
                // after it would become a column alias on SQLite.
                int close = after;
                // Starts on the opening parenthesis itself, so the count goes 1, 2, 1, 0 over "(a,
                // NVL(b, 0))" and the loop stops at the outer closing one.
                for (int parens = 0; close < stop; ++close) {
                    if (v.isSymbol(close, "("))
                        ++parens;
                    else if (v.isSymbol(close, ")") && --parens == 0)
                        break;
                }
                // An unclosed parenthesis also keeps the splitter below from seeing later
                // semicolons, so the range may reach as far as END.
                if (close >= stop)
                    unsupported(QStringLiteral("a routine call without its closing parenthesis"));
                if (const int extra = v.nextSig(close, stop); extra >= 0)
                    unsupported(
                        QStringLiteral("'%1' after a routine call").arg(v.text(extra).toString()));
                // The arguments take the ordinary path too, so SYSDATE or a registered routine
                // among them is replaced as well.
                call += rewriteRange(v, after, stop).trimmed();
            }
            out.append({ call, {} });
        };
        // Semicolons cut only at depth 0. One inside a literal or a comment is not a symbol token
        // and is passed over.
        for (int i = beginTok + 1; i < endTok; ++i) {
            const Token& t = v.at(i);
            if (t.kind != TokenKind::Symbol)
                continue;
            const QStringView s = v.text(i);
            if (s == QLatin1String("("))
                ++depth;
            else if (s == QLatin1String(")"))
                --depth;
            else if (s == QLatin1String(";") && depth == 0) {
                flush(i);
                stmtStart = i + 1;
            }
        }
        // Takes a last statement written without a semicolon before END.
        flush(endTok);
    }

} // namespace

QVector<AdaptedStatement> OracleAdapter::adapt(const QString& oracleSql)
{
    const TokenView v(oracleSql);
    const int end = v.size();
    QVector<AdaptedStatement> out;
    const int first = v.nextSig(-1, end);
    // Blank or comment-only text comes back unchanged as one statement, so the list returned is
    // not empty.
    if (first < 0) {
        out.append({ oracleSql, {} });
        return out;
    }
    if (v.isWord(first, "BEGIN")) {
        adaptBlock(v, first, end, out);
        return out;
    }
    if (v.isWord(first, "DECLARE"))
        unsupported(QStringLiteral("DECLARE (PL/SQL block)"));
    // Another SET statement falls through and is treated as ordinary text.
    if (v.isWord(first, "SET") && v.isWord(v.nextSig(first, end), "ROLE")) {
        out.append(adaptSetRole(v, v.nextSig(first, end), end));
        return out;
    }
    // An ordinary statement; a trailing ';' is harmless to SQLite.
    out.append({ rewriteRange(v, 0, end), {} });
    return out;
}

void OracleAdapter::registerRoutine(const QString& dottedName, bool parameterless)
{
    RoutineRegistry& r = registry();
    QMutexLocker lock(&r.mutex);
    // Trimmed and upper-cased like the names looked up later. Registering a name again replaces
    // its flag.
    r.parameterless.insert(dottedName.trimmed().toUpper(), parameterless);
}

bool OracleAdapter::isRegistered(const QString& dottedName)
{
    return routineKind(dottedName.trimmed().toUpper()) >= 0;
}

QStringList OracleAdapter::registeredRoutines()
{
    RoutineRegistry& r = registry();
    QMutexLocker lock(&r.mutex);
    QStringList names = r.parameterless.keys();
    // A QHash has no stable order, so the names are sorted to give the same list each time.
    names.sort();
    return names;
}

QString OracleAdapter::flatName(const QString& dottedName)
{
    // The result must match the name under which the function is registered on the connection.
    QString flat = dottedName.trimmed().toLower();
    flat.replace(QLatin1Char('.'), QLatin1Char('_'));
    return flat;
}

} // namespace platform::db
