// The ERP server objects the system relies on, called with the system's own
// Oracle statements through the engine and its adapter.

#include "erp/server.h"
#include "erp/session_state.h"
#include "platform/db/database_error.h"
#include "platform/db/oracle_adapter.h"
#include "tests/erp/ErpTestSession.h"
#include "tests/support/StandInDatabase.h"

#include <gtest/gtest.h>

using platform::runtime::Value;

namespace {

// One row of the table that drives ServerConformance. The fields are filled by position and used
// in the order they stand: fixtures are loaded, setUpSql runs, the statements run, and then check
// is asked with param and its first cell compared with expected.
struct ConformanceCase
{
    // Becomes part of the googletest name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    QStringList fixtures; // after reference and base
    QString setUpSql; // plain SQLite on the raw handle
    QStringList statements; // Oracle statements run first, in order
    QString check; // Oracle query; its first cell is compared
    // Left as {} it is not bound at all; the cases about a null argument therefore write NULL into
    // the check itself.
    Value param; // bound to the check's first parameter when set
    Value expected;
};

const QString kSetEmpresa2 = QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(2); END;");
// The pieces join without a line break, so END follows the semicolon directly; the block must be
// understood in that form too.
const QString kGrava = QStringLiteral("BEGIN")
    + QStringLiteral("  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
    + QStringLiteral("END;");
// Mixes a package call and a plain DELETE, written without FROM as Oracle allows, in one block.
// The call forgets what the session has queued and the DELETE empties the table; neither does the
// other's work.
const QString kZeraAndDelete = QStringLiteral("BEGIN")
    + QStringLiteral("  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
    + QStringLiteral("  DELETE KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;");
const QString kMensagem
    = QStringLiteral("select korvo.pkg_erro.mensagem_erro(:1) mensagem from dual");
// Simple enough to run both through the engine and directly on SQLite, and the tests below use it
// both ways.
const QString kCountRecorded
    = QStringLiteral("select count(*) from korvo_fis.inconsistencia_contabilizacao");

// Titles of note 1 stored out of order, one without a due date; note 2 has none.
const QString kTitles = QStringLiteral(
    "INSERT INTO KORVO_FIN.TITULO_PAGAR VALUES"
    " (10, julianday('2026-05-04') - 2415018.5, 100), (11, julianday('2026-03-05') - 2415018.5, "
    "100),"
    " (12, julianday('2026-04-04 15:30') - 2415018.5, 100), (13, NULL, 100);"
    "INSERT INTO KORVO_MAT.VENCIMENTOS_NOTA VALUES (1, 10), (1, 11), (1, 12), (1, 13);");

// The message cases go from a known code, found even in the middle of a driver's text, to
// ORA-20001, whose own text is shown without the ORA-06512 line after it. An application error
// without text falls back to a general sentence, while an unmapped code or a text without any code
// gives null, so a caller can tell that there is nothing to show.
std::vector<ConformanceCase> conformanceCases()
{
    // The CPF 1234567890 has 10 digits and is padded to 01234567890 before it becomes
    // 012.345.678-90; a CNPJ of 15 digits is longer than 14 and comes back unchanged. The titles
    // are due on 04/05, 05/03 and 04/04, and the result is in date order, 05/03 first, where
    // sorting the texts would put it last; the title without a date is skipped and the time 15:30
    // is dropped. The row-by-row case asks for note 1, note 2 and note 1 again, so a result
    // carried over from the previous row would show.
    return {
        { "set_empresa_then_get_empresa_in_select_list", {}, {}, { kSetEmpresa2 },
            QStringLiteral("select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual"), {},
            Value::fromInt32(2) },
        { "get_empresa_in_where_clause", {}, {}, { kSetEmpresa2 },
            QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
                           "KORVO.PKG_KORVO.GET_EMPRESA"),
            {}, Value(QStringLiteral("ação ltda")) },
        { "get_empresa_follows_the_last_set", {}, {},
            { kSetEmpresa2, QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(1); END;") },
            QStringLiteral("select count(*) from KORVO_FIS.EMPRESA where CODIGO_EMPRESA = "
                           "KORVO.PKG_KORVO.GET_EMPRESA()"
                           " and RAZAO_SOCIAL like 'FRIGO%'"),
            {}, Value::fromInt32(1) },
        { "get_empresa_before_any_set_is_null", {}, {}, {},
            QStringLiteral("select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual"), {},
            Value::null() },
        { "grava_fills_the_table", { QStringLiteral("inconsistencias") }, {}, { kGrava },
            kCountRecorded, {}, Value::fromInt32(3) },
        { "grava_keeps_the_pending_rows_as_recorded", { QStringLiteral("inconsistencias") }, {},
            { kGrava },
            QStringLiteral("select documento from korvo_fis.inconsistencia_contabilizacao order by "
                           "data, chave"),
            {}, Value(QStringLiteral("000.000.456")) },
        { "grava_with_nothing_pending_records_nothing", {}, {}, { kGrava }, kCountRecorded, {},
            Value::fromInt32(0) },
        { "zera_and_delete_empty_the_table", { QStringLiteral("inconsistencias") }, {},
            { kGrava, kZeraAndDelete }, kCountRecorded, {}, Value::fromInt32(0) },
        { "mensagem_erro_maps_an_oracle_code", {}, {}, {}, kMensagem,
            Value(QStringLiteral("ORA-00001: unique constraint (KORVO.PK_NOTA) violated")),
            Value(QStringLiteral("Registro já cadastrado.")) },
        { "mensagem_erro_finds_the_code_inside_a_driver_text", {}, {}, {}, kMensagem,
            Value(QStringLiteral(
                "[Oracle][ODBC][Ora]ORA-02292: integrity constraint (KORVO.FK) violated")),
            Value(QStringLiteral(
                "O registro não pode ser excluído: existem registros dependentes.")) },
        { "mensagem_erro_shows_an_application_error_text", {}, {}, {}, kMensagem,
            Value(QStringLiteral("ORA-20001: Nota já contabilizada no período.\nORA-06512: at "
                                 "\"KORVO.PKG_CTB\", line 12")),
            Value(QStringLiteral("Nota já contabilizada no período.")) },
        { "mensagem_erro_application_error_without_text", {}, {}, {}, kMensagem,
            Value(QStringLiteral("ORA-20002: ")),
            Value(QStringLiteral("Erro na regra de negócio.")) },
        { "mensagem_erro_of_an_unmapped_code_is_null", {}, {}, {}, kMensagem,
            Value(QStringLiteral("ORA-12345: something else")), Value::null() },
        { "mensagem_erro_without_oracle_code_is_null", {}, {}, {}, kMensagem,
            Value(QStringLiteral("no such table: KORVO_MAT.NADA")), Value::null() },
        { "formata_cpf", {}, {}, {}, QStringLiteral("select KORVO.FORMATA_CPF(:1) from dual"),
            Value(QStringLiteral("12345678909")), Value(QStringLiteral("123.456.789-09")) },
        { "formata_cpf_pads_a_number_that_lost_its_zeros", {}, {}, {},
            QStringLiteral("select KORVO.FORMATA_CPF(:1) from dual"),
            Value(QStringLiteral("1234567890")), Value(QStringLiteral("012.345.678-90")) },
        { "formata_cpf_of_null_is_null", {}, {}, {},
            QStringLiteral("select KORVO.FORMATA_CPF(NULL) from dual"), {}, Value::null() },
        { "formata_cnpj", {}, {}, {}, QStringLiteral("select KORVO.FORMATA_CNPJ(:1) from dual"),
            Value(QStringLiteral("11222333000181")), Value(QStringLiteral("11.222.333/0001-81")) },
        { "formata_cnpj_leaves_a_too_long_text_alone", {}, {}, {},
            QStringLiteral("select KORVO.FORMATA_CNPJ(:1) from dual"),
            Value(QStringLiteral("112223330001810")), Value(QStringLiteral("112223330001810")) },
        { "formata_cpf_of_a_supplier_column", {}, {}, {},
            QStringLiteral("select KORVO.FORMATA_CPF(F.CGC) from korvo_mat.fornecedor f where "
                           "f.codigo_fornecedor = 101"),
            {}, Value(QStringLiteral("123.456.789-09")) },
        { "permissao_empresa_of_a_visible_company", {}, {}, {},
            QStringLiteral("select korvo.permissao_empresa(:1) from dual"), Value::fromFloat64(1),
            Value::fromInt32(1) },
        { "permissao_empresa_of_a_hidden_company", {}, {}, {},
            QStringLiteral("select korvo.permissao_empresa(:1) from dual"), Value::fromFloat64(3),
            Value::fromInt32(0) },
        { "permissao_empresa_of_null", {}, {}, {},
            QStringLiteral("select korvo.permissao_empresa(NULL) from dual"), {},
            Value::fromInt32(0) },
        { "permissao_empresa_filters_the_company_list", {}, {}, {},
            QStringLiteral("select count(*) from korvo_fis.empresa e where "
                           "korvo.permissao_empresa(e.codigo_empresa) = 1"),
            {}, Value::fromInt32(2) },
        { "vencimentos_nota_joins_the_due_dates_in_order", {}, kTitles, {},
            QStringLiteral("select korvo_mat.pkg_nota_entrada.vencimentos_nota(:1) v from dual"),
            Value::fromFloat64(1), Value(QStringLiteral("05/03/2026, 04/04/2026, 04/05/2026")) },
        { "vencimentos_nota_row_by_row_in_one_statement", {}, kTitles, {},
            QStringLiteral("select group_concat(v, ' | ') from (select "
                           "NVL(korvo_mat.pkg_nota_entrada.vencimentos_nota(n), '-') v"
                           " from (select 1 n, 1 k from dual union all select 2, 2 from dual union "
                           "all select 1, 3 from dual)"
                           " order by k)"),
            {},
            Value(QStringLiteral(
                "05/03/2026, 04/04/2026, 04/05/2026 | - | 05/03/2026, 04/04/2026, 04/05/2026")) },
        { "vencimentos_nota_of_a_note_without_titles_is_null", {}, kTitles, {},
            QStringLiteral("select korvo_mat.pkg_nota_entrada.vencimentos_nota(:1) v from dual"),
            Value::fromFloat64(2), Value::null() },
    };
}

// googletest finds this overload by the argument's type and prints the name; without it a failure
// would show the bytes of the structure.
void PrintTo(const ConformanceCase& c, std::ostream* os) { *os << c.name; }

// Adds nothing to the base: the database and the session are locals of the test body, so no case
// can leave anything to the next.
class ServerConformance : public ::testing::TestWithParam<ConformanceCase>
{
};

TEST_P(ServerConformance, AnswersAsTheSystemRelies)
{
    const ConformanceCase& c = GetParam();
    korvo::testing::StandInDatabase db;
    // Fixtures go in before setUpSql, so a case's own rows can build on theirs.
    for (const QString& fixture : c.fixtures)
        db.load(fixture);
    // Runs directly on SQLite, past the engine and the adapter, which is why the set-up uses
    // julianday and not TO_DATE.
    if (!c.setUpSql.isEmpty())
        db.exec(c.setUpSql);
    erp_test::ErpSession session(db.connection());
    // Statements and check share one session. The cases that set a company depend on it, and so do
    // those that need the last of two calls to win.
    for (const QString& statement : c.statements)
        session.exec(statement);
    EXPECT_EQ(session.scalar(c.check, c.param), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ServerConformance, ::testing::ValuesIn(conformanceCases()),
    [](const ::testing::TestParamInfo<ConformanceCase>& info) {
        // Names each case in the results; without a generator googletest would number them from 0,
        // and the numbers would shift when a row is inserted.
        return std::string(info.param.name);
    });

// The company arrives as a floating-point parameter here, unlike the literals in the table. It has
// to come back as the integer 5, and a null has to clear the company that was set before.
TEST(ServerTest, SetEmpresaTakesTheBoundFloatOfTheAfterConnectStatement)
{
    korvo::testing::StandInDatabase db;
    erp_test::ErpSession session(db.connection());
    session.exec(
        QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;"), Value::fromFloat64(5));
    EXPECT_EQ(
        session.scalar(QStringLiteral("select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual")),
        Value::fromInt32(5));
    // Follows a successful set in the same session, so a call that ignored the null would still
    // answer 5.
    session.exec(
        QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;"), Value::null());
    EXPECT_EQ(
        session.scalar(QStringLiteral("select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual")),
        Value::null());
}

TEST(ServerTest, SetEmpresaRefusesTextThatIsNoNumber)
{
    korvo::testing::StandInDatabase db;
    erp_test::ErpSession session(db.connection());
    try {
        session.exec(QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;"),
            Value(QStringLiteral("abc")));
        // Reached only when the call did not throw; without it an accepted 'abc' would let the
        // test pass.
        FAIL() << "accepted a company code 'abc'";
    } catch (const platform::db::DatabaseError& error) {
        // The Oracle code for a value error has to survive the way through the engine, as callers
        // know errors by the code in their text.
        EXPECT_TRUE(error.message().contains(QLatin1String("ORA-06502")))
            << error.message().toStdString();
    }
}

TEST(ServerTest, NlsSetUpIsAcceptedAndCounted)
{
    korvo::testing::StandInDatabase db;
    erp_test::ErpSession session(db.connection());
    // The counter starts at zero on a new database, so the 2 below comes from this test's calls
    // alone.
    EXPECT_EQ(erp::session::callCount(db.raw(), erp::session::kSetNlsParameters), 0);
    session.exec(QStringLiteral("BEGIN KORVO.SET_NLS_PARAMETERS; END;"));
    session.exec(QStringLiteral("BEGIN KORVO.SET_NLS_PARAMETERS; END;"));
    // Two calls and a count of two show that each block reached the server and was not just
    // accepted on the way.
    EXPECT_EQ(erp::session::callCount(db.raw(), erp::session::kSetNlsParameters), 2);
}

// The password of the statement may reach neither the error nor anything a
// user sees; a refusal must still be recognisable as one.
TEST(ServerTest, RoleIsRefusedOnAWrongPasswordWithoutShowingIt)
{
    struct Row
    {
        const char* name;
        // nullopt means that no password is configured, and then whatever the statement gives is
        // accepted.
        std::optional<std::string> expected;
        const char* given;
        bool accepted;
    };
    // The prefix row gives the first 17 characters of the right password, so a comparison that
    // stops at the end of the shorter text would wrongly accept it.
    const Row rows[] = {
        { "no password configured", std::nullopt, "ANYTHING", true },
        { "right password", std::string("K0ZK6A3ZQCHWIL8RZ303630934FBG"),
            "K0ZK6A3ZQCHWIL8RZ303630934FBG", true },
        { "wrong password", std::string("K0ZK6A3ZQCHWIL8RZ303630934FBG"),
            "WRONGPASSWORDGIVEN4567890XYZ", false },
        { "prefix of the password", std::string("K0ZK6A3ZQCHWIL8RZ303630934FBG"),
            "K0OL0J0KEICDSQ0AS", false },
    };
    for (const Row& row : rows) {
        // A new database for each row starts the call counter at 0, which the check for exactly 1
        // relies on.
        korvo::testing::StandInDatabase db;
        erp_test::ErpSession session(db.connection());
        // Set for the process and not for a connection. It comes after the session is opened, so
        // the value has to be read when SET ROLE runs.
        erp::setExpectedRolePassword(row.expected);
        const QString statement
            = QStringLiteral("SET ROLE KORVO_USER IDENTIFIED BY ") + QLatin1String(row.given);
        // Both ways out check row.accepted: a wrong acceptance fails in the try block and a wrong
        // refusal in the handler.
        try {
            session.exec(statement);
            EXPECT_TRUE(row.accepted) << row.name;
            EXPECT_EQ(erp::session::callCount(db.raw(), erp::session::kSetRole), 1) << row.name;
        } catch (const platform::db::DatabaseError& error) {
            EXPECT_FALSE(row.accepted) << row.name;
            EXPECT_TRUE(error.message().contains(QLatin1String("ORA-01979"))) << row.name;
            EXPECT_FALSE(error.message().contains(QLatin1String(row.given))) << row.name;
            // The beginning of the configured password must be missing too, so a message that
            // quoted only a part of it would fail.
            EXPECT_FALSE(error.message().contains(QLatin1String("K0RV0R0LE"))) << row.name;
        }
        // Put back after each row because the setting outlives the database;
        // OnlyTheErpRoleCanBeSet gives the password X1 and counts on none being configured.
        erp::setExpectedRolePassword(std::nullopt);
    }
}

// The role named by the statement is the one checked: only KORVO_USER exists,
// whatever the password.
TEST(ServerTest, OnlyTheErpRoleCanBeSet)
{
    // No password is configured here, so the name alone decides. An unquoted name is folded to
    // upper case, which makes korvo_user the same role as KORVO_USER; in quotes it stays lower
    // case and names a role that does not exist.
    const struct
    {
        const char* statement;
        bool accepted;
    } rows[] = {
        { "SET ROLE KORVO_USER IDENTIFIED BY X1", true },
        { "set role korvo_user identified by X1", true },
        { "SET ROLE NOPE IDENTIFIED BY X1", false },
        { "SET ROLE \"korvo_user\" IDENTIFIED BY X1", false }, // a quoted name keeps its case
    };
    for (const auto& row : rows) {
        korvo::testing::StandInDatabase db;
        erp_test::ErpSession session(db.connection());
        try {
            session.exec(QString::fromLatin1(row.statement));
            EXPECT_TRUE(row.accepted) << row.statement;
        } catch (const platform::db::DatabaseError& error) {
            EXPECT_FALSE(row.accepted) << row.statement;
            // An unknown role has its own code, different from the ORA-01979 of a wrong password.
            EXPECT_TRUE(error.message().contains(QLatin1String("ORA-01919"))) << row.statement;
        }
        // Checked after both outcomes: only a role that was really set is counted, so a refusal
        // leaves 0.
        EXPECT_EQ(erp::session::callCount(db.raw(), erp::session::kSetRole), row.accepted ? 1 : 0)
            << row.statement;
    }
}

// Two connections to the same files under different users ask the same question, so a different
// answer can only come from the user.
TEST(ServerTest, PermissionFollowsTheConnectionsUser)
{
    korvo::testing::StandInDatabase db;
    auto other = platform::db::openSqlite(db.path(), QStringLiteral("OUTRO"));
    erp_test::ErpSession korvo(db.connection());
    erp_test::ErpSession otherUser(*other);
    const QString visible = QStringLiteral("select korvo.permissao_empresa(1) from dual");
    EXPECT_EQ(korvo.scalar(visible), Value::fromInt32(1));
    EXPECT_EQ(otherUser.scalar(visible), Value::fromInt32(0));
    // Grants the company while OUTRO is already connected and through the other connection. The
    // next answer changes from 0 to 1, so the permission is looked up at each call and not kept
    // from the time of connecting.
    db.exec(QStringLiteral("INSERT INTO KORVO.USUARIO_EMPRESA VALUES ('OUTRO', 1)"));
    EXPECT_EQ(otherUser.scalar(visible), Value::fromInt32(1));
}

// Inconsistencies a connection queued itself belong to its session only, and
// zera_inconsistencia forgets them; the table's own pending rows stay.
TEST(ServerTest, QueuedInconsistenciesBelongToTheirSession)
{
    korvo::testing::StandInDatabase db;
    auto other = db.openAnother();
    erp_test::ErpSession mine(db.connection());
    erp_test::ErpSession theirs(*other);
    // Calls the routine by its flat name, with underscores where the Oracle name has dots. The row
    // is queued for this session only and reaches the table when the same session calls
    // grava_inconsistencia.
    mine.exec(QStringLiteral(
        "select korvo_fis_pkg_inconsistencia_contabil_registra_inconsistencia("
        "1, julianday('2026-03-05') - 2415018.5, 7, 'NFE', '000.000.007', 'Sem conta') from dual"));
    // The other session has nothing queued, so its call must record nothing; a queue shared by the
    // process would put the row in the table here.
    theirs.exec(kGrava);
    EXPECT_EQ(db.scalar(kCountRecorded), QStringLiteral("0"));
    mine.exec(kGrava);
    // Joins four columns into one text to show that each argument landed in its own column; the 7
    // at the end is the key given as the third argument.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "select especie || '/' || documento || '/' || descricao_erro || '/' || chave"
                  " from korvo_fis.inconsistencia_contabilizacao")),
        QStringLiteral("NFE/000.000.007/Sem conta/7"));
    mine.exec(kZeraAndDelete);
    // The table is empty and the queue was forgotten, so this call finds nothing. Had only the
    // table been emptied, the row would be recorded again and the count would be 1.
    mine.exec(kGrava);
    EXPECT_EQ(db.scalar(kCountRecorded), QStringLiteral("0"));
}

// Every routine the adapter rewrites to a flat name must exist under that
// name on a stand-in connection.
TEST(ServerTest, EveryRoutineTheAdapterKnowsIsRegistered)
{
    korvo::testing::StandInDatabase db;
    const QStringList routines = platform::db::OracleAdapter::registeredRoutines();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(routines.isEmpty());
    for (const QString& dotted : routines) {
        const QString flat = platform::db::OracleAdapter::flatName(dotted);
        // Asks SQLite itself which functions the connection has. A function registered for several
        // argument counts is listed more than once, so the check is for anything but 0 and not for
        // 1.
        EXPECT_NE(
            db.scalar(QStringLiteral("select count(*) from pragma_function_list where name = '%1'")
                          .arg(flat)),
            QStringLiteral("0"))
            << dotted.toStdString();
    }
}

} // namespace
