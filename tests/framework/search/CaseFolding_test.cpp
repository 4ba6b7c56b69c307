// "Maiúsculas" and "Minúsculas" in every search dialog that offers them, typed by a clerk in the
// other case with accents ("joão", "conceição"): the typed text folds the way the database folds
// the column, every letter, so the names are found; "Idêntico" compares the text as typed.
#include "SearchFixture.h"

#include "framework/search/OrderedSearchDialog.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "framework/search/TF_PesquisaGlobal5Report.h"
#include "framework/search/TF_PesquisaMultiplaSelecao5.h"

#include "platform/runtime/silent_abort.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

using search_test::columnValues;

namespace {

using ::PrintTo;

// Runs the same search through four dialogs and compares the codes of the rows found, so that one
// table of cases covers them all. An opener builds and prepares a fresh dialog on the fixture's
// session. The test then picks the case mode by its radio button, types the text as key events,
// and runs the dialog's own search handler. Errors that the dialogs route to the fixture end up in
// `routed`, which must stay empty for the result to count. The order matters: the dialog must be
// prepared before the mode and text are set, and both must be set before the search.
const QString kNomes = QStringLiteral("SELECT CODIGO \"Código\", NOME \"Nome\"\n"
                                      "  FROM KORVO.PESQUISA_NOME");

// Each dialog opened over kNomes on the column "Nome" with "Contendo".
using Opener
    = std::function<std::unique_ptr<framework::search::SearchDialogBase>(platform::db::Session&)>;

// The index into this list is the first test parameter, and the name becomes part of the test
// name. The lambdas capture nothing, so each call gives a new dialog and no state passes from one
// case to the next.
const std::vector<std::pair<const char*, Opener>>& dialogs()
{
    static const std::vector<std::pair<const char*, Opener>> all = {
        { "TF_PesquisaGlobal2",
            [](platform::db::Session& s) {
                auto d = std::make_unique<TF_PesquisaGlobal2>(s);
                // "Contendo" is operator 1 here but 3 in the other dialogs, whose operator lists
                // are numbered differently.
                d->prepare(kNomes, 1, 2, 1, pgWordSearch);
                return std::unique_ptr<framework::search::SearchDialogBase>(std::move(d));
            } },
        { "TF_PesquisaGlobal5",
            [](platform::db::Session& s) {
                auto d = std::make_unique<TF_PesquisaGlobal5>(s);
                d->prepare(kNomes, 1, 2, 3, pgWordSearch, QStringLiteral("Código"));
                return std::unique_ptr<framework::search::SearchDialogBase>(std::move(d));
            } },
        { "TF_PesquisaMultiplaSelecao5",
            [](platform::db::Session& s) {
                auto d = std::make_unique<TF_PesquisaMultiplaSelecao5>(s);
                d->prepare(kNomes, 1, 2, 3, pgWordSearchMultiplaSelecao, QStringLiteral("Código"));
                return std::unique_ptr<framework::search::SearchDialogBase>(std::move(d));
            } },
        { "TF_PesquisaGlobal5Report",
            [](platform::db::Session& s) {
                auto d = std::make_unique<TF_PesquisaGlobal5Report>(s);
                // This dialog takes its settings from a parameter record, which must be filled
                // before `prepare` reads it.
                d->parametrosPesquisa.Sql = kNomes;
                d->parametrosPesquisa.DefaultField = 2;
                d->parametrosPesquisa.DefaultOperator = 3; // Contendo
                d->prepare();
                return std::unique_ptr<framework::search::SearchDialogBase>(std::move(d));
            } },
    };
    return all;
}

// Types `text` key by key, accented letters too (QTest::keyClicks takes ASCII only).
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        // The letter travels in the event's text, which is what the line edit inserts; the key
        // code can stay unknown. `sendEvent` delivers at once, so the events can live on the
        // stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// Runs the dialog's own search, as Enter in the search text would.
void search(framework::search::SearchDialogBase& d)
{
    try {
        // The pointer casts give null for another dialog type and fall through. The last cast is
        // by reference, so a dialog of no known type throws `std::bad_cast` instead of skipping
        // the search.
        if (auto* g2 = dynamic_cast<TF_PesquisaGlobal2*>(&d))
            g2->B_PesquisaClick();
        else if (auto* r = dynamic_cast<TF_PesquisaGlobal5Report*>(&d))
            r->B_LocalizaClick();
        else
            dynamic_cast<framework::search::OrderedSearchDialog&>(d).B_LocalizaClick();
    } catch (const platform::runtime::SilentAbort&) {
        // two or more rows: the ordered dialogs' single-hit rule ends quietly
    }
}

struct FoldCase
{
    const char* name;
    const char* mode; // the radio button the clerk clicks
    QString typed;
    // Compared after a text sort, so "10" would have to stand before "2".
    QStringList codes;
};

// Lets the test framework print the case name in a failure message instead of the raw bytes of the
// struct.
void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class CaseFolding : public search_test::SearchFixture,
                    public ::testing::WithParamInterface<std::tuple<int, FoldCase>>
{
protected:
    void SetUp() override
    {
        // The base must run first, as it provides `db`. The CREATE below has no IF NOT EXISTS and
        // so relies on a database without this table.
        SearchFixture::SetUp();
        db->exec(QStringLiteral(
            "CREATE TABLE KORVO.PESQUISA_NOME (CODIGO INTEGER, NOME VARCHAR2(60));\n"
            "INSERT INTO KORVO.PESQUISA_NOME (CODIGO, NOME) VALUES\n"
            "  (1, 'JOÃO DA CONCEIÇÃO'), (2, 'JOÃO PEREIRA'), (3, 'MARIA DA CONCEIÇÃO'),\n"
            "  (4, 'joão conceição lima'), (5, 'JOAO SEM ACENTO'), (6, 'Ângela Élida');"));
    }
};

TEST_P(CaseFolding, TypedTextFoldsLikeTheColumn)
{
    const auto& [dialogIndex, c] = GetParam();
    auto dialog = dialogs().at(size_t(dialogIndex)).second(*session);
    ASSERT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("Nome"));
    // Any mode text other than the two spelled here selects "Idêntico".
    QRadioButton* radio = QString::fromLatin1(c.mode) == QLatin1String("Maiusculas")
        ? dialog->RadioMaiuscula
        : QString::fromLatin1(c.mode) == QLatin1String("Minusculas") ? dialog->RadioMinuscula
                                                                     : dialog->RadioIdentico;
    radio->click();
    dialog->Word_Search->clear();
    typeText(dialog->Word_Search, c.typed);
    // Stops here if a key event was lost, since a shortened text could still find some of the
    // expected rows.
    ASSERT_EQ(dialog->Word_Search->text(), c.typed);
    search(*dialog);
    ASSERT_TRUE(routed.isEmpty()) << routed.join('\n').toStdString();
    QStringList codes = columnValues(dialog->query());
    // No ordering is requested from the dialogs, so the codes are sorted before the comparison.
    codes.sort();
    EXPECT_EQ(codes, c.codes);
}

