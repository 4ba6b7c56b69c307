// The stand-in's files, schema rules and fixture loading.

#include "erp/stand_in_database.h"
#include "platform/runtime/exception.h"
#include "tests/support/StandInDatabase.h"

#include "platform/db/database_error.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "tests/support/ForeignDatabase.h"

#include <gtest/gtest.h>

namespace {

// Checks the SQLite files that stand in for the ERP's server database: their schema, how they are
// created, replaced or refused, how they are opened, and how scripts and fixtures load. Each test
// builds its own database, through the StandInDatabase helper or by calling erp::create on a path,
// and then inspects the result with SQL. column() is the shared reader and returns text, so even
// counts are compared as strings, while messageOfCreate() turns a refusal into a string. Where a
// test checks both refusal and replacement, the refusal comes first, because a successful replace
// renews the files.
QStringList column(sqlite3* db, const QString& sql, int index = 0)
{
    QStringList values;
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    // The length -1 makes SQLite read up to the terminating NUL, and only the first statement in
    // the text is compiled. When this fails, statement stays null, so there is nothing to finalize
    // before the throw.
    if (sqlite3_prepare_v2(db, text.constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // SQLite converts numbers to text here, so a count arrives as "0" or "2". A NULL comes back as
    // a null pointer, which fromUtf8 turns into an empty string, so callers cannot tell NULL from
    // ''. The text must be copied before the next step, which invalidates the pointer.
    while (sqlite3_step(statement) == SQLITE_ROW)
        values << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, index)));
    sqlite3_finalize(statement);
    return values;
}

