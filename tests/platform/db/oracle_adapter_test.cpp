/*
 * Checks the rewriting of Oracle statements into text SQLite can run, first as pure text and then
 * by its effect. Two tables drive the text half: one pairs a statement with its exact rewriting,
 * the other pairs a refused statement with what the error must name. The other text tests cover
 * bound values, the routine registry and the per-session tables. The second half sends statements
 * through Query to a StandIn connection and reads back rows, recorded calls and counts. Routine
 * and session-table registration, like the expected role password, goes through static or free
 * functions rather than a fixture, so those tests use names of their own or put the setting back.
 */
#include "platform/db/database_error.h"
#include "platform/db/oracle_adapter.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_stand_in.h"
#include "platform/runtime/date_serial.h"
#include "stand_in_fixture.h"

#include <gtest/gtest.h>

using platform::db::AdaptedStatement;
using platform::db::DatabaseError;
using platform::db::OracleAdapter;
using platform::db::Query;
using platform::runtime::Value;

namespace {

// Keeps the order of the statements and drops their bound values, so a table row compares text
// alone. No statements and one empty statement both give "", which is what the "empty text" row
// expects.
std::string joined(const QVector<AdaptedStatement>& statements)
{
    QStringList parts;
    for (const AdaptedStatement& s : statements)
        parts << s.sql;
    return parts.join(QStringLiteral(" | ")).toStdString();
}

// One row of the rewriting table. The name becomes part of the test's name, so two rows must still
// differ once their punctuation and spaces have turned into underscores.
struct RewriteCase
{
    const char* name;
    const char* oracle;
    const char* sqlite; // statements joined by " | "
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failure would print the raw bytes of the row instead of its name.
void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }

class AdapterRewriteTest : public ::testing::TestWithParam<RewriteCase>
{
};

// Compares the whole text, so spacing, line breaks and the case of untouched words count too:
// "delete korvo.korvo_session" must become "delete FROM korvo.korvo_session", with the first word
// left in lower case.
TEST_P(AdapterRewriteTest, RewritesAsDocumented)
{
    const RewriteCase& c = GetParam();
    EXPECT_EQ(joined(OracleAdapter::adapt(QString::fromUtf8(c.oracle))), c.sqlite);
}

// Many rewritings stand beside a near miss that must stay as it is: a bare user becomes
// ora_user(), but "AS user", t.user and user.x do not change. A dotted name followed by a bracket
// is not proof of a call either, as the column list after INSERT INTO KORVO.CLAUSULA_IN shows. A
// block yields one statement for a call or DML and nothing for NULL, so "INSERT INTO T VALUES
// ('a;b'); NULL;" gives a single INSERT.
const RewriteCase kRewrites[] = {
    { "sysdate", "SELECT SYSDATE \"Data\" FROM DUAL", "SELECT ora_sysdate() \"Data\" FROM DUAL" },
    { "sysdate arithmetic", "where d > sysdate - 0.125", "where d > ora_sysdate() - 0.125" },
    { "user keeps its quoted alias", "select user \"USER\" from dual",
        "select ora_user() \"USER\" from dual" },
    { "user as an alias stays", "select 1 AS user from dual", "select 1 AS user from dual" },
    { "qualified user column stays", "select t.user, user.x from t",
        "select t.user, user.x from t" },
    { "parameterless routine gets parentheses",
        "select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual",
        "select korvo_pkg_korvo_get_empresa() EMPRESA from dual" },
    { "parameterless routine with parentheses", "select KORVO.PKG_KORVO.GET_EMPRESA() from dual",
        "select korvo_pkg_korvo_get_empresa() from dual" },
    { "routine in a where clause",
        "SELECT LOGOTIPO FROM KORVO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
        "KORVO.PKG_KORVO.GET_EMPRESA",
        "SELECT LOGOTIPO FROM KORVO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
        "korvo_pkg_korvo_get_empresa()" },
    { "schema function with argument", "select korvo.pkg_erro.mensagem_erro(:1) mensagem from dual",
        "select korvo_pkg_erro_mensagem_erro(:1) mensagem from dual" },
    { "functions of later reports",
        "select KORVO.FORMATA_CPF(F.CGC), KORVO.FORMATA_CNPJ (F.CGC), "
        "korvo.permissao_empresa(e.codigo_empresa), "
        "korvo_mat.pkg_nota_entrada.vencimentos_nota(n.seq) from x",
        "select korvo_formata_cpf(F.CGC), korvo_formata_cnpj (F.CGC), "
        "korvo_permissao_empresa(e.codigo_empresa), "
        "korvo_mat_pkg_nota_entrada_vencimentos_nota(n.seq) from x" },
    { "schema.table.column stays", "select KORVO_FIS.EMPRESA.RAZAO_SOCIAL from KORVO_FIS.EMPRESA",
        "select KORVO_FIS.EMPRESA.RAZAO_SOCIAL from KORVO_FIS.EMPRESA" },
    { "insert column list after a dotted table",
        "INSERT INTO KORVO.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
        "INSERT INTO KORVO.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )" },
    { "delete without from", "DELETE KORVO.CLAUSULA_IN WHERE CHAVE = :Chave",
        "DELETE FROM KORVO.CLAUSULA_IN WHERE CHAVE = :Chave" },
    { "delete lower case", "delete korvo.korvo_session where name like '*BDE*%'",
        "delete FROM korvo.korvo_session where name like '*BDE*%'" },
    { "delete with from stays", "DELETE FROM T WHERE A = 1", "DELETE FROM T WHERE A = 1" },
    { "block with a parameterless procedure", "BEGIN KORVO.SET_NLS_PARAMETERS; END;",
        "SELECT korvo_set_nls_parameters()" },
    { "block with a procedure call", "BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;",
        "SELECT korvo_pkg_korvo_set_empresa(:empresa)" },
    { "block joined without separators",
        "BEGIN  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
        "SELECT korvo_fis_pkg_inconsistencia_contabil_grava_inconsistencia()" },
    { "block with a call and DML",
        "BEGIN  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
        "SELECT korvo_fis_pkg_inconsistencia_contabil_zera_inconsistencia() | DELETE FROM "
        "KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO" },
    { "block: semicolon inside a literal", "BEGIN INSERT INTO T VALUES ('a;b'); NULL; END;",
        "INSERT INTO T VALUES ('a;b')" },
    { "set role binds the role and the password", "SET ROLE KORVO_USER IDENTIFIED BY ABC123;",
        "SELECT korvo_set_role(:KORVO$ROLE_NAME, :KORVO$ROLE_PASSWORD)" },
    { "single marker", "select (SELECT /*SINGLE*/ x FROM t WHERE t.k = a.k) v from a",
        "select (SELECT /*SINGLE*/ ora_single( x ) FROM t WHERE t.k = a.k) v from a" },
    { "single marker around a function", "(SELECT /*SINGLE*/ NVL(sum(x), 0) FROM t)",
        "(SELECT /*SINGLE*/ ora_single( NVL(sum(x), 0) ) FROM t)" },
    { "single marker closes before a closing comment", "SELECT /*SINGLE*/ NOME -- c",
        "SELECT /*SINGLE*/ ora_single( NOME) -- c" },
    { "single marker closes at the semicolon after comments",
        "SELECT /*SINGLE*/ NOME /* a */ -- b\n;",
        "SELECT /*SINGLE*/ ora_single( NOME /* a */ -- b\n);" },
    { "block with a labelled end", "BEGIN KORVO.SET_NLS_PARAMETERS; END blk;",
        "SELECT korvo_set_nls_parameters()" },
    { "literals, quoted names and comments stay",
        "select 'SYSDATE user KORVO.PKG_KORVO.GET_EMPRESA', \"SYSDATE\", \"user\" -- SYSDATE "
        "user\n /* DELETE KORVO.X ROWNUM */ from dual",
        "select 'SYSDATE user KORVO.PKG_KORVO.GET_EMPRESA', \"SYSDATE\", \"user\" -- SYSDATE "
        "user\n /* DELETE KORVO.X ROWNUM */ from dual" },
    { "parameters stay named", "where a = :SYSDATE and b = :user",
        "where a = :SYSDATE and b = :user" },
    { "empty text", "", "" },
};

// ValuesIn turns the rows into separate tests, so one failing row does not hide the next.
INSTANTIATE_TEST_SUITE_P(Table, AdapterRewriteTest, ::testing::ValuesIn(kRewrites),
    [](const ::testing::TestParamInfo<RewriteCase>& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores here: "block: semicolon inside a
        // literal" becomes "block__semicolon_inside_a_literal". The cast matters because isalnum
        // is undefined for negative values, which a plain char can hold.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// The rewriting table sees just the two placeholders of SET ROLE; this test looks at the values
// that go with them, role first and password second.
TEST(OracleAdapter, SetRolePasswordTravelsAsAValueOnly)
{
    const auto out = OracleAdapter::adapt(
        QStringLiteral("SET ROLE korvo_user IDENTIFIED BY 0S3CRETPASSWORD123456789ABCDE"));
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(out.size(), 1);
    // Looks for a fragment rather than the whole password, so a password split or partly copied
    // into the SQL would be noticed as well.
    EXPECT_FALSE(out[0].sql.contains(QLatin1String("S3CRET")));
    ASSERT_EQ(out[0].boundValues.size(), 2);
    // The role as Oracle names it: upper case unless quoted.
    EXPECT_EQ(out[0].boundValues[0].second, Value("KORVO_USER"));
    // A password that starts with digits is still one password.
    EXPECT_EQ(out[0].boundValues[1].second, Value("0S3CRETPASSWORD123456789ABCDE"));
    // Without IDENTIFIED BY the role gets a null password.
    const auto none = OracleAdapter::adapt(QStringLiteral("SET ROLE \"Mixed\""));
    // The quotes are removed and the case is kept, unlike the unquoted korvo_user above, which
    // becomes KORVO_USER.
    EXPECT_EQ(none[0].boundValues[0].second, Value("Mixed"));
    // The password keeps its place in the list even when the statement gives none, so the
    // two-argument call still has a value for both placeholders.
    EXPECT_TRUE(none[0].boundValues[1].second.isNull());
}

// One row of the refusal table: a statement the adapter must not let through, and the part of the
// message that tells the reader why.
struct RejectCase
{
    const char* name;
    const char* oracle;
    const char* construct; // must be named by the message
};

void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class AdapterRejectTest : public ::testing::TestWithParam<RejectCase>
{
};

// Refusal has two sides: the message must contain the construct, and it must not repeat the
// complete statement. Short fragments may appear, as in "text after SET ROLE (extra)".
TEST_P(AdapterRejectTest, FailsNamingTheConstruct)
{
    const RejectCase& c = GetParam();
    try {
        OracleAdapter::adapt(QString::fromUtf8(c.oracle));
        // Reached when adapt returns normally, which means an unsupported statement went through
        // unnoticed.
        FAIL() << "accepted: " << c.oracle;
    } catch (const DatabaseError& e) {
        // The search is case-sensitive, so a construct typed in lower case must be reported as the
        // table spells it: "connect by" in the statement, "CONNECT BY" in the message.
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.construct)))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QString::fromUtf8(c.oracle)))
            << e.message().toStdString();
    }
}

