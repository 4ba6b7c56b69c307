// The entry-point code the two modules share, run in-process against the
// stand-in: start-up, DBSync's take-over of the host's session, the server
// clock check of a modal show, and LibExit.

#include "data/U_Datamodule_Library.h"
#include "framework/TF_Erro.h"
#include "framework/search/TF_PesquisaGlobal5Report.h"
#include "platform/db/sqlite_stand_in.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/ui/form.h"
#include "platform/runtime/ui/message_box.h"
#include "reports/common/ModuleEntry.h"
#include "reports/common/ModuleObjects.h"
#include "tests/support/StandInDatabase.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvo::module;
using platform::runtime::MsgDlgType;

namespace {

// One pair of clocks for the three-hour rule, with the difference given as server minus local.
struct ClockCase
{
    const char* name;
    qint64 deltaMs; // server minus local
    bool tooFar;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ClockRuleTest : public ::testing::TestWithParam<ClockCase>
{
};

TEST_P(ClockRuleTest, ExactlyThreeHoursPasses)
{
    // A fixed local time keeps the rule independent of the real clock. For behind_3h_1s the server
    // reads 06:59:59 against 10:00:00 here, which is too far.
    const QDateTime local(QDate(2024, 1, 15), QTime(10, 0));
    EXPECT_EQ(clocksTooFarApart(local.addMSecs(GetParam().deltaMs), local), GetParam().tooFar);
}

// Three hours are 3 x 3600 x 1000 = 10'800'000 ms. That exact difference still passes in both
// directions, and a single millisecond more fails.
INSTANTIATE_TEST_SUITE_P(Deltas, ClockRuleTest,
    ::testing::Values(ClockCase { "same", 0, false }, ClockCase { "ahead_3h", 10'800'000, false },
        ClockCase { "behind_3h", -10'800'000, false },
        ClockCase { "ahead_3h_1ms", 10'800'001, true },
        ClockCase { "ahead_3h_1s", 10'801'000, true },
        ClockCase { "behind_3h_1s", -10'801'000, true },
        ClockCase { "ten_hours", 36'000'000, true }),
    [](const auto& info) { return std::string(info.param.name); });

// One module per process, as in the host: start-up once, LibExit at the end.
class ModuleEntryTest : public ::testing::Test
{
protected:
    // googletest calls this pair once per suite, so each parameterised suite derived from this
    // fixture goes through its own start-up and LibExit.
    static void SetUpTestSuite() { IniciaBiblioteca(QStringLiteral("entry_test")); }
    static void TearDownTestSuite() { LibExit(); }

    // The module objects live for the whole suite, but each test gets a fresh database, so session
    // rows never carry over.
    void SetUp() override { db = std::make_unique<korvo::testing::StandInDatabase>(); }
    void TearDown() override
    {
        // The connection borrows the handle of db, so it is closed before db is destroyed. The
        // pointer is null after LibExit, hence the check.
        if (DataModule_Library)
            DataModule_Library->Database1.close();
        db.reset();
    }