// The tables and columns the system's statements read, by schema.
const char* const kRequired[] = {
    "KORVO.KORVO_SESSION(NAME,C_VALUE,N_VALUE)",
    "KORVO.CLAUSULA_IN(CHAVE,NUMERO,DATA,CARACTER)",
    "KORVO.USUARIO_EMPRESA(USUARIO,CODIGO_EMPRESA)",
    "KORVO.PERMISSAO_ACAO(USUARIO,FORMULARIO,ACAO)",
    "KORVO.ERRO_MENSAGEM(CODIGO_ERRO,MENSAGEM,USA_TEXTO_ORIGINAL)",
    "KORVO_FIS.EMPRESA(CODIGO_EMPRESA,RAZAO_SOCIAL,LOGOTIPO)",
    "KORVO_FIS.TIPO_IMPOSTO(CODIGO_TIPO_IMPOSTO,DESCRICAO,RETENCAO_FONTE)",
    "KORVO_FIS.TIPO_RETENCAO_IRRF(ID_TIPO_RETENCAO_IRRF,CODIGO_RETENCAO)",
    "KORVO_FIS.REINF_PROCESSO(ID_REINF_PROCESSO,NUMERO_PROCESSO,CODIGO_TIPO_PROCESSO,INICIO_"
    "VALIDADE,FIM_VALIDADE)",
    "KORVO_FIS.V_REINF_TIPO_PROCESSO(CODIGO,DESCRICAO)",
    "KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO(CODIGO_EMPRESA,DATA,CHAVE,ESPECIE,DOCUMENTO,DESCRICAO_"
    "ERRO)",
    "KORVO_MAT.NOTA_ENTRADA(SEQUENCIAL_NOTA_ENTRADA,NOTA_ENTRADA,DATA_EMISSAO,DATA_ENTRADA,CODIGO_"
    "EMPRESA,"
    "CODIGO_FORNECEDOR,TOTAL_PRODUTOS,ORIGEM,SITUACAO,SEQUENCIAL_CATEGORIA_ENTRADA,ID_NOTA_FISCAL,"
    "ID_PROPRIEDADE_RURAL)",
    "KORVO_MAT.CATEGORIA_NOTA_ENTRADA(SEQUENCIAL_CATEGORIA_ENTRADA,PREVIDENCIA_CONTRIBUICAO)",
    "KORVO_MAT.FORNECEDOR(CODIGO_FORNECEDOR,RAZAO_SOCIAL,CGC,ID_ENTIDADE)",
    "KORVO_MAT.TRIBUTACAO_ENTRADA(ID_TRIBUTACAO,SEQUENCIAL_NOTA_ENTRADA,CODIGO_TIPO_IMPOSTO,CODIGO_"
    "TIPO_TRIBUTACAO,"
    "ALIQUOTA,IMPOSTO_CREDITADO,BASE_CALCULO,ID_TIPO_RETENCAO_IRRF)",
    "KORVO_MAT.NOTA_SAIDA(ID_NOTA_SAIDA,ID_CATEGORIA_PEDIDO,SITUACAO,VALOR_TOTAL)",
    "KORVO_MAT.NOTA_SAIDA_DOCUMENTOS(ID_NOTA_SAIDA,ID_NOTA_FISCAL_REFERENCIADA)",
    "KORVO_MAT.ENTRADA_NOTA_DEVOLUCAO(SEQUENCIAL_NOTA_ENTRADA,ID_NOTA_DEVOLUCAO)",
    "KORVO_MAT.NOTA_DEVOLUCAO(ID_NOTA_DEVOLUCAO,ID_NOTA_SAIDA)",
    "KORVO_MAT.VENCIMENTOS_NOTA(SEQUENCIAL_NOTA_ENTRADA,ID_TITULO_PAGAR)",
    "KORVO_FIN.TITULO_PAGAR(ID_TITULO_PAGAR,DATA_VENCIMENTO)",
    "KORVO_VEN.ENTIDADE(ID_ENTIDADE,TIPO_ENTIDADE)",
    "KORVO_VEN.V_ENTIDADE(ID_ENTIDADE,TIPO_ENTIDADE)",
    "KORVO_VEN.CATEGORIA_PEDIDO(ID_CATEGORIA_PEDIDO,OPERACAO)",
    "KORVO_PEC.PECUARISTA(ID_PECUARISTA,ID_ENTIDADE,INCIDENCIA_FUNRURAL,PREVIDENCIA_CONTRIBUICAO)",
    "KORVO_PEC.PARAMETROS(CODIGO_EMPRESA,TIPO_IMPOSTO_FUNRURAL,TIPO_IMPOSTO_GILRAT,TIPO_IMPOSTO_"
    "SENAR,"
    "TIPO_IMPOSTO_CONTRIBUICAO_PREV,FUNRURAL_PESSOA_FISICA,FUNRURAL_PESSOA_JURIDICA,FUNRURAL_PF_"
    "GILRAL,"
    "FUNRURAL_PJ_GILRAL,FUNRURAL_PF_CONTRIBUICAO,FUNRURAL_PJ_CONTRIBUICAO,FUNRURAL_PF_SENAR,"
    "FUNRURAL_PJ_SENAR)",
    "KORVO_PEC.ACERTO(ID_ACERTO,CANCELADO,ALIQUOTA_FUNRURAL,VALOR_FUNRURAL,ID_PROPRIEDADE_RURAL)",
    "KORVO_PEC.ACERTO_NOTA_FISCAL(ID_ACERTO,SEQUENCIAL_NOTA_ENTRADA,TIPO_NOTA)",
    "KORVO_PEC.ACERTO_DEVOLUCAO(ID_ACERTO,VALOR_TOTAL)",
    "KORVO_PEC.ITEM_ESPECIE_NOTA(SEQUENCIAL_NOTA_ENTRADA)",
    "KORVO_PEC.ACERTO_LOTE(ID_ACERTO,ID_LOTE_ABATE)",
    "KORVO_PEC.LOTE_ABATE(ID_LOTE_ABATE,ID_ORDEM_COMPRA)",
    "KORVO_PEC.ORDEM_COMPRA_GADO(ID_ORDEM_COMPRA,PESO_MORTO)",
    "KORVO_PEC.LOTE_ABATE_PRECO(ID_LOTE_ABATE,PESO,VALOR_UNITARIO,TIPO_PESO)",
    "KORVO_PEC.PROPRIEDADE_RURAL(ID_PROPRIEDADE_RURAL)",
    "KORVO_PEC.PECUARISTA_PROCESSO_JUDICIAL(ID_PECUARISTA,ID_REINF_PROCESSO)",
    "KORVO_PEC.V_INDICADOR_AQUISICAO_PEC(CODIGO,DESCRICAO)",
};