// Covers constructs that have no rewriting here, routines that are not registered, and leftover
// text. The leftover rows matter because dropping such text quietly would run less than the caller
// wrote: after "END; DELETE T;" the DELETE would be lost.
const RejectCase kRejects[] = {
    { "rownum", "select * from t where ROWNUM = 1", "ROWNUM" },
    { "outer join operator", "select * from a, b where a.k = b.k (+)", "(+)" },
    { "connect by", "select level from dual connect by level < 3", "CONNECT BY" },
    { "minus", "select a from t minus select a from u", "MINUS" },
    { "sequence", "select KORVO.SEQ_X.NEXTVAL from dual", "KORVO.SEQ_X.NEXTVAL" },
    { "unknown routine", "select KORVO.PKG_X.CALCULA(1) from dual", "KORVO.PKG_X.CALCULA" },
    { "unknown procedure in a block", "BEGIN KORVO.PKG_X.FAZ(1); END;", "KORVO.PKG_X.FAZ" },
    { "declare", "DECLARE x NUMBER; BEGIN NULL; END;", "DECLARE" },
    { "if in a block", "BEGIN IF 1 = 1 THEN NULL; END IF; END;", "IF" },
    { "assignment in a block", "BEGIN x := 1; END;", ":=" },
    { "select into in a block", "BEGIN SELECT 1 INTO x FROM dual; END;", "SELECT" },
    { "for update", "select a from t where k = 1 for update", "FOR UPDATE" },
    { "merge", "MERGE INTO t USING u ON (t.k = u.k) WHEN MATCHED THEN UPDATE SET a = 1", "MERGE" },
    { "two roles", "SET ROLE KORVO_USER, OTHER", "more than one role" },
    { "set role without a role", "set role;", "without a role name" },
    { "text after the role password", "SET ROLE KORVO_USER IDENTIFIED BY pw extra",
        "text after SET ROLE (extra)" },
    { "text after a routine call", "BEGIN KORVO.PKG_KORVO.SET_EMPRESA(1) garbage; END;",
        "'garbage' after a routine call" },
    { "text after a parameterless call", "BEGIN KORVO.SET_NLS_PARAMETERS garbage; END;",
        "'garbage' after a routine call" },
    { "statement after the block", "BEGIN KORVO.SET_NLS_PARAMETERS; END; DELETE T;",
        "text after END" },
    { "words after end", "BEGIN KORVO.SET_NLS_PARAMETERS; END a b;", "text after END" },
};