    std::unique_ptr<korvo::testing::StandInDatabase> db;
};

TEST_F(ModuleEntryTest, StartUpCreatesTheSharedObjectsDataModuleLast)
{
    ASSERT_NE(F_PesquisaGlobal, nullptr);
    ASSERT_NE(F_PesquisaGlobal2, nullptr);
    ASSERT_NE(F_PesquisaGlobal5, nullptr);
    ASSERT_NE(F_PesquisaGlobal5Report, nullptr);
    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    // Start-up only creates the objects; the connection waits for DBSync to hand over the host's
    // session.
    EXPECT_FALSE(DataModule_Library->Database1.connected());
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_EQ(platform::runtime::formatSettings().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
}

TEST_F(ModuleEntryTest, DBSyncTakesOverParametersAndLanguage)
{
    // Two rows carry the *BDE* prefix that marks them as parameters for the module; OTHER does not
    // and has to survive.
    db->exec(QStringLiteral(
        "insert into KORVO.KORVO_SESSION (NAME, C_VALUE, N_VALUE) values "
        "('*BDE*LANGUAGE', '2', 1), ('*BDE*DEFAULT COMPANY', '5', 2), ('OTHER', 'x', 3)"));
    // Taken after the insert, so that only the statements DBSync issues are counted.
    const quint64 before = db->connection().statementCount();
    DBSync(db->handle());
    // The prefix is dropped and each row becomes NAME=value: '*BDE*LANGUAGE' with '2' gives
    // LANGUAGE=2.
    EXPECT_EQ(DataModule_Library->Database1.params(),
        QStringList({ QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=5") }));
    EXPECT_TRUE(DataModule_Library->Database1.isAttached());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->active(), 2);
    // The rows taken over are deleted from the session table, and the unrelated one stays.
    EXPECT_EQ(db->scalar(QStringLiteral("select group_concat(NAME) from KORVO.KORVO_SESSION")),
        QStringLiteral("OTHER"));
    // The session read and its delete: nothing of the after-connect set-up.
    EXPECT_EQ(db->connection().statementCount() - before, 2u);
}

// Session rows and the language they must lead to. Anything that is not a usable language number
// ends as 1, Portuguese.
struct LanguageCase
{
    const char* name;
    const char* rows; // VALUES of the session rows, or "" for none
    int language;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class DBSyncLanguageTest : public ModuleEntryTest,
                           public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(DBSyncLanguageTest, FallsBackToPortuguese)
{
    if (*GetParam().rows)
        db->exec(QStringLiteral("insert into KORVO.KORVO_SESSION (NAME, C_VALUE, N_VALUE) values ")
            + QString::fromUtf8(GetParam().rows));
    // Starts from 3 so that a fallback to 1 is a visible change and not just the language left
    // over from before.
    DataModule_Library->siLangDispatcher_Main->setActive(3);
    DBSync(db->handle());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->active(), GetParam().language);
}

// In first_match_any_case the lower-case row has N_VALUE 0 and comes first, so its 2 wins over the
// later 3.
INSTANTIATE_TEST_SUITE_P(Values, DBSyncLanguageTest,
    ::testing::Values(LanguageCase { "english", "('*BDE*LANGUAGE', '3', 1)", 3 },
        LanguageCase { "not_a_number", "('*BDE*LANGUAGE', 'x', 1)", 1 },
        LanguageCase { "out_of_range", "('*BDE*LANGUAGE', '7', 1)", 1 },
        LanguageCase { "missing", "", 1 },
        LanguageCase {
            "first_match_any_case", "('*BDE*language', '2', 0), ('*BDE*LANGUAGE', '3', 1)", 2 }),
    [](const auto& info) { return std::string(info.param.name); });

// Expected texts of Qt's own widgets after DBSync. Cancel reads the same in Portuguese and
// Spanish, so Save and "Look in" are what tell those two apart.
struct QtTextCase
{
    const char* name;
    const char* rows; // the session's language rows, or "" for none
    // Differs from the expected language in each case, so the texts must really change.
    int before; // the language the module spoke before
    const char* cancel; // Qt's standard "Cancel" button
    const char* save; // Qt's standard "Save" button
    const char* lookIn; // the file dialog's "Look in:"
};

void PrintTo(const QtTextCase& c, std::ostream* os) { *os << c.name; }

class QtTextsTest : public ModuleEntryTest, public ::testing::WithParamInterface<QtTextCase>
{
};

// Builds a throwaway button box, so the text is looked up in the language active at the call. The
// mnemonic's & is removed to compare the words alone.
QString buttonText(QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox box(which);
    return box.button(which)->text().remove(QLatin1Char('&'));
}

// Qt's own dialogs and buttons speak the session's language from DBSync on.
TEST_P(QtTextsTest, FollowTheSessionLanguage)
{
    // Without the catalogues Qt would stay in English and the later comparisons would fail with no
    // hint of the cause.
    for (const char* catalogue : { "qtbase_pt_BR.qm", "qtbase_es.qm" })
        ASSERT_TRUE(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath)
            + QLatin1Char('/') + QLatin1String(catalogue)))
            << "Qt's catalogue " << catalogue << " is missing from "
            << qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            << " (scripts/setup installs qt6-translations-l10n)";
    const auto& c = GetParam();
    if (*c.rows)
        db->exec(QStringLiteral("insert into KORVO.KORVO_SESSION (NAME, C_VALUE, N_VALUE) values ")
            + QString::fromUtf8(c.rows));
    DataModule_Library->siLangDispatcher_Main->setActive(c.before);
    // Confirms the starting language took effect before DBSync changes it. Only 1 and 3 occur as
    // starting languages here, so two texts are enough.
    ASSERT_EQ(
        buttonText(QDialogButtonBox::Save), QString::fromUtf8(c.before == 3 ? "Save" : "Salvar"));
    DBSync(db->handle());
    EXPECT_EQ(buttonText(QDialogButtonBox::Cancel), QString::fromUtf8(c.cancel));
    EXPECT_EQ(buttonText(QDialogButtonBox::Save), QString::fromUtf8(c.save));
    QFileDialog dialog;
    // A native dialog would not give access to its label; Qt's own dialog has it as a child widget
    // that can be found by name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text().remove(QLatin1Char('&')), QString::fromUtf8(c.lookIn));
}

INSTANTIATE_TEST_SUITE_P(Languages, QtTextsTest,
    ::testing::Values(QtTextCase { "portuguese", "('*BDE*LANGUAGE', '1', 1)", 3, "Cancelar",
                          "Salvar", "Procurar em:" },
        QtTextCase { "no_language_is_portuguese", "", 3, "Cancelar", "Salvar", "Procurar em:" },
        QtTextCase { "spanish", "('*BDE*LANGUAGE', '2', 1)", 3, "Cancelar", "Guardar", "Ver en:" },
        QtTextCase { "english", "('*BDE*LANGUAGE', '3', 1)", 1, "Cancel", "Save", "Look in:" }),
    [](const auto& info) { return std::string(info.param.name); });

// An empty session table is a valid hand-over: the parameter list is empty, yet the connection is
// attached and usable.
TEST_F(ModuleEntryTest, DBSyncWithoutRowsLeavesAnEmptyListAndAWorkingConnection)
{
    DBSync(db->handle());
    EXPECT_TRUE(DataModule_Library->Database1.params().isEmpty());
    EXPECT_TRUE(DataModule_Library->Database1.connected());
}

// What a form saw of its show; kept outside the form, which a modal show frees.
struct Seen
{
    bool shown = false;
    bool modal = false; // shown inside its own modal loop
    bool freedAfterTheShow = false;
};

// A form that records how it was shown and closes itself when it is.
class ProbeForm : public platform::runtime::Form
{
public:
    explicit ProbeForm(Seen& seen)
        : m_seen(seen)
    { }
    // Copies shown rather than setting true, so a form freed without ever being shown, as when the
    // clocks are too far apart, leaves the flag false.
    ~ProbeForm() override { m_seen.freedAfterTheShow = m_seen.shown; }

protected:
    void formShow() override
    {
        m_seen.shown = true;
        m_seen.modal = isShownModal();
        // The close is queued and runs once an event loop turns, which for a modal show is its own
        // loop. With the form as context, the timer dies with it if the form is deleted first.
        QTimer::singleShot(0, this, [this] { close(); });
    }

private:
    // Refers to the test's own Seen, which must outlive the form because the destructor still
    // writes to it.
    Seen& m_seen;
};

// A clock offset and the kind of show, with whether the form must appear and whether a warning
// must.
struct ShowCase
{
    const char* name;
    double offsetSeconds;
    bool modal;
    bool shown;
    bool warned;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class ExibeRelatorioTest : public ModuleEntryTest, public ::testing::WithParamInterface<ShowCase>
{
};

TEST_P(ExibeRelatorioTest, ChecksTheServerClockOnModalShows)
{
    const ShowCase& c = GetParam();
    DBSync(db->handle());
    // The offset is passed in days: 3 h 1 s is 10801 seconds, or 10801 / 86400, about 0.125 of a
    // day.
    platform::db::sqlite::setClockOffset(db->connection(), c.offsetSeconds / 86400.0);
    platform::runtime::ScriptedMessageBoxes boxes;
    Seen seen;
    // Becomes null when the form is destroyed, which is how the test sees the freeing without
    // touching a dead object.
    QPointer<ProbeForm> form = new ProbeForm(seen);
    auto* raw = form.data();
    // Counted after DBSync, so the single statement expected below is the clock reading.
    const quint64 before = db->connection().statementCount();
    ExibeRelatorio(raw, c.modal);
    EXPECT_EQ(db->connection().statementCount() - before, 1u) << "the server clock is always read";
    EXPECT_EQ(boxes.count(), c.warned ? 1 : 0);
    if (c.warned) {
        EXPECT_EQ(boxes.shown().first().text, kClockSkewMessage);
        EXPECT_EQ(boxes.shown().first().type, MsgDlgType::Warning);
    }
    EXPECT_EQ(seen.shown, c.shown);
    if (c.modal) {
        // Holds for the refused show as well: the form is freed even when the warning kept it from
        // appearing.
        EXPECT_TRUE(form.isNull()) << "a modal show frees the form";
        // Shown in its own modal loop, and freed only once that loop ended.
        EXPECT_EQ(seen.modal, c.shown);
        EXPECT_EQ(seen.freedAfterTheShow, c.shown);
    } else {
        ASSERT_FALSE(form.isNull()) << "a modeless show keeps the form";
        EXPECT_FALSE(seen.modal);
        // A modeless show leaves the form alive, so the test deletes it here while seen still
        // exists.
        delete form.data();
    }
}

// The modal cases stay a minute inside or a second outside the limit, since real clocks move on
// between readings; ClockRuleTest covers the exact boundary. Ten hours apart does not stop a
// modeless show or bring a warning, though the clock is still read.
INSTANTIATE_TEST_SUITE_P(Clocks, ExibeRelatorioTest,
    ::testing::Values(ShowCase { "modal_in_step", 0, true, true, false },
        ShowCase { "modal_2h59_ahead", 2 * 3600 + 59 * 60, true, true, false },
        ShowCase { "modal_2h59_behind", -(2 * 3600 + 59 * 60), true, true, false },
        ShowCase { "modal_3h_1s_ahead", 3 * 3600 + 1, true, false, true },
        ShowCase { "modal_3h_1s_behind", -(3 * 3600 + 1), true, false, true },
        ShowCase { "modeless_10h_apart", 10 * 3600, false, true, false }),
    [](const auto& info) { return std::string(info.param.name); });

// Tests in a suite run in the order they are defined, so this one, which tears the module down,
// comes last in its suite.
TEST_F(ModuleEntryTest, ZLibExitFreesAllButTheGridSearchDialogAndAllowsASecondCycle)
{
    QPointer<QObject> report = reinterpret_cast<QObject*>(F_PesquisaGlobal5Report);
    LibExit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    // LibExit leaves the grid search dialog alive; FinalizaBiblioteca is the step that frees it.
    EXPECT_FALSE(report.isNull());

    FinalizaBiblioteca();
    EXPECT_TRUE(report.isNull()) << "unload frees what the application object still owns";

    // Starting again proves that a second cycle works, and it also gives TearDown and the suite's
    // closing LibExit live objects to work on.
    IniciaBiblioteca(QStringLiteral("entry_test"));
    ASSERT_NE(DataModule_Library, nullptr);
    db->exec(QStringLiteral("insert into KORVO.KORVO_SESSION (NAME, C_VALUE, N_VALUE) values "
                            "('*BDE*LANGUAGE', '3', 1)"));
    DBSync(db->handle());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->active(), 3);
}

} // namespace