TEST(StandInDatabaseTest, EveryTableAndColumnTheStatementsRead)
{
    korvo::testing::StandInDatabase db(QStringList {});
    // Splits an entry into schema, table and column list:
    // KORVO.CLAUSULA_IN(CHAVE,NUMERO,DATA,CARACTER) yields KORVO, CLAUSULA_IN and the four names
    // joined by commas. \w admits no spaces, so an entry with a blank after a comma does not match
    // and the ASSERT below ends the test.
    static const QRegularExpression shape(QStringLiteral("^(\\w+)\\.(\\w+)\\(([\\w,]+)\\)$"));
    for (const char* required : kRequired) {
        const auto match = shape.match(QLatin1String(required));
        ASSERT_TRUE(match.hasMatch()) << required;
        const QStringList columns = column(db.raw(),
            QStringLiteral("SELECT name FROM pragma_table_info('%1', '%2')")
                .arg(match.captured(2), match.captured(1)),
            0);
        // The check goes one way: the schema may have columns that the list does not name, but
        // each listed one must exist with exactly this spelling and case.
        for (const QString& name : match.captured(3).split(QLatin1Char(',')))
            EXPECT_TRUE(columns.contains(name)) << required << ": " << name.toStdString();
    }
}

// Measures REAL (NUMBER would give integer division), keys and codes INTEGER,
// dates DATE, texts VARCHAR2, names in upper case.
TEST(StandInDatabaseTest, SchemaKeepsTheTypeAndNameRules)
{
    korvo::testing::StandInDatabase db(QStringList {});
    // The anchors make the whole declared type match: VARCHAR2(60) passes, while VARCHAR2 without
    // a length or NUMBER(10) fails.
    static const QRegularExpression allowed(
        QStringLiteral("^(REAL|INTEGER|DATE|BLOB|VARCHAR2\\(\\d+\\))$"));
    // Counts columns over all schemas, so that an empty schema list or catalogue cannot let the
    // test pass without checking anything.
    int checked = 0;
    for (const QString& schema : erp::schemaNames()) {
        // The filter on type leaves views out, so these rules bind tables only. The schema name is
        // quoted as an identifier because it qualifies sqlite_master.
        const QStringList tables = column(db.raw(),
            QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table'")
                .arg(schema));
        for (const QString& table : tables) {
            EXPECT_EQ(table, table.toUpper()) << schema.toStdString();
            const QString info = QStringLiteral("SELECT %3 FROM pragma_table_info('%1', '%2')");
            const QStringList names
                = column(db.raw(), info.arg(table, schema, QStringLiteral("name")));
            const QStringList types
                = column(db.raw(), info.arg(table, schema, QStringLiteral("type")));
            for (int i = 0; i < names.size(); ++i, ++checked) {
                const std::string where
                    = (schema + QLatin1Char('.') + table + QLatin1Char('.') + names[i])
                          .toStdString();
                EXPECT_EQ(names[i], names[i].toUpper()) << where;
                EXPECT_TRUE(allowed.match(types[i]).hasMatch())
                    << where << " " << types[i].toStdString();
                // The rules go by name prefix: DATA and DATA_EMISSAO must be DATE, but a date
                // column named otherwise, such as INICIO_VALIDADE, only has to pass the general
                // type list above.
                if (names[i].startsWith(QLatin1String("DATA"))) {
                    EXPECT_EQ(types[i], QStringLiteral("DATE")) << where;
                }
                // SQLite stores 5.0 as the integer 5 in a NUMBER column, and 5 / 2 then gives 2;
                // in a REAL column it stays 5.0 and gives 2.5.
                if (names[i].startsWith(QLatin1String("VALOR"))
                    || names[i].startsWith(QLatin1String("ALIQUOTA"))) {
                    EXPECT_EQ(types[i], QStringLiteral("REAL")) << where;
                }
                if (names[i].startsWith(QLatin1String("ID_"))
                    || names[i].startsWith(QLatin1String("SEQUENCIAL_"))) {
                    EXPECT_EQ(types[i], QStringLiteral("INTEGER")) << where;
                }
            }
        }
    }
    EXPECT_GT(checked, 100); // the loop did see the schema
}

