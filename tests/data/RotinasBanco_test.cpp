// The database routines against the real stand-in ERP database.

#include "data/RotinasBanco.h"
#include "data/U_Datamodule_Library.h"
#include "platform/db/database_error.h"
#include "platform/runtime/conversion_error.h"
#include "platform/runtime/exception.h"
#include "tests/support/StandInDatabase.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using platform::runtime::Value;
using platform::runtime::ValueKind;

namespace {

// Gives each test a fresh database and a module attached to it. The routines under test are free
// functions without a connection argument, so the module must exist and be attached before they
// are called.
class RotinasBancoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = std::make_unique<TDataModule_Library>();
        module->Database1.attach(db.handle());
    }
    // Releases the module while the database it is attached to still exists.
    void TearDown() override { module.reset(); }

    korvo::testing::StandInDatabase db;
    std::unique_ptr<TDataModule_Library> module;
};

TEST_F(RotinasBancoTest, NomeEmpresaOfZeroOrLessRunsNoStatement)
{
    for (double code : { 0.0, -3.0 }) {
        // Read again for each code, so 0 and -3 are each shown to be answered without touching the
        // database.
        const quint64 before = db.connection().statementCount();
        EXPECT_EQ(NomeEmpresa(code), QStringLiteral("<Todas>"));
        EXPECT_EQ(db.connection().statementCount(), before) << code;
    }
}

TEST_F(RotinasBancoTest, NomeEmpresaUpperCasesOnlyAtoZ)
{
    // The accented letters stay in lower case while the plain ones around them are raised, so a
    // Unicode-aware upper-casing would break this result. The unknown code 999 gives an empty
    // name, not an error.
    EXPECT_EQ(NomeEmpresa(2), QStringLiteral("AçãO LTDA"));
    EXPECT_EQ(NomeEmpresa(1), QStringLiteral("FRIGORIFICO KORVO S/A"));
    EXPECT_EQ(NomeEmpresa(999), QString());
}

TEST_F(RotinasBancoTest, SessionCompanyUserAndServerClock)
{
    // Sets the company by SQL on the same connection, so EmpresaSessao is tested without relying
    // on SetEmpresa.
    db.exec(QStringLiteral("select korvo_pkg_korvo_set_empresa(2)"));
    EXPECT_EQ(EmpresaSessao(), Value::fromInt32(2));
    EXPECT_FALSE(UsuarioBanco().isEmpty());
    const QDateTime server = DataServidor();
    // Allows a few seconds either way, since the two clock readings are not taken at the same
    // instant.
    EXPECT_LT(qAbs(server.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(RotinasBancoTest, InsereClausulaInPutsEachKindInItsColumn)
{
    // Key 1 receives four rows, one for each value, and key 2 a single row that must survive when
    // key 1 is cleared at the end.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, Value(5));
    InsereClausulaIn(1, Value(QStringLiteral("5")));
    InsereClausulaIn(1, Value(2.5));
    InsereClausulaIn(1, Value::fromDate(QDate(2024, 2, 1)));
    InsereClausulaIn(2, Value::fromInt16(7));

    // The integer 5 comes back as 5.0, so NUMERO holds it as a real number. The text "5" is absent
    // here because its kind, not its content, picks the column.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "select group_concat(NUMERO, '|') from (select NUMERO from KORVO.CLAUSULA_IN "
                  "where CHAVE = 1 and NUMERO is not null order by NUMERO)")),
        QStringLiteral("2.5|5.0"));
    EXPECT_EQ(
        db.scalar(QStringLiteral(
            "select CARACTER from KORVO.CLAUSULA_IN where CHAVE = 1 and CARACTER is not null")),
        QStringLiteral("5"));
    // 2024-02-01 is day 45323 since 1899-12-30: stored as a date, not as text.
    EXPECT_EQ(
        db.scalar(QStringLiteral(
            "select DATA = 45323 from KORVO.CLAUSULA_IN where CHAVE = 1 and DATA is not null")),
        QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KORVO.CLAUSULA_IN where CHAVE = 1")),
        QStringLiteral("4"));

    LimpaClausulaIn(1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KORVO.CLAUSULA_IN where CHAVE = 1")),
        QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KORVO.CLAUSULA_IN where CHAVE = 2")),
        QStringLiteral("1"));
}

TEST_F(RotinasBancoTest, InsereClausulaInRefusesOtherKindsBeforeRunning)
{
    // A 64-bit integer is refused although the 16-bit one and the plain int in the test above are
    // accepted. A caller holding such a value has to convert it first.
    const Value refused[] = { Value(true), Value::null(), Value(), Value::fromInt64(5) };
    for (const Value& value : refused) {
        const quint64 before = db.connection().statementCount();
        try {
            InsereClausulaIn(1, value);
            ADD_FAILURE() << "accepted " << platform::runtime::kindName(value.kind());
        } catch (const platform::runtime::Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Tipo de dado inválido!"));
        }
        // An unchanged count shows that the kind is checked before a statement is run, so a
        // refusal leaves no partial work.
        EXPECT_EQ(db.connection().statementCount(), before);
    }
    EXPECT_EQ(
        db.scalar(QStringLiteral("select count(*) from KORVO.CLAUSULA_IN")), QStringLiteral("0"));
}