INSTANTIATE_TEST_SUITE_P(Table, AdapterRejectTest, ::testing::ValuesIn(kRejects),
    [](const ::testing::TestParamInfo<RejectCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// The order of the steps is the test: the same routine is first unknown and refused, then
// registered and rewritten. The registration is not undone, so the routine's name must not be one
// that another test expects to be unknown.
TEST(OracleAdapter, RegistryIsExtendable)
{
    EXPECT_FALSE(OracleAdapter::isRegistered(QStringLiteral("korvo.pkg_teste.nova")));
    EXPECT_THROW(OracleAdapter::adapt(QStringLiteral("select korvo.pkg_teste.nova() from dual")),
        DatabaseError);
    OracleAdapter::registerRoutine(QStringLiteral("korvo.pkg_teste.nova"), true);
    // Registered in lower case and called in upper case without parentheses: the match ignores
    // case, and the rewriting adds the brackets SQLite needs for a call.
    EXPECT_EQ(joined(OracleAdapter::adapt(QStringLiteral("select KORVO.PKG_TESTE.NOVA from dual"))),
        "select korvo_pkg_teste_nova() from dual");
    // The list gives the name in upper case, however it was registered.
    EXPECT_TRUE(
        OracleAdapter::registeredRoutines().contains(QStringLiteral("KORVO.PKG_TESTE.NOVA")));
}

// A table the server keeps per session is reached as the connection's copy,
// wherever a statement or a plain script names it; other names stay.
TEST(OracleAdapter, SessionTablesGoToTheConnectionsCopy)
{
    // Mixed case on purpose. The copy's name is the upper-case form with the dot turned into an
    // underscore, placed in temp, the schema SQLite keeps separately for each connection.
    platform::db::sqlite::registerSessionTable(QStringLiteral("korvo_teste.Lista_Sessao"));
    struct Case
    {
        const char* oracle;
        const char* adapted;
    };
    // The mapping works together with the other rewritings, as the added FROM in the first row
    // shows. It reaches into subqueries and column prefixes, but the last row leaves a literal,
    // the tail of the longer name x.KORVO_TESTE.LISTA_SESSAO and an unregistered table alone.
    const Case cases[] = {
        { "DELETE KORVO_TESTE.LISTA_SESSAO WHERE CHAVE = :Chave",
            "DELETE FROM temp.KORVO_TESTE_LISTA_SESSAO WHERE CHAVE = :Chave" },
        { "INSERT INTO korvo_teste.lista_sessao ( CHAVE , \nNUMERO ) VALUES ( :CHAVE , :DADOS )",
            "INSERT INTO temp.KORVO_TESTE_LISTA_SESSAO ( CHAVE , \nNUMERO ) VALUES ( :CHAVE , "
            ":DADOS )" },
        { "select 1 from x where not exists(select 1 from korvo_teste.lista_sessao c where "
          "c.chave = 1)",
            "select 1 from x where not exists(select 1 from temp.KORVO_TESTE_LISTA_SESSAO c where "
            "c.chave = 1)" },
        { "select KORVO_TESTE.LISTA_SESSAO.NUMERO from KORVO_TESTE.LISTA_SESSAO",
            "select temp.KORVO_TESTE_LISTA_SESSAO.NUMERO from temp.KORVO_TESTE_LISTA_SESSAO" },
        { "select 'KORVO_TESTE.LISTA_SESSAO', x.KORVO_TESTE.LISTA_SESSAO from KORVO_TESTE.OUTRA",
            "select 'KORVO_TESTE.LISTA_SESSAO', x.KORVO_TESTE.LISTA_SESSAO from "
            "KORVO_TESTE.OUTRA" },
    };
    for (const Case& c : cases) {
        // Adds the Oracle statement to a failure message, since the cases share one test and one
        // expectation.
        SCOPED_TRACE(c.oracle);
        EXPECT_EQ(joined(OracleAdapter::adapt(QString::fromUtf8(c.oracle))), c.adapted);
    }
    // A plain script is mapped the same way (DELETE keeps its own FROM).
    EXPECT_EQ(platform::db::sqlite::withSessionTableCopies(QStringLiteral(
                  "DELETE FROM korvo_teste.LISTA_SESSAO; -- KORVO_TESTE.LISTA_SESSAO\n"
                  "SELECT \"KORVO_TESTE\".LISTA_SESSAO, KORVO_TESTE.LISTA_SESSAO.X")),
        QStringLiteral("DELETE FROM temp.KORVO_TESTE_LISTA_SESSAO; -- KORVO_TESTE.LISTA_SESSAO\n"
                       "SELECT \"KORVO_TESTE\".LISTA_SESSAO, temp.KORVO_TESTE_LISTA_SESSAO.X"));
    // An empty result is the answer for a table that was not registered; it is not an error.
    EXPECT_EQ(
        platform::db::sqlite::sessionTableCopy(QStringLiteral("KORVO_TESTE.OUTRA")), QString());
    // The name needs a schema part; one without a dot is refused at registration.
    EXPECT_THROW(
        platform::db::sqlite::registerSessionTable(QStringLiteral("SEM_ESQUEMA")), DatabaseError);
}

// Dots become underscores and letters lower case, which gives a plain identifier SQLite can take
// as a function name.
TEST(OracleAdapter, FlatNameRule)
{
    EXPECT_EQ(OracleAdapter::flatName(
                  QStringLiteral("KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia")),
        QStringLiteral("korvo_fis_pkg_inconsistencia_contabil_grava_inconsistencia"));
}

// ---------------------------------------------------------------------------
// The engine's verbatim statements run on a real stand-in connection with the
// documented effect.

class AdapterConformance : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so tables filled and calls recorded
    // through this member are not carried on by it to the next test.
    StandIn db;
};

TEST_F(AdapterConformance, AfterConnectStatements)
{
    // Must come before SET ROLE runs. It is set on the class, not on db, hence the reset at the
    // end of the test.
    StandIn::setExpectedRolePassword(QStringLiteral("ROLEPW"));
    Query q(db.session(), QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SET ROLE KORVO_USER IDENTIFIED BY ROLEPW"));
    q.execSQL();
    q.setSql(QStringLiteral("BEGIN KORVO.SET_NLS_PARAMETERS; END;"));
    q.execSQL();
    q.setSql(QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;"));
    q.param(QStringLiteral("empresa")).setAsFloat(5);
    q.execSQL();
    // The role and the company appear with their arguments, the password does not. The company was
    // bound as a float and is still recorded as 5, without decimals.
    EXPECT_EQ(db.calls(),
        (QStringList { "SET_ROLE(KORVO_USER)", "SET_NLS_PARAMETERS", "SET_EMPRESA(5)" }));
    StandIn::setExpectedRolePassword(QString());
}

// The company set by the block has to outlive its statement: later statements on the same session
// read it back, both in a select list and in a WHERE clause.
TEST_F(AdapterConformance, SessionCompanyRoundTripAlsoInWhere)
{
    db.exec(
        "INSERT INTO KORVO_FIS.EMPRESA VALUES (5, 'ação ltda', x'89504E47'), (6, 'OUTRA', NULL)");
    Query q(db.session(), QStringLiteral("data_base"));
    q.setSql(QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;"));
    // The text says :empresa and the lookup says EMPRESA, so parameter names are matched without
    // regard to case.
    q.param(QStringLiteral("EMPRESA")).setAsFloat(5);
    q.execSQL();
    q.setSql(QStringLiteral("select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("EMPRESA")).asInteger(), 5);
    // The routine name ends the text with no brackets after it. Of companies 5 and 6 the condition
    // leaves company 5, which is the one row asserted below.
    q.sql() = QStringList { QStringLiteral("SELECT LOGOTIPO FROM KORVO_FIS.EMPRESA"),
        QStringLiteral(" WHERE CODIGO_EMPRESA = KORVO.PKG_KORVO.GET_EMPRESA") };
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // The logo must come back byte for byte, as a blob and not converted through text.
    EXPECT_EQ(q.fieldByName(QStringLiteral("LOGOTIPO")).asBlob(), QByteArray::fromHex("89504E47"));
    q.setSql(QStringLiteral(
        "select RAZAO_SOCIAL NOME from KORVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.param(QStringLiteral("empresa")).setAsFloat(5);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ação ltda"));
}

// Both values come from functions put in place of bare Oracle words, while the quoted aliases
// "USER" and "Data" stay and name the fields.
TEST_F(AdapterConformance, UserAndServerDate)
{
    Query q(db.session());
    q.setSql(QStringLiteral("select user \"USER\" from dual"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("USER")).asString(), QStringLiteral("KORVO_TESTE"));

    // The offset counts in days: the server's date is moved ten days back, so a SYSDATE that
    // ignored it would be off by 10 in the comparison below.
    platform::db::sqlite::setClockOffset(db.connection(), -10);
    q.setSql(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.open();
    const double shown
        = platform::runtime::dateTimeToSerial(q.fieldByName(QStringLiteral("Data")).asDateTime());
    const double expected = platform::runtime::nowSerial() - 10;
    // Serials count days, so 1.0 / 24 is one hour. That absorbs the time between the query and
    // nowSerial, yet a missed offset still fails.
    EXPECT_NEAR(shown, expected, 1.0 / 24);
    platform::db::sqlite::setClockOffset(db.connection(), 0);
}

// Stores a number, a date and a text under the same key, one typed column per row, then deletes
// them together.
TEST_F(AdapterConformance, ClauseInInsertAndDelete)
{
    Query q(db.session());
    // Paired by index with values below. The uneven spaces are part of the test, as the statement
    // arrives in separate lines with the column list broken between them.
    const char* second[] = { "NUMERO ) ", "DATA )", "CARACTER ) " };
    const Value values[] = { Value(2.5), Value::fromDate(QDate(2026, 2, 3)), Value("5") };
    for (int i = 0; i < 3; ++i) {
        q.sql() = QStringList { QStringLiteral("INSERT INTO KORVO.CLAUSULA_IN ( CHAVE , "),
            QString::fromLatin1(second[i]), QStringLiteral("VALUES ( :CHAVE , :DADOS )") };
        q.param(QStringLiteral("CHAVE")).setAsInteger(1);
        q.param(QStringLiteral("DADOS")).setValue(values[i]);
        q.execSQL();
    }
    // The other two inserts leave NUMERO null, so this condition picks out the first row.
    q.setSql(QStringLiteral(
        "SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO IS NOT NULL"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(0).value(), Value(2.5));
    q.setSql(QStringLiteral("SELECT DATA FROM KORVO.CLAUSULA_IN WHERE DATA IS NOT NULL"));
    q.open();
    EXPECT_EQ(q.field(0).asDateTime(), QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
    // Reads what SQLite really stores: a date is a day count from 1899-12-30. 2026-01-01 is 46023,
    // and 33 days later 2026-02-03 is 46056.
    EXPECT_EQ(db.scalar("SELECT DATA FROM KORVO.CLAUSULA_IN WHERE DATA IS NOT NULL"),
        QStringLiteral("46056"));

    q.setSql(QStringLiteral("DELETE KORVO.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.param(QStringLiteral("Chave")).setAsInteger(1);
    q.execSQL();
    // The three rows share key 1, so the count proves that the DELETE with its added FROM kept its
    // condition and reached them.
    EXPECT_EQ(q.rowsAffected(), 3);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM KORVO.CLAUSULA_IN"), QStringLiteral("0"));
}

// SQLite's LIKE ignores the case of ASCII letters by default and Oracle's does not. The row
// '*bde*X' tells them apart: it must be neither listed nor deleted. The asterisks are ordinary
// characters to LIKE; the % is the wildcard.
TEST_F(AdapterConformance, SessionParametersReadAndDeletedCaseSensitively)
{
    db.exec("INSERT INTO KORVO.KORVO_SESSION VALUES ('*BDE*LANGUAGE', '2', 2), ('*BDE*DEFAULT "
            "COMPANY', '5', 1),"
            " ('*bde*X', 'x', 3), ('OTHER', 'o', 4)");
    Query q(db.session(), QStringLiteral("data_base"));
    q.setSql(QStringLiteral(
        "select * from korvo.korvo_session where name like '*BDE*%' order by n_value"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.fieldByName(QStringLiteral("name")).asString();
    // The rows were inserted as 2 and then 1, so this order comes from n_value.
    EXPECT_EQ(names, (QStringList { "*BDE*DEFAULT COMPANY", "*BDE*LANGUAGE" }));
    q.setSql(QStringLiteral("delete korvo.korvo_session where name like '*BDE*%'"));
    q.execSQL();
    EXPECT_EQ(db.scalar("SELECT group_concat(NAME, ',') FROM (SELECT NAME FROM KORVO.KORVO_SESSION "
                        "ORDER BY N_VALUE)"),
        QStringLiteral("*bde*X,OTHER"));
}

// The parameter's name is the digit itself, and the text "7" has to match a code inserted as a
// number. The same Query is opened again after a new value, without setting its text again.
TEST_F(AdapterConformance, LookupWithNumberedParameterAndFilter)
{
    db.exec("INSERT INTO KORVO_FIS.TIPO_IMPOSTO VALUES (7, 'FUNRURAL', 'S'), (8, 'IRRF', 'N')");
    Query q(db.session(), QStringLiteral("data_base"));
    q.sql() = QStringList {
        QStringLiteral(
            "SELECT DESCRICAO FROM KORVO_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = :1"),
        QStringLiteral("AND (RETENCAO_FONTE = 'S')")
    };
    q.param(QStringLiteral("1")).setAsString(QStringLiteral("7"));
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("FUNRURAL"));
    q.param(QStringLiteral("1")).setAsString(QStringLiteral("8"));
    q.open();
    // Code 8 exists, but its RETENCAO_FONTE is 'N', so the added filter line removes it.
    EXPECT_TRUE(q.isEmpty());
    // A quote in the key is bound, not spliced.
    q.param(QStringLiteral("1")).setAsString(QStringLiteral("7' OR '1'='1"));
    // Taken as one value, the text equals no code and finds nothing. Pasted into the statement, it
    // would have brought back code 7.
    q.open();
    EXPECT_TRUE(q.isEmpty());
}

// A known Oracle error gets its Portuguese text from the server's function, and a text it does not
// recognise gives null rather than an error.
TEST_F(AdapterConformance, ErrorMessageTextFromTheServer)
{
    Query q(db.session());
    q.setSql(QStringLiteral("select korvo.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    q.param(QStringLiteral("1"))
        .setAsString(QStringLiteral("ORA-00001: unique constraint violated"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("mensagem")).asString(),
        QStringLiteral("Registro já cadastrado."));
    q.param(QStringLiteral("1")).setAsString(QStringLiteral("something else"));
    q.open();
    EXPECT_TRUE(q.fieldByName(QStringLiteral("MENSAGEM")).isNull());
}

// The first block writes the two pending rows to the table, and after the second both the table
// and temp.PENDENTE are empty.
TEST_F(AdapterConformance, InconsistencyBlocksFillAndEmptyTheTable)
{
    db.exec("INSERT INTO temp.PENDENTE VALUES (1, 46000, 10, 'NF', '123', 'Conta inexistente'),"
            " (1, 46001, 11, 'NF', '124', 'Centro de custo')");
    Query q(db.session());
    // The pieces are joined with nothing between them. The leading blanks keep BEGIN apart from
    // the routine's name, while END follows the semicolon directly.
    q.setSql(QStringLiteral("BEGIN")
        + QStringLiteral("  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
        + QStringLiteral("END;"));
    q.execSQL();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO"),
        QStringLiteral("2"));
    // Taken just before the second block, so the difference counts what that block sends. BEGIN
    // and END add nothing to it.
    const quint64 before = db.connection().statementCount();
    q.setSql(QStringLiteral("BEGIN")
        + QStringLiteral("  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
        + QStringLiteral("  DELETE KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO;")
        + QStringLiteral("END;"));
    q.execSQL();
    EXPECT_EQ(db.connection().statementCount() - before, 2u); // the call and the delete
    EXPECT_EQ(db.scalar("SELECT count(*) FROM KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO"),
        QStringLiteral("0"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM temp.PENDENTE"), QStringLiteral("0"));
    EXPECT_EQ(db.calls().mid(db.calls().size() - 2), (QStringList { "GRAVA", "ZERA" }));
}

// SQLite by itself takes the first row of such a subquery; Oracle refuses a second one. The marker
// brings in ora_single to restore that, shown with one row (company 1), none (9) and two (2).
TEST_F(AdapterConformance, SingleRowSubqueryFailsOnASecondRow)
{
    db.exec("INSERT INTO KORVO_FIS.EMPRESA VALUES (1, 'A', NULL), (2, 'B', NULL), (2, 'B2', NULL)");
    Query q(db.session());
    q.setSql(QStringLiteral("select (SELECT /*SINGLE*/ RAZAO_SOCIAL FROM KORVO_FIS.EMPRESA E WHERE "
                            "E.CODIGO_EMPRESA = :C) R from dual"));
    q.param(QStringLiteral("C")).setAsInteger(1);
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("A"));
    q.param(QStringLiteral("C")).setAsInteger(9);
    q.open();
    // No row is not an error: the subquery gives null, as it does on Oracle.
    EXPECT_TRUE(q.field(0).isNull());
    q.param(QStringLiteral("C")).setAsInteger(2);
    try {
        // The failure must come from open itself, before the caller reads a field.
        q.open();
        FAIL() << "two rows accepted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-01427")))
            << e.message().toStdString();
    }
}

} // namespace