TEST(StandInDatabaseTest, CreateReplacesAnEarlierDatabase)
{
    korvo::testing::StandInDatabase db;
    EXPECT_NE(
        db.scalar(QStringLiteral("select count(*) from korvo_fis.empresa")), QStringLiteral("0"));
    const QString path = db.path() + QStringLiteral(".other");
    erp::create(path);
    {
        // The inner block ends this connection before create replaces the files it had open.
        auto first = platform::db::openSqlite(path);
        erp::loadFixture(first->sqliteHandle(), QStringLiteral("reference"));
    }
    erp::create(path, true);
    auto again = platform::db::openSqlite(path);
    // No rows may survive the replacement. DUAL is checked next because it must hold its single
    // row X straight after create, with no fixture loaded.
    EXPECT_EQ(column(again->sqliteHandle(),
                  QStringLiteral("select count(*) from korvo_fis.tipo_imposto")),
        QStringList { QStringLiteral("0") });
    EXPECT_EQ(column(again->sqliteHandle(), QStringLiteral("select dummy from main.dual")),
        QStringList { QStringLiteral("X") });
}

using korvo::testing::writeForeignDatabase;

// Runs erp::create and returns the message of its refusal, or an empty string when it succeeded.
// Each call really acts on the files, so a successful one with replace set renews them. Exceptions
// of other types pass through and fail the calling test.
QString messageOfCreate(const QString& path, bool replace)
{
    try {
        erp::create(path, replace);
    } catch (const platform::runtime::Exception& e) {
        return e.message();
    }
    return QString();
}

// Creating over files that are not a stand-in's never deletes them, even
// when asked to replace; a stand-in is replaced only when asked to.
TEST(StandInDatabaseTest, CreateRefusesWhatIsNotAStandInAndAsksBeforeReplacingOne)
{
    QTemporaryDir dir;
    const QString foreign = dir.filePath(QStringLiteral("app.sqlite"));
    writeForeignDatabase(foreign);
    for (const bool replace : { false, true }) {
        const QString message = messageOfCreate(foreign, replace);
        EXPECT_TRUE(message.contains(foreign + QStringLiteral(" is not a stand-in database")))
            << qPrintable(message);
    }
    // The foreign row must still be readable after both attempts, and the next check shows that
    // the refusal came before a KORVO schema file was created next to it.
    EXPECT_EQ(column(korvo::testing::StandInDatabase::rawOpen(foreign).get(),
                  QStringLiteral("select text from notes")),
        QStringList { QStringLiteral("mine") });
    EXPECT_FALSE(QFile::exists(foreign + QStringLiteral(".KORVO")));

    // A stand-in whose schema file was swapped for another application's.
    const QString path = dir.filePath(QStringLiteral("erp.db"));
    erp::create(path);
    const QString swapped = erp::schemaFilePath(path, QStringLiteral("KORVO_VEN"));
    ASSERT_TRUE(QFile::remove(swapped));
    writeForeignDatabase(swapped);
    // The main file is still genuine here, so the refusal depends on the schema files being
    // examined too, and the message has to name the one at fault. The second call, in the streamed
    // text, runs only if the expectation fails.
    EXPECT_TRUE(messageOfCreate(path, true).contains(swapped))
        << qPrintable(messageOfCreate(path, true));
    EXPECT_EQ(column(korvo::testing::StandInDatabase::rawOpen(swapped).get(),
                  QStringLiteral("select text from notes")),
        QStringList { QStringLiteral("mine") });

    // A whole stand-in: refused without the word, replaced with it.
    const QString standIn = dir.filePath(QStringLiteral("again.db"));
    erp::create(standIn);
    const QString message = messageOfCreate(standIn, false);
    EXPECT_TRUE(message.contains(QStringLiteral("use --force"))) << qPrintable(message);
    EXPECT_TRUE(messageOfCreate(standIn, true).isEmpty());
}