// The range is half open: 0 to 3, one index for each entry of `dialogs()`, and must grow with that
// list. With eight cases this gives 32 tests. For example, "joão" under Maiusculas becomes "JOÃO"
// and matches rows 1, 2 and 4, but not 5, whose name has a plain A.
INSTANTIATE_TEST_SUITE_P(AllDialogs, CaseFolding,
    ::testing::Combine(::testing::Range(0, 4),
        ::testing::Values(FoldCase { "maiusculas_joao", "Maiusculas", "joão", { "1", "2", "4" } },
            FoldCase { "maiusculas_conceicao", "Maiusculas", "conceição", { "1", "3", "4" } },
            FoldCase { "maiusculas_initial_capitals", "Maiusculas", "ângela é", { "6" } },
            FoldCase { "minusculas_joao", "Minusculas", "JOÃO", { "1", "2", "4" } },
            FoldCase { "minusculas_conceicao", "Minusculas", "CONCEIÇÃO", { "1", "3", "4" } },
            // The accent still counts: "joao" is not "joão".
            FoldCase { "maiusculas_without_accent", "Maiusculas", "joao s", { "5" } },
            FoldCase { "identico_as_typed", "Identico", "JOÃO", { "1", "2" } },
            FoldCase { "identico_lower", "Identico", "conceição", { "4" } })),
    [](const auto& info) {
        // Reads only the name from the entry, so naming the tests builds no dialog.
        return std::string(dialogs().at(size_t(std::get<0>(info.param))).first) + "_"
            + std::get<1>(info.param).name;
    });

} // namespace
