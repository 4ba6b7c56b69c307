// Hostile search text fed to every dialog's search: the statement each dialog runs is the same
// one a harmless word gives, only the bound value differs, and no table of the database changes.
#include "SearchFixture.h"

#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "framework/search/TF_PesquisaGlobal5Report.h"
#include "framework/search/TF_PesquisaMultiplaSelecao5.h"

#include "platform/runtime/silent_abort.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

using framework::search::CaseMode;
using search_test::kItens;

namespace {

using ::PrintTo;

// What the dialogs bind for a hostile text: the text trimmed of blanks and
// control characters at its ends, folded as the dialog's case mode compares
// it, and wrapped in the LIKE wildcards of the dialog's operator.
struct HostileCase
{
    const char* name;
    QString text;
    QString asTyped; // trimmed
    QString upper; // trimmed, every letter upper case
    QString lower; // trimmed, every letter lower case
};

enum class Fold { AsTyped, Upper, Lower };

QString folded(const HostileCase& c, Fold fold)
{
    return fold == Fold::Upper ? c.upper : fold == Fold::Lower ? c.lower : c.asTyped;
}

// What a dialog ran: its statement lines and the value bound to its one parameter.
struct SearchRun
{
    QStringList lines;
    QString bound;
};

template <class F> void ignoringSilentAbort(F f)
{
    try {
        f();
    } catch (const platform::runtime::SilentAbort&) {
        // two or more rows: the single-hit rule's quiet end
    }
}

QString bound(platform::db::Query& q, const QString& name)
{
    return q.param(name).value().asString();
}

struct Dialog
{
    const char* name;
    Fold fold; // its case mode
    const char* before; // its operator's wildcards
    const char* after;
    std::function<SearchRun(platform::db::Session&, const QString& typed)> drive;
};

const std::vector<Dialog>& dialogs()
{
    static const std::vector<Dialog> all = {
        { "TF_PesquisaGlobal2", Fold::Upper, "%", "%", // Maiúsculas, Contendo
            [](platform::db::Session& s, const QString& typed) {
                TF_PesquisaGlobal2 d(s);
                d.prepare(kItens, 1, 2, 1, pgWordSearch);
                d.DBGrid1TitleClick(0);
                d.setSearchText(typed);
                d.B_PesquisaClick();
                return SearchRun { d.query().sql(), bound(d.query(), "VALOR_PESQUISA") };
            } },
        { "TF_PesquisaGlobal5", Fold::Lower, "%", "", // Minúsculas, Finalizado
            [](platform::db::Session& s, const QString& typed) {
                TF_PesquisaGlobal5 d(s);
                d.prepare(kItens, 1, 2, 2, pgWordSearch, "Nome");
                d.setCaseMode(CaseMode::Minusculas);
                d.setSearchText(typed);
                ignoringSilentAbort([&] { d.B_LocalizaClick(); });
                return SearchRun { d.query().sql(), bound(d.query(), "VALOR_PESQUISA") };
            } },
        { "TF_PesquisaMultiplaSelecao5", Fold::AsTyped, "", "", // Idêntico, =
            [](platform::db::Session& s, const QString& typed) {
                TF_PesquisaMultiplaSelecao5 d(s);
                d.prepare(kItens, 1, 3, 4, pgWordSearchMultiplaSelecao, {});
                d.setCaseMode(CaseMode::Identico);
                d.setSearchText(typed);
                ignoringSilentAbort([&] { d.B_LocalizaClick(); });
                return SearchRun { d.query().sql(), bound(d.query(), "VALOR_PESQUISA") };
            } },
        { "TF_PesquisaGlobal5Report", Fold::Upper, "", "%", // Maiúsculas, Iniciado
            [](platform::db::Session& s, const QString& typed) {
                TF_PesquisaGlobal5Report d(s);
                d.parametrosPesquisa.Sql = kItens;
                d.parametrosPesquisa.DefaultOperator = 1; // Iniciado
                d.prepare();
                d.setSearchText(typed);
                ignoringSilentAbort([&] { d.B_LocalizaClick(); });
                return SearchRun { d.query().sql(), bound(d.query(), "VALOR_PESQUISA") };
            } },
        { "TF_PesquisaGlobal", Fold::Upper, "%", "%", // UPPER(NOME) LIKE, contained
            [](platform::db::Session& s, const QString& typed) {
                TF_PesquisaGlobal d(s);
                d.WordSearch = true;
                d.Query().setSql(
                    QStringLiteral("SELECT CODIGO, NOME FROM KORVO.PESQUISA_ITEM WHERE "
                                   "UPPER(NOME) LIKE :WordSearch"));
                d.showSearch();
                d.Word_Search->setText(typed);
                d.B_PesquisaClick();
                return SearchRun { d.Query().sql(), bound(d.Query(), "WordSearch") };
            } },
    };
    return all;
}

class HostileText : public search_test::SearchFixture,
                    public ::testing::WithParamInterface<HostileCase>
{
protected:
    // Every object of every schema with its definition, and the rows of the two tables a
    // statement could reach.
    QString databaseState()
    {
        QString state;
        for (const char* schema :
            { "main", "KORVO", "KORVO_FIS", "KORVO_MAT", "KORVO_FIN", "KORVO_VEN", "KORVO_PEC" })
            state += db->scalar(QStringLiteral("SELECT group_concat(type || name || "
                                               "coalesce(sql, ''), '|') FROM %1.sqlite_master")
                                    .arg(schema));
        state += db->scalar("SELECT group_concat(ID) FROM KORVO.X");
        state += db->scalar("SELECT group_concat(CODIGO || NOME) FROM KORVO.PESQUISA_ITEM");
        return state;
    }
};

TEST_P(HostileText, OnlyTheBoundValueChanges)
{
    const HostileCase& c = GetParam();
    const QString before = databaseState();
    for (const Dialog& dialog : dialogs()) {
        SCOPED_TRACE(dialog.name);
        const SearchRun harmless = dialog.drive(*session, QStringLiteral("x"));
        const SearchRun run = dialog.drive(*session, c.text);
        EXPECT_EQ(run.lines, harmless.lines);
        EXPECT_EQ(run.bound,
            QLatin1String(dialog.before) + folded(c, dialog.fold) + QLatin1String(dialog.after));
        // Nor does the text appear in the statement (unless the statement always held it, as it
        // holds ":VALOR_PESQUISA").
        const QString core = c.asTyped;
        if (core.size() > 3 && !harmless.lines.join('\n').contains(core)) {
            EXPECT_FALSE(run.lines.join('\n').contains(core));
        }
    }
    EXPECT_TRUE(routed.isEmpty()) << routed.join(" / ").toStdString();
    EXPECT_EQ(databaseState(), before);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM KORVO.X"), "3");
}

INSTANTIATE_TEST_SUITE_P(Table, HostileText,
    ::testing::Values(HostileCase { "sql_injection", "'; DROP TABLE x; --", "'; DROP TABLE x; --",
                          "'; DROP TABLE X; --", "'; drop table x; --" },
        HostileCase { "injection_closing_identifier", "\") OR 1=1 --", "\") OR 1=1 --",
            "\") OR 1=1 --", "\") or 1=1 --" },
        HostileCase { "percent", "%", "%", "%", "%" },
        HostileCase { "underscore", "_", "_", "_", "_" },
        HostileCase { "parameter_marker", ":VALOR_PESQUISA", ":VALOR_PESQUISA", ":VALOR_PESQUISA",
            ":valor_pesquisa" },
        HostileCase { "long_text", QString(10000, QLatin1Char('A')) + "'",
            QString(10000, QLatin1Char('A')) + "'", QString(10000, QLatin1Char('A')) + "'",
            QString(10000, QLatin1Char('a')) + "'" },
        // Decoded with replacement characters, which have no other case.
        HostileCase { "invalid_utf8",
            QString::fromUtf8(QByteArray("\xc3\x28\xff\xfe'x\xed\xa0\x80")),
            QString::fromUtf8(QByteArray("\xc3\x28\xff\xfe'x\xed\xa0\x80")),
            QString::fromUtf8(QByteArray("\xc3\x28\xff\xfe'X\xed\xa0\x80")),
            QString::fromUtf8(QByteArray("\xc3\x28\xff\xfe'x\xed\xa0\x80")) },
        // The ends lose \x01\x02 and \t; the blank and newline inside stay.
        HostileCase {
            "control_characters", QString("\x01\x02' \n;\t"), "' \n;", "' \n;", "' \n;" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
