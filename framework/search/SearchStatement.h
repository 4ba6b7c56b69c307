#pragma once
// Statement rewriting shared by the search dialogs.
//
// A dialog wraps the caller's SELECT whole and keeps its own filter and ordering in separate
// lines found again through two marker comments:
//
//   SELECT * FROM (
//   <caller's statement, one item, may hold line breaks>
//   )
//   /* Clausula WHERE */
//   WHERE Upper("Razão Social") LIKE :VALOR_PESQUISA     <- only after a search
//   /* Clausula ORDER BY */
//   ORDER BY "Razão Social"                              <- only after an ordering
//
// The text the user types is never written into these lines: it only ever becomes the value bound
// to VALOR_PESQUISA. Column names come from the result's own labels and are written as quoted
// identifiers with inner double quotes doubled, so a label can never end the identifier early.
//
// Everything here is pure (QStringList in, QStringList out) so it is tested without a database.

#include "platform/runtime/ascii_text.h"
#include <QString>
#include <QStringList>

namespace framework::search {

QString parameterName(); // "VALOR_PESQUISA"
QString whereMarker(); // "/* Clausula WHERE */"
QString orderByMarker(); // "/* Clausula ORDER BY */"

// How the searched column and the typed value are compared (the three radio buttons).
enum class CaseMode { Maiusculas, Minusculas, Identico };

// SQL operator of the filter line and the text bound to VALOR_PESQUISA.
struct Predicate
{
    QString sqlOperator;
    QString value;
};

// Operator entries of the two dialog families, in the order DefaultOperator counts them (1-based).
QStringList operatorsGlobal2(); // "Contendo", "Iniciado", "Finalizado", "=", ...
QStringList operatorsGlobal5(); // "Iniciado", "Finalizado", "Contendo", "=", ...

// "col" with every double quote inside doubled.
QString quoteIdentifier(const QString& name);

// trimControl strips leading and trailing characters up to U+0020.
using platform::runtime::trimControl;

// The comparison for an operator entry: "Contendo" LIKE %v%, "Iniciado" LIKE v%, "Finalizado"
// LIKE %v, any other entry is used as the SQL operator with v. v is the value trimmed of blanks
// and control characters; "%" and "_" typed by the user keep their LIKE meaning.
Predicate predicado(const QString& operador, const QString& valor);

// Upper("col") / Lower("col") / "col".
QString columnExpression(const QString& column, CaseMode mode);
// The typed text as the case mode compares it (before Predicado trims and decorates it): under
// Maiúsculas and Minúsculas folded the way the database folds the column, every letter, accented
// ones too ("ação" finds "AÇÃO"); under Idêntico as typed.
QString caseValue(const QString& text, CaseMode mode);

// The database's Upper() and Lower() of a text: every letter, accented ones too.
QString databaseUpper(const QString& text);
QString databaseLower(const QString& text);

// "WHERE <expression> <operator> :VALOR_PESQUISA".
QString filterLine(const QString& column, CaseMode mode, const QString& sqlOperator);

// Lines 1-4 and 6 of the wrapped statement (no filter, no ordering).
QStringList wrapStatement(const QString& sql);
// The grid search dialog's own wrapping: "SELECT T.*  FROM (", sql, ") T ", the two markers.
QStringList wrapStatementT(const QString& sql);

// Index of the last line that holds the marker anywhere in it, or 0 when no line does (the
// statement's first line never holds a marker, so 0 doubles as "absent").
int lastMarkerLine(const QStringList& lines, const QString& marker);

// Replaces the filter: the WHERE marker and whatever follows it up to the ORDER BY marker (the
// previous filter line, even one whose search failed) become the marker and `filter`. The
// ordering lines are kept.
void replaceFilter(QStringList& lines, const QString& filter);

// Replaces the ordering: the last ORDER BY marker and everything after it become the marker and
// "ORDER BY <quoted column>". The filter lines are kept. Without a marker the two lines are
// appended.
void replaceOrder(QStringList& lines, const QString& column);

// "ORDER BY "<trimmed field>"" of the ordered dialog's initial ordering. The field is the caller's
// own label, written verbatim between the quotes.
QString initialOrderLine(const QString& orderField);

// The word-search dialog's reordering of a free-form statement by a clicked column: the text
// keeps its first WHERE condition, loses its ordering, and gets
// ` order by "COL" ASC /* ORDER ASC */`, or DESC when the text already held exactly that ascending
// ordering. `text` is the statement's lines joined with '\n' plus a final '\n'.
QString reorderText(const QString& text, const QString& column);

} // namespace framework::search