TEST_F(RotinasBancoTest, LeParametrosSessaoReadsAndDeletesOnlyTheBdeRows)
{
    db.load(QStringLiteral("session"));
    // Each row becomes NAME=VALUE and a line feed, with the *BDE* marker removed from the name.
    // The marker is case-sensitive: *bde*X is neither returned nor deleted.
    EXPECT_EQ(LeParametrosSessao(), QStringLiteral("DEFAULT COMPANY=5\nLANGUAGE=2\n"));
    EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(NAME, '|') from (select NAME from "
                                       "KORVO.KORVO_SESSION order by N_VALUE)")),
        QStringLiteral("*bde*X|OTHER"));
    // The first call deleted what it read, so a second call finds nothing. A caller that needs the
    // parameters again must keep the text.
    EXPECT_EQ(LeParametrosSessao(), QString());
}

TEST_F(RotinasBancoTest, LeParametrosSessaoKeepsDuplicatesInOrderAndNullValues)
{
    // The rows go in against their N_VALUE order: the value 2 has N_VALUE 1 and comes out first.
    // In *BDE*EMPTY*BDE* both markers disappear, not just the leading one, and the NULL value
    // leaves nothing after the equals sign.
    db.exec(QStringLiteral(
        "insert into KORVO.KORVO_SESSION (NAME, C_VALUE, N_VALUE) values "
        "('*BDE*LANGUAGE', '3', 2), ('*BDE*LANGUAGE', '2', 1), ('*BDE*EMPTY*BDE*', NULL, 3)"));
    EXPECT_EQ(LeParametrosSessao(), QStringLiteral("LANGUAGE=2\nLANGUAGE=3\nEMPTY=\n"));
}

TEST_F(RotinasBancoTest, BuscaDescricaoFindsByBoundKey)
{
    const QString table = QStringLiteral("korvo_mat.fornecedor");
    // The arguments are table, wanted column, key column, extra condition and key value. An empty
    // condition adds no restriction.
    EXPECT_EQ(BuscaDescricao(table, QStringLiteral("razao_social"),
                  QStringLiteral("codigo_fornecedor"), QString(), Value(101.0)),
        Value(QStringLiteral("JOSÉ DA SILVA")));
    EXPECT_TRUE(BuscaDescricao(table, QStringLiteral("razao_social"),
        QStringLiteral("codigo_fornecedor"), QString(), Value(9999))
                    .isNull());
    EXPECT_TRUE(BuscaDescricao(table, QStringLiteral("id_entidade"),
        QStringLiteral("codigo_fornecedor"), QString(), Value(105))
                    .isNull());
    // Key 101 was found above, so here it is the extra condition that excludes the row. The caller
    // gets the same null as for the unknown key 9999.
    EXPECT_TRUE(BuscaDescricao(table, QStringLiteral("razao_social"),
        QStringLiteral("codigo_fornecedor"), QStringLiteral("id_entidade > 1"), Value(101))
                    .isNull());
    EXPECT_EQ(BuscaDescricao(table, QStringLiteral("razao_social"), QStringLiteral("razao_social"),
                  QString(), Value(QStringLiteral("JOSÉ DA SILVA"))),
        Value(QStringLiteral("JOSÉ DA SILVA")));
    // A quote in the key is a value, never a piece of the statement.
    EXPECT_TRUE(BuscaDescricao(table, QStringLiteral("razao_social"),
        QStringLiteral("razao_social"), QString(), Value(QStringLiteral("x' or '1'='1")))
                    .isNull());
}

TEST_F(RotinasBancoTest, LogotipoEmpresaDecodesOrAnswersNull)
{
    // LogotipoEmpresa takes no company and follows the session, so each step sets the session
    // company first.
    db.exec(QStringLiteral("select korvo_pkg_korvo_set_empresa(1)"));
    const QImage logo = LogotipoEmpresa();
    EXPECT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(4, 2));

    db.exec(QStringLiteral("select korvo_pkg_korvo_set_empresa(2)"));
    EXPECT_TRUE(LogotipoEmpresa().isNull());

    // Four bytes that are not an image: stored data that cannot be decoded gives the same null
    // image as company 2 gave before the update.
    db.exec(QStringLiteral(
        "update KORVO_FIS.EMPRESA set LOGOTIPO = X'00010203' where CODIGO_EMPRESA = 2"));
    EXPECT_TRUE(LogotipoEmpresa().isNull());

    db.exec(QStringLiteral("select korvo_pkg_korvo_set_empresa(42)"));
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

TEST(IIFTest, ConvertsTheCondition)
{
    // The number 0 selects the last argument and the text "True" the middle one. Text that is no
    // truth value raises an error instead of counting as false.
    EXPECT_EQ(IIF(Value(0), Value(1), Value(2)), Value(2));
    EXPECT_EQ(IIF(Value(QStringLiteral("True")), Value(1), Value(2)), Value(1));
    EXPECT_THROW(
        IIF(Value(QStringLiteral("abc")), Value(1), Value(2)), platform::runtime::ConversionError);
}

} // namespace