// A stand-in made before the files carried the stand-in mark (its main file
// holds DUAL alone) is still recognised as one, so --force can renew it.
TEST(StandInDatabaseTest, AnOlderUnmarkedStandInIsReplacedWhenAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.db"));
    erp::create(path);
    // Lists the main file followed by one file per schema, since the mark has to be cleared in all
    // of them.
    for (const QString& file : QStringList { path } + [&] {
             QStringList files;
             for (const QString& schema : erp::schemaNames())
                 files << erp::schemaFilePath(path, schema);
             return files;
         }()) {
        auto db = korvo::testing::StandInDatabase::rawOpen(file);
        ASSERT_EQ(sqlite3_exec(db.get(), "PRAGMA application_id = 0", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    // Opening is stricter than creating: a file without the mark is refused by openSqlite, yet
    // create still recognises it. After the forced replacement the same path opens again, which
    // shows that the mark was renewed.
    EXPECT_THROW(platform::db::openSqlite(path), platform::db::DatabaseError);
    EXPECT_TRUE(messageOfCreate(path, false).contains(QStringLiteral("use --force")));
    EXPECT_TRUE(messageOfCreate(path, true).isEmpty());
    EXPECT_NO_THROW(platform::db::openSqlite(path));
}

// Each schema file is opened with a memory map larger than the file and a
// page cache that grows with it: the report's index look-ups in a table of a
// million notes must not turn into one read call per page.
TEST(StandInDatabaseTest, CacheAndMapFollowEachSchemaFile)
{
    korvo::testing::StandInDatabase db;
    const QString path = db.path() + QStringLiteral(".sized");
    erp::create(path);
    {
        // The filling connection is closed at the end of this block, so the one measured below
        // opens the files at their full size.
        auto writer = platform::db::openSqlite(path);
        sqlite3* h = writer->sqliteHandle();
        // About 24 MB in KORVO_MAT, next to small files.
        sqlite3_exec(h,
            "CREATE TABLE KORVO_MAT.LASTRO (X BLOB); WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL "
            "SELECT I + 1 FROM N WHERE I < 6000) INSERT INTO KORVO_MAT.LASTRO SELECT "
            "zeroblob(4000) FROM N",
            nullptr, nullptr, nullptr);
    }
    auto connection = platform::db::openSqlite(path);
    sqlite3* h = connection->sqliteHandle();
    const auto pragma = [&](const char* schema, const char* name) {
        return column(
            h, QStringLiteral("PRAGMA %1.%2").arg(QLatin1String(schema), QLatin1String(name)))
            .value(0)
            .toLongLong();
    };
    const qint64 big = QFileInfo(path + QStringLiteral(".KORVO_MAT")).size();
    // 6000 rows of 4000 bytes make 24,000,000 bytes before any overhead, so this also proves that
    // the insert above took effect.
    ASSERT_GT(big, 24'000'000);
    EXPECT_GT(pragma("KORVO_MAT", "mmap_size"), big);
    // Asks for a cache of at least about a quarter of the file. For 24,576,000 bytes the bound is
    // -6000 + 1 = -5999, and a larger cache is a more negative number, hence LE; the 1 allows for
    // rounding.
    EXPECT_LE(pragma("KORVO_MAT", "cache_size"), -big / 4 / 1024 + 1); // KiB, negative
    // A small file still gets SQLite's default cache (2 MB) and a modest map.
    EXPECT_EQ(pragma("KORVO", "cache_size"), -2048);
    EXPECT_GE(pragma("KORVO", "mmap_size"), 16 * 1024 * 1024);
}

TEST(StandInDatabaseTest, AFailingScriptLeavesNothingAndTheSyncsAsTheyWere)
{
    korvo::testing::StandInDatabase db;
    // The synchronous level is a setting of the connection, not data, so a rollback would not
    // restore it and it needs a comparison of its own.
    const QString before = db.scalar(QStringLiteral("PRAGMA KORVO.synchronous"));
    // The first insert is valid and the second fails, so the count of 0 below holds only if the
    // whole script is undone together.
    EXPECT_THROW(
        db.exec(QStringLiteral("INSERT INTO KORVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, 1);"
                               "INSERT INTO KORVO.NAO_EXISTE VALUES (1);")),
        platform::runtime::Exception);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from korvo.clausula_in where chave = 9")),
        QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA KORVO.synchronous")), before);
}

TEST(StandInDatabaseTest, FixturesByName)
{
    const QStringList names = erp::fixtureNames();
    for (const char* name : { "reference", "base", "session", "inconsistencias" })
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    korvo::testing::StandInDatabase db;
    // FAIL returns from the test instead of throwing, so the handler sees only what loadFixture
    // raised. The message must carry the requested name.
    try {
        erp::loadFixture(db.raw(), QStringLiteral("nao_existe"));
        FAIL() << "an unknown fixture loaded";
    } catch (const platform::runtime::Exception& error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("nao_existe")));
    }
    // Loads into the same database that just refused the unknown name, so the failed attempt must
    // leave it usable. In LIKE the asterisks are literal characters and only % is a wildcard.
    db.load(QStringLiteral("session"));
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "select count(*) from korvo.korvo_session where name like '*BDE*%'")),
        QStringLiteral("2"));
}

} // namespace
