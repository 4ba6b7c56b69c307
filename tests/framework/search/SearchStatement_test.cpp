// Table tests of the statement rewriting the search dialogs share.
#include "QtPrinters.h"
#include "framework/search/SearchStatement.h"

#include <gtest/gtest.h>

#include <functional>

using namespace framework::search;

namespace {

using ::PrintTo; // lets gtest find the row printer for rows declared here

// Each marker is a line of its own in the wrapped statement: the filter goes straight after this
// one, the ordering straight after the next. The expected rows below use these spellings, so
// changing the marker text in wrapStatement alone fails them.
const QString kW = QStringLiteral("/* Clausula WHERE */");
const QString kO = QStringLiteral("/* Clausula ORDER BY */");

// ---- quoting ---------------------------------------------------------------------------------

struct QuoteCase
{
    // Becomes the suffix of the test's name, so it must be unique within the table and hold only
    // ASCII letters, digits and underscores, which is all gtest accepts.
    const char* name;
    QString in;
    QString out;
};

class QuoteIdentifier : public ::testing::TestWithParam<QuoteCase>
{
};

// An inner quote is doubled first and the outer pair added after. Two quotes alone thus become
// four and then six, and an empty name still gives a pair of quotes.
TEST_P(QuoteIdentifier, DoublesInnerQuotes)
{
    EXPECT_EQ(quoteIdentifier(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Table, QuoteIdentifier,
    ::testing::Values(QuoteCase { "plain", "CODIGO", "\"CODIGO\"" },
        QuoteCase { "blank_and_accents", "Razão Social", "\"Razão Social\"" },
        QuoteCase { "inner_quote", "A\"B", "\"A\"\"B\"" },
        QuoteCase { "only_quotes", "\"\"", "\"\"\"\"\"\"" }, QuoteCase { "empty", "", "\"\"" }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Predicado -------------------------------------------------------------------------------

struct PredicateCase
{
    const char* name;
    QString op;
    QString typed;
    // The three words Contendo, Iniciado and Finalizado all become LIKE; the six comparison signs
    // pass through unchanged.
    QString sqlOp;
    // What is bound to the parameter. For LIKE the percent signs are part of this value and not of
    // the SQL text: abc becomes %abc%, abc% or %abc.
    QString bound;
};

class Predicado : public ::testing::TestWithParam<PredicateCase>
{
};

TEST_P(Predicado, OperatorAndBoundValue)
{
    const auto& c = GetParam();
    // Operator and value come back apart because they travel apart: the operator goes into the
    // filter line, the value only into the parameter. That is why D'Ávila needs no quoting.
    const Predicate p = predicado(c.op, c.typed);
    EXPECT_EQ(p.sqlOperator, c.sqlOp);
    EXPECT_EQ(p.value, c.bound);
}

// Trimming happens before the percent signs are added: a tab, blanks, a line end and the control
// character 1 fall off the ends, leaving "ab c", which becomes "%ab c%". A no-break space is not
// trimmed. An empty Contendo gives "%%", which matches any text that is not null. Wildcards the
// user types are not escaped, so "a%_b" keeps both of them.
INSTANTIATE_TEST_SUITE_P(Table, Predicado,
    ::testing::Values(PredicateCase { "contendo", "Contendo", "abc", "LIKE", "%abc%" },
        PredicateCase { "iniciado", "Iniciado", "abc", "LIKE", "abc%" },
        PredicateCase { "finalizado", "Finalizado", "abc", "LIKE", "%abc" },
        PredicateCase { "equal", "=", "10", "=", "10" },
        PredicateCase { "less", "<", "10", "<", "10" },
        PredicateCase { "less_equal", "<=", "10", "<=", "10" },
        PredicateCase { "greater", ">", "10", ">", "10" },
        PredicateCase { "greater_equal", ">=", "10", ">=", "10" },
        PredicateCase { "different", "<>", "10", "<>", "10" },
        PredicateCase { "trims_blanks_and_controls", "Contendo", QString("\t  ab c \r\n\x01"),
            "LIKE", "%ab c%" },
        PredicateCase { "keeps_inner_and_nbsp", "=", QString::fromUtf8("\u00a0x y\u00a0"), "=",
            QString::fromUtf8("\u00a0x y\u00a0") },
        PredicateCase { "empty_contendo_matches_all", "Contendo", "", "LIKE", "%%" },
        PredicateCase { "wildcards_keep_meaning", "Iniciado", "a%_b", "LIKE", "a%_b%" },
        PredicateCase { "quote_is_just_text", "=", "D'Ávila", "=", "D'Ávila" }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- case modes ------------------------------------------------------------------------------

struct CaseModeCase
{
    const char* name;
    CaseMode mode;
    QString column;
    QString typed;
    QString expression;
    QString value;
};

class CaseModes : public ::testing::TestWithParam<CaseModeCase>
{
};

// One mode drives both calls because column and value have to be folded alike; with only one side
// in capitals, an equal name in another case would not match.
TEST_P(CaseModes, ExpressionAndValue)
{
    const auto& c = GetParam();
    EXPECT_EQ(columnExpression(c.column, c.mode), c.expression);
    EXPECT_EQ(caseValue(c.typed, c.mode), c.value);
}

// The column is quoted before the function is put around it: Co"d becomes "Co""d" and then
// Upper("Co""d"). Identico adds no function and leaves the value as typed.
INSTANTIATE_TEST_SUITE_P(Table, CaseModes,
    ::testing::Values(
        // Every letter folds, accented ones too, as the database folds the column.
        CaseModeCase { "maiusculas_every_letter", CaseMode::Maiusculas, "Nome", "ação é x",
            "Upper(\"Nome\")", "AÇÃO É X" },
        CaseModeCase { "minusculas_every_letter", CaseMode::Minusculas, "Nome", "AÇÃO É X",
            "Lower(\"Nome\")", "ação é x" },
        CaseModeCase {
            "identico_as_typed", CaseMode::Identico, "Nome", "AçÃo", "\"Nome\"", "AçÃo" },
        CaseModeCase { "quoted_column_in_expression", CaseMode::Maiusculas, "Co\"d", "",
            "Upper(\"Co\"\"d\")", "" }),
    [](const auto& info) { return std::string(info.param.name); });

// The line holds the parameter's name and never the typed text, so the same line serves whatever
// value is bound to it.
TEST(FilterLine, QuotesTheColumnAndOnlyNamesTheParameter)
{
    EXPECT_EQ(filterLine("Razão Social", CaseMode::Maiusculas, "LIKE"),
        "WHERE Upper(\"Razão Social\") LIKE :VALOR_PESQUISA");
    // A label holding a quote stays one identifier, the same way the ordering writes it.
    EXPECT_EQ(filterLine("A\"B", CaseMode::Identico, "<>"), "WHERE \"A\"\"B\" <> :VALOR_PESQUISA");
}

// ---- filter and ordering rewrites ------------------------------------------------------------

using Step = std::function<void(QStringList&)>;

// Makes the step of one search. Only the operator is needed for the line, so predicado gets an
// empty text. Rows that name no mode search with Maiusculas, hence the Upper( in their expected
// lines.
Step search(const QString& column, const QString& op, CaseMode mode = CaseMode::Maiusculas)
{
    // Captures copies, since the step runs later, from the table, when the references passed to
    // search are gone.
    return [=](QStringList& lines) {
        replaceFilter(lines, filterLine(column, mode, predicado(op, {}).sqlOperator));
    };
}

// Makes the step of one click on a column title. The label is passed unquoted, as replaceOrder
// quotes it: Na"me ends up as "Na""me".
Step order(const QString& column)
{
    return [=](QStringList& lines) { replaceOrder(lines, column); };
}

struct RewriteCase
{
    const char* name;
    QStringList start;
    // Run in this order on the same lines, so each step sees what the one before it left. An empty
    // list tests the wrapping alone.
    std::vector<Step> steps;
    QStringList expected;
};

class Rewrite : public ::testing::TestWithParam<RewriteCase>
{
};

TEST_P(Rewrite, Lines)
{
    const auto& c = GetParam();
    QStringList lines = c.start;
    for (const auto& step : c.steps)
        step(lines);
    // Compares the whole list and not just the new line, so a leftover filter, a second ordering
    // or a moved marker fails too.
    EXPECT_EQ(lines, c.expected);
}

// Holds line breaks but stays a single entry of the list. The rewrites work on list entries, so
// the caller's statement counts as one line however long it is.
const QString kCaller = QStringLiteral("SELECT CODIGO \"Código\",\n       NOME \"Nome\"\n  FROM T");
// Must stay below kCaller: constants of one file are initialised in the order they are declared.
// It has five entries: the head, the caller's text, the closing parenthesis and the two markers.
const QStringList kWrapped = wrapStatement(kCaller);
const QString kHead = QStringLiteral("SELECT * FROM (");

// A search adds a sixth entry after the WHERE marker and an ordering one more after the ORDER BY
// marker; repeating either replaces its entry, so the list never grows past seven. In
// search_after_search_replaces three searches leave only the third one's line. An initial ordering
// is appended after the last marker, exactly where a later ordering looks for the line to replace.
INSTANTIATE_TEST_SUITE_P(Table, Rewrite,
    ::testing::Values(RewriteCase { "wrap_only", kWrapped, {}, { kHead, kCaller, ")", kW, kO } },
        RewriteCase { "first_search", kWrapped, { search("Nome", "Contendo") },
            { kHead, kCaller, ")", kW, "WHERE Upper(\"Nome\") LIKE :VALOR_PESQUISA", kO } },
        RewriteCase { "search_after_search_replaces", kWrapped,
            { search("Nome", "Contendo"), search("Código", ">=", CaseMode::Identico),
                search("Nome", "<>", CaseMode::Minusculas) },
            { kHead, kCaller, ")", kW, "WHERE Lower(\"Nome\") <> :VALOR_PESQUISA", kO } },
        RewriteCase { "order_then_search_keeps_both", kWrapped,
            { order("Código"), search("Nome", "Iniciado") },
            { kHead, kCaller, ")", kW, "WHERE Upper(\"Nome\") LIKE :VALOR_PESQUISA", kO,
                "ORDER BY \"Código\"" } },
        RewriteCase { "search_then_order_keeps_both", kWrapped,
            { search("Nome", "Iniciado"), order("Código") },
            { kHead, kCaller, ")", kW, "WHERE Upper(\"Nome\") LIKE :VALOR_PESQUISA", kO,
                "ORDER BY \"Código\"" } },
        RewriteCase { "order_after_order_replaces", kWrapped,
            { order("Código"), search("Nome", "="), order("Na\"me") },
            { kHead, kCaller, ")", kW, "WHERE Upper(\"Nome\") = :VALOR_PESQUISA", kO,
                "ORDER BY \"Na\"\"me\"" } },
        // A search with no column chosen writes a line the database rejects; it stays in place
        // until the next search replaces it.
        RewriteCase { "failed_line_replaced_by_next_search", kWrapped,
            { order("Nome"), search("", "Contendo"), search("Nome", "=", CaseMode::Identico) },
            { kHead, kCaller, ")", kW, "WHERE \"Nome\" = :VALOR_PESQUISA", kO,
                "ORDER BY \"Nome\"" } },
        RewriteCase { "initial_order_replaced_by_title_click",
            kWrapped + QStringList { initialOrderLine("  Nome ") }, { order("Código") },
            { kHead, kCaller, ")", kW, kO, "ORDER BY \"Código\"" } },
        RewriteCase { "initial_order_kept_by_search",
            kWrapped + QStringList { initialOrderLine("Nome") }, { search("Código", "=") },
            { kHead, kCaller, ")", kW, "WHERE Upper(\"Código\") = :VALOR_PESQUISA", kO,
                "ORDER BY \"Nome\"" } },
        // The caller's own statement mentioning a marker does not move the dialog's lines: the
        // last marker line counts.
        RewriteCase { "caller_text_holding_markers",
            wrapStatement("SELECT 1 A /* Clausula WHERE */ /* Clausula ORDER BY */ FROM DUAL"),
            { search("A", "="), order("A"), search("A", "<") },
            { kHead, "SELECT 1 A /* Clausula WHERE */ /* Clausula ORDER BY */ FROM DUAL", ")", kW,
                "WHERE Upper(\"A\") < :VALOR_PESQUISA", kO, "ORDER BY \"A\"" } },
        RewriteCase { "grid_dialog_wrapping", wrapStatementT("SELECT 0 SEL, X FROM T"),
            { search("X", "Contendo") },
            { "SELECT T.*  FROM (", "SELECT 0 SEL, X FROM T", ") T ", kW,
                "WHERE Upper(\"X\") LIKE :VALOR_PESQUISA", kO } }),
    [](const auto& info) { return std::string(info.param.name); });

// Only the ends are trimmed; the blank inside Razão Social stays. The label then goes between the
// quotes as it is, whereas quoteIdentifier would double a quote inside it.
TEST(InitialOrderLine, TrimsButWritesTheLabelVerbatim)
{
    EXPECT_EQ(initialOrderLine("  Razão Social "), "ORDER BY \"Razão Social\"");
    EXPECT_EQ(initialOrderLine("A\"B"), "ORDER BY \"A\"B\"");
}

// Indexes count from 0. In the second list the marker stands at 1 and 3 and the later one wins; it
// is found although other text surrounds it on its line. In a wrapped statement entry 0 is the
// opening SELECT, so a marker never stands there.
TEST(LastMarkerLine, FirstLineDoesNotCount)
{
    EXPECT_EQ(lastMarkerLine({ kO, "x" }, kO), 0);
    EXPECT_EQ(lastMarkerLine({ "a", kO, "b", "-- " + kO + " --" }, kO), 3);
}

// ---- OrdenaGridSQL's text rewrite -------------------------------------------------------------

struct ReorderCase
{
    const char* name;
    // The whole statement as one text, in each row ending with the single line break that the
    // result no longer has.
    QString text;
    QString column;
    QString expected;
};

class ReorderText : public ::testing::TestWithParam<ReorderCase>
{
};

TEST_P(ReorderText, Rewrites)
{
    EXPECT_EQ(reorderText(GetParam().text, GetParam().column), GetParam().expected);
}

// The text before the condition is kept and " where " or " order by " is added with its own
// leading blank, which is why a statement that already had a blank there shows two. The direction
// turns only when the ordering is already by the clicked column: NOME ASC becomes DESC and then
// ASC again. A click on CODIGO starts at ASC, and the DESC of a former ordering by B is not
// carried over to A.
INSTANTIATE_TEST_SUITE_P(Table, ReorderText,
    ::testing::Values(ReorderCase { "keeps_condition_adds_ascending",
                          "SELECT * FROM F\nWHERE UPPER(NOME) LIKE :WordSearch\n", "NOME",
                          "SELECT * FROM F\n where UPPER(NOME) LIKE :WordSearch"
                          " order by \"NOME\" ASC /* ORDER ASC */" },
        ReorderCase { "same_column_again_descends",
            "SELECT * FROM F\n where X = 1 order by \"NOME\" ASC /* ORDER ASC */\n", "NOME",
            "SELECT * FROM F\n  where X = 1 order by \"NOME\" DESC /* ORDER DESC */" },
        ReorderCase { "third_click_ascends",
            "SELECT * FROM F\n where X = 1 order by \"NOME\" DESC /* ORDER DESC */\n", "NOME",
            "SELECT * FROM F\n  where X = 1 order by \"NOME\" ASC /* ORDER ASC */" },
        ReorderCase { "other_column_replaces_ordering",
            "SELECT * FROM F\n where X = 1 order by \"NOME\" ASC /* ORDER ASC */\n", "CODIGO",
            "SELECT * FROM F\n  where X = 1 order by \"CODIGO\" ASC /* ORDER ASC */" },
        ReorderCase { "statement_own_ordering_replaced", "SELECT A, B FROM T\nORDER BY B DESC\n",
            "A", "SELECT A, B FROM T\n order by \"A\" ASC /* ORDER ASC */" },
        ReorderCase { "no_where_no_order", "SELECT A FROM T\n", "A",
            "SELECT A FROM T\n order by \"A\" ASC /* ORDER ASC */" },
        // Ordered by exactly the clicked column with no direction: ascending, not unordered.
        ReorderCase { "ordering_exactly_the_column", "SELECT A FROM T ORDER BY \"A\"\n", "A",
            "SELECT A FROM T  order by \"A\" ASC /* ORDER ASC */" },
        ReorderCase { "where_paren_keeps_paren", "SELECT A FROM T WHERE(A > 1)\n", "A",
            "SELECT A FROM T  where (A > 1) order by \"A\" ASC /* ORDER ASC */" },
        ReorderCase { "quote_in_column", "SELECT 1 \"A\"\"B\" FROM T\n", "A\"B",
            "SELECT 1 \"A\"\"B\" FROM T\n order by \"A\"\"B\" ASC /* ORDER ASC */" },
        ReorderCase { "only_trailing_break_dropped", "SELECT A FROM T WHERE A = 'x;'\n", "A",
            "SELECT A FROM T  where A = 'x;' order by \"A\" ASC /* ORDER ASC */" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReorderText, ThreeClicksCycleAscDescAsc)
{
    QString t = QStringLiteral("SELECT * FROM F WHERE UPPER(N) LIKE :WordSearch\n");
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        // Puts back the line break that reorderText drops, so the next click starts from text
        // shaped like the first.
        t = reorderText(t, QStringLiteral("N")) + QLatin1Char('\n');
        // Takes what follows the first "order by " and trims the break, leaving the quoted column,
        // the direction and its comment.
        seen << t.section(QStringLiteral("order by "), 1).trimmed();
        // One ordering after every click shows that the old one is replaced and not followed by
        // another.
        EXPECT_EQ(t.count(QStringLiteral("order by")), 1) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("where UPPER(N) LIKE :WordSearch")))
            << t.toStdString();
    }
    EXPECT_EQ(seen,
        QStringList({ "\"N\" ASC /* ORDER ASC */", "\"N\" DESC /* ORDER DESC */",
            "\"N\" ASC /* ORDER ASC */" }));
}

} // namespace
