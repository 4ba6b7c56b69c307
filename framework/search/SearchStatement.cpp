/*
 * Builds and edits the text of search statements as plain values, without touching a query. A
 * wrapping function lays the caller's SELECT and two marker comments out as list items;
 * replaceFilter and replaceOrder later find those markers and swap what follows them, so on a
 * wrapped statement they can run repeatedly and in either order. A filter has two halves that must
 * agree: the SQL line with its operator and folded column, and the value bound to the parameter.
 * reorderText works apart from the markers, on free-form text.
 */
#include "SearchStatement.h"

namespace framework::search {

QString parameterName() { return QStringLiteral("VALOR_PESQUISA"); }

QString whereMarker() { return QStringLiteral("/* Clausula WHERE */"); }

QString orderByMarker() { return QStringLiteral("/* Clausula ORDER BY */"); }

QStringList operatorsGlobal2()
{
    // The first three words are the keys predicado compares letter for letter; a spelling changed
    // here alone would reach the statement as if it were an SQL operator.
    return { QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
        QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
        QStringLiteral(">="), QStringLiteral("<>") };
}

QStringList operatorsGlobal5()
{
    // Position 1 means "Iniciado" here but "Contendo" in operatorsGlobal2, so a position is only
    // meaningful together with its own list.
    return { QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
        QStringLiteral(">="), QStringLiteral("<>") };
}

QString quoteIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

Predicate predicado(const QString& operador, const QString& valor)
{
    // " ana " gives %ana%, ana% or %ana, depending on the entry. An empty value leaves only the
    // wildcards, which match any text that is not NULL.
    const QString v = trimControl(valor);
    if (operador == QLatin1String("Contendo"))
        return { QStringLiteral("LIKE"), QLatin1Char('%') + v + QLatin1Char('%') };
    if (operador == QLatin1String("Iniciado"))
        return { QStringLiteral("LIKE"), v + QLatin1Char('%') };
    if (operador == QLatin1String("Finalizado"))
        return { QStringLiteral("LIKE"), QLatin1Char('%') + v };
    return { operador, v };
}

// Pairs with caseValue: both need the same mode, or a column folded to capitals is compared with
// text that was not.
QString columnExpression(const QString& column, CaseMode mode)
{
    const QString quoted = quoteIdentifier(column);
    switch (mode) {
    case CaseMode::Maiusculas:
        return QStringLiteral("Upper(") + quoted + QLatin1Char(')');
    case CaseMode::Minusculas:
        return QStringLiteral("Lower(") + quoted + QLatin1Char(')');
    case CaseMode::Identico:
        break;
    }
    return quoted;
}

// Oracle's UPPER and LOWER, and the stand-in's, change every letter that has
// another case; QString's do the same, so the typed text and the column meet.
QString databaseUpper(const QString& text) { return text.toUpper(); }

QString databaseLower(const QString& text) { return text.toLower(); }

QString caseValue(const QString& text, CaseMode mode)
{
    switch (mode) {
    case CaseMode::Maiusculas:
        return databaseUpper(text);
    case CaseMode::Minusculas:
        return databaseLower(text);
    case CaseMode::Identico:
        break;
    }
    return text;
}

QString filterLine(const QString& column, CaseMode mode, const QString& sqlOperator)
{
    return QStringLiteral("WHERE ") + columnExpression(column, mode) + QLatin1Char(' ')
        + sqlOperator + QStringLiteral(" :") + parameterName();
}

QStringList wrapStatement(const QString& sql)
{
    // The caller's text stays one item even when it spans several lines, so a fresh statement has
    // its WHERE marker at index 3 and its ORDER BY marker at 4.
    return { QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), whereMarker(),
        orderByMarker() };
}

QStringList wrapStatementT(const QString& sql)
{
    return { QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), whereMarker(),
        orderByMarker() };
}

int lastMarkerLine(const QStringList& lines, const QString& marker)
{
    // Going backwards finds the dialog's own marker even when the caller's statement contains the
    // same comment.
    for (qsizetype i = lines.size() - 1; i > 0; --i) {
        if (lines.at(i).contains(marker))
            return int(i);
    }
    return 0;
}

void replaceFilter(QStringList& lines, const QString& filter)
{
    const int w = lastMarkerLine(lines, whereMarker());
    const int o = lastMarkerLine(lines, orderByMarker());
    // On a fresh statement w is 3 and o is 4: one item goes, two come in, and the ORDER BY marker
    // moves to 5. The next search removes items 3 and 4 and puts two back, so filters never pile
    // up.
    if (o > w)
        lines.remove(w, o - w);
    lines.insert(w, whereMarker());
    lines.insert(w + 1, filter);
}

void replaceOrder(QStringList& lines, const QString& column)
{
    const int o = lastMarkerLine(lines, orderByMarker());
    if (o > 0)
        lines.remove(o, lines.size() - o);
    lines.append(orderByMarker());
    lines.append(QStringLiteral("ORDER BY ") + quoteIdentifier(column));
}

QString initialOrderLine(const QString& orderField)
{
    // Blanks inside the quotes would count as part of the identifier, so they go before quoting.
    return QStringLiteral("ORDER BY \"") + orderField.trimmed() + QLatin1Char('"');
}

QString reorderText(const QString& text, const QString& column)
{
    static const QString kAsc = QStringLiteral(" ASC /* ORDER ASC */");
    static const QString kDesc = QStringLiteral(" DESC /* ORDER DESC */");

    // Only the one line break this routine's caller appends is dropped, whatever the platform's
    // line ends are.
    QString body = text;
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);

    // Both positions are measured in text but also used on body; they fit because body lacks at
    // most the last character.
    qsizetype w = text.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const qsizetype o = text.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    if (w >= 0 && o >= 0 && w > o)
        w = -1; // a "where" inside the ordering is not the statement's condition

    QString base;
    QString condition;
    if (w >= 0) {
        base = text.left(w);
        // Skip the keyword only: "where(" keeps its parenthesis.
        const qsizetype start = w + 5;
        // For "select * from T where A = 1 order by B" the condition is "A = 1", cut off before
        // the old ordering.
        condition = o >= 0 ? body.mid(start, o - start) : body.mid(start);
    } else if (o >= 0) {
        base = text.left(o);
    } else {
        base = text;
    }

    QString n = base;
    condition = trimControl(condition);
    // A condition of blanks alone is dropped together with its keyword, since a bare "where" would
    // not parse.
    if (!condition.isEmpty())
        n += QStringLiteral(" where ") + condition;

    // Whatever ordering the text had is replaced. A text ordered by exactly this column with no
    // direction gets the ascending one rather than losing its ordering.
    const QString q = quoteIdentifier(column);
    // The trailing comment is the memory of the last click: finding the ASC form gives DESC, and
    // as the DESC text no longer holds it, a third click gives ASC again. Another column does not
    // match q and starts ascending.
    const bool wasAscending = text.contains(QStringLiteral(" order by ") + q + kAsc);
    n += QStringLiteral(" order by ") + q + (wasAscending ? kDesc : kAsc);
    return n;
}

} // namespace framework::search
