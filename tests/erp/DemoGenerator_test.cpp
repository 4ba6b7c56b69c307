// The demo data: the same options give the same database, and the data holds
// every case the two reports distinguish.

#include "erp/demo_generator.h"
#include "erp/stand_in_database.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/exception.h"
#include "tests/support/StandInDatabase.h"

#include <QCryptographicHash>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// A digest of every row of every ERP table, in storage order.
QByteArray fingerprint(sqlite3* db)
{
    // Both queries below are explicitly ordered, by table name and by rowid, because SQL promises
    // no order without it and the digest depends on the sequence of bytes.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& schema : erp::schemaNames()) {
        QStringList tables;
        sqlite3_stmt* list = nullptr;
        const QByteArray listSql = QStringLiteral(
            "SELECT name FROM \"%1\".sqlite_master WHERE type = 'table' ORDER BY name")
                                       .arg(schema)
                                       .toUtf8();
        sqlite3_prepare_v2(db, listSql.constData(), -1, &list, nullptr);
        // The names are copied out and the statement finalized before the tables are read, since
        // SQLite's column text is valid only until the next step.
        while (sqlite3_step(list) == SQLITE_ROW)
            tables << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        sqlite3_finalize(list);
        for (const QString& table : tables) {
            // Hashing the name ties the rows to their table: the same rows in another table change
            // the digest, and so does an extra empty table.
            hash.addData(QStringLiteral("%1.%2\n").arg(schema, table).toUtf8());
            sqlite3_stmt* rows = nullptr;
            // Ordering by rowid needs tables that have one; a table declared WITHOUT ROWID could
            // not be read this way.
            const QByteArray rowsSql = QStringLiteral("SELECT * FROM \"%1\".\"%2\" ORDER BY rowid")
                                           .arg(schema, table)
                                           .toUtf8();
            sqlite3_prepare_v2(db, rowsSql.constData(), -1, &rows, nullptr);
            while (sqlite3_step(rows) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(rows); ++i) {
                    // SQLite's type codes run from 1 to 5, so the type fits one digit. It keeps
                    // equal bytes apart: the integer 5 is hashed as "15|", the text '5' as "35|"
                    // and NULL as "5|". The type is read before the blob because fetching the blob
                    // may convert the value.
                    const char type = char('0' + sqlite3_column_type(rows, i));
                    hash.addData(QByteArrayView(&type, 1));
                    // Numbers are turned into their text form here. NULL gives a null pointer with
                    // length 0, so it adds no bytes beyond its type digit.
                    hash.addData(
                        QByteArrayView(static_cast<const char*>(sqlite3_column_blob(rows, i)),
                            sqlite3_column_bytes(rows, i)));
                    // Marks where a value ends. Without it the text pairs ("a3b", "c") and ("a",
                    // "b3c") would both be hashed as 3a3b3c.
                    hash.addData(QByteArrayView("|", 1));
                }
            }
            sqlite3_finalize(rows);
        }
    }
    return hash.result();
}

// Builds a separate database for each call and returns only its digest, so two calls share nothing
// but the options.
QByteArray generated(const erp::DemoOptions& options)
{
    // The empty list leaves out the data sets that the default constructor loads; the generator
    // refuses a database that already holds data.
    korvo::testing::StandInDatabase db(QStringList {});
    erp::DemoGenerator(options).generate(db.raw());
    return fingerprint(db.raw());
}

TEST(DemoGeneratorTest, SameOptionsGiveTheSameDatabase)
{
    erp::DemoOptions options;
    options.notes = 300;
    // Kept as the reference for the three comparisons below. The two unequal ones each change a
    // single option of a copy, so a difference can be traced to the seed or to the last day.
    const QByteArray first = generated(options);
    EXPECT_EQ(generated(options), first);

    erp::DemoOptions otherSeed = options;
    otherSeed.seed = options.seed + 1;
    EXPECT_NE(generated(otherSeed), first);

    erp::DemoOptions otherYear = options;
    otherYear.lastDay = QDate(2025, 6, 30);
    EXPECT_NE(generated(otherYear), first);
}

TEST(DemoGeneratorTest, SizeKnobAndPeriod)
{
    korvo::testing::StandInDatabase db(QStringList {});
    erp::DemoOptions options;
    options.notes = 500;
    options.lastDay = QDate(2025, 6, 30);
    const erp::DemoSummary summary = erp::DemoGenerator(options).generate(db.raw());
    // The returned summary is checked against the tables themselves, for notes here and for tax
    // lines below, so it cannot drift from what was written.
    EXPECT_EQ(summary.notes, 500);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from korvo_mat.nota_entrada")),
        QStringLiteral("500"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from korvo_mat.tributacao_entrada")),
        QString::number(summary.taxLines));
    // Entry dates within the 365 days ending on the last day.
    const double first = platform::runtime::dateToSerial(QDate(2024, 7, 1));
    // One day past the last day, used as an excluded upper bound. Entry dates carry a time of day
    // as a fraction, so a note entered late on 30 June still lies below it.
    const double last = platform::runtime::dateToSerial(QDate(2025, 6, 30)) + 1;
    // Counts the notes outside the period, so a single stray date fails the test. arg() writes a
    // double with six significant digits, which is enough for whole five-digit day numbers but
    // would cut off a time of day.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from korvo_mat.nota_entrada where "
                                       "data_entrada < %1 or data_entrada >= %2")
                            .arg(first)
                            .arg(last)),
        QStringLiteral("0"));
}

// Ten times the notes over ten years: a table ten times larger whose months
// hold as many notes as one year's (what the report benchmarks compare).
TEST(DemoGeneratorTest, MoreYearsKeepAMonthsNotes)
{
    // Couples a database with the generator run that fills it, so that two sizes can be held side
    // by side. The database is constructed empty in the initializer list, before the body
    // generates into it.
    struct Demo
    {
        Demo(int notes, int years)
            : db(QStringList {})
        {
            erp::DemoOptions options;
            options.notes = notes;
            options.years = years;
            erp::DemoGenerator(options).generate(db.raw());
        }
        // Counts from the first date up to but not including the second, so neighbouring periods
        // share no note: June is asked for as 1 June to 1 July.
        int notesFrom(QDate from, QDate to)
        {
            return db
                .scalar(QStringLiteral("select count(*) from korvo_mat.nota_entrada where "
                                       "data_entrada >= %1 and data_entrada < %2")
                            .arg(platform::runtime::dateToSerial(from))
                            .arg(platform::runtime::dateToSerial(to)))
                .toInt();
        }
        korvo::testing::StandInDatabase db;
    };
    // Both sizes come to 1,500 notes a year, about 125 a month, which is why their Junes can be
    // compared. The last day is left at its default, and the fixed dates below hold only while
    // that is 31 December 2026.
    Demo oneYear(1500, 1);
    Demo tenYears(15000, 10);
    const QDate june(2026, 6, 1);
    const QDate july(2026, 7, 1);
    const int inJune = oneYear.notesFrom(june, july);
    // A floor well under the average of 125. It also keeps the next check meaningful, because the
    // tolerance there is a quarter of this count: with 120 notes, 30 either way.
    EXPECT_GT(inJune, 80);
    EXPECT_NEAR(tenYears.notesFrom(june, july), inJune, inJune * 0.25);
    // The ten years are the 3,650 days that end on the last day.
    const QDate first = QDate(2026, 12, 31).addDays(-3649);
    EXPECT_EQ(tenYears.notesFrom(QDate(2000, 1, 1), first), 0);
    // The oldest year must be filled as well, at about 1,500 notes on average; a generator that
    // crowded the notes into recent years would fail here.
    EXPECT_GT(tenYears.notesFrom(first, first.addYears(1)), 1000);
    EXPECT_EQ(tenYears.notesFrom(QDate(2027, 1, 1), QDate(2030, 1, 1)), 0);

    erp::DemoOptions none;
    // Zero years leaves no day to put a note on; it must be refused with an exception rather than
    // produce an empty demo.
    none.years = 0;
    korvo::testing::StandInDatabase empty(QStringList {});
    EXPECT_THROW(erp::DemoGenerator(none).generate(empty.raw()), platform::runtime::Exception);
}

TEST(DemoGeneratorTest, RefusesADatabaseThatIsNotEmptyAndWritesNothing)
{
    korvo::testing::StandInDatabase db; // reference and base already there
    // Counts suppliers, which the loaded data already contains, so the comparison after the
    // refusal starts from existing rows.
    const QString notes = QStringLiteral("select count(*) from korvo_mat.fornecedor");
    const QString before = db.scalar(notes);
    erp::DemoOptions options;
    options.notes = 50;
    EXPECT_THROW(erp::DemoGenerator(options).generate(db.raw()), platform::runtime::Exception);
    // The exception alone would not show that nothing was written; the unchanged count does so for
    // this table.
    EXPECT_EQ(db.scalar(notes), before);
}

// What the reports tell apart, each present in a demo of modest size.
struct Coverage
{
    // Printed when the check fails, so it should name the missing case clearly enough to be
    // understood without reading the SQL.
    const char* what;
    // Must return a single number. The result is read with toInt, which turns anything that is not
    // a number into 0, below every minimum in the list.
    const char* sql;
    // A lower bound, not an exact count, so the generator may change its mix as long as the case
    // stays present.
    int atLeast;
};

// Rows that count distinct values ask for each variant: 4 for tax types 5, 6, 11 and 12 means all
// four occur. Dates are day numbers with the time as a fraction. Multiplied by 86400 and rounded,
// 86399 is the last second of a day, and adding 2415018.5 gives the Julian day that strftime
// expects. Conditions such as tipo_nota <> 'C' also drop rows where the column is NULL, as SQL
// comparisons with NULL are not true.
const Coverage kCoverage[] = {
    { "companies, one hidden from the demo user",
        "select count(*) from korvo_fis.empresa e where not exists (select 1 from "
        "korvo.usuario_empresa u"
        " where u.codigo_empresa = e.codigo_empresa and u.usuario = 'KORVO')",
        1 },
    { "a company without FUNRURAL tax type",
        "select count(*) from korvo_pec.parametros where tipo_imposto_funrural is null", 1 },
    { "settled cattle notes",
        "select count(*) from korvo_mat.nota_entrada n where n.origem in ('F','E') and exists "
        "(select 1"
        " from korvo_pec.acerto_nota_fiscal anf join korvo_pec.acerto a on a.id_acerto = "
        "anf.id_acerto"
        " where anf.sequencial_nota_entrada = n.sequencial_nota_entrada and anf.tipo_nota <> 'C'"
        " and ifnull(a.cancelado, 0) = 0)",
        100 },
    { "settlements of two notes",
        "select count(*) from (select id_acerto from korvo_pec.acerto_nota_fiscal where tipo_nota "
        "<> 'C'"
        " group by id_acerto having count(*) = 2)",
        10 },
    { "cancelled settlements", "select count(*) from korvo_pec.acerto where cancelado = 1", 1 },
    { "settlement returns", "select count(*) from korvo_pec.acerto_devolucao", 5 },
    { "automatic notes relying on the settlement's FUNRURAL",
        "select count(*) from korvo_mat.nota_entrada n where exists (select 1 from "
        "korvo_pec.item_especie_nota i"
        " where i.sequencial_nota_entrada = n.sequencial_nota_entrada) and not exists (select 1 "
        "from"
        " korvo_mat.tributacao_entrada t where t.sequencial_nota_entrada = "
        "n.sequencial_nota_entrada)",
        10 },
    { "batches bought on live and on dead weight",
        "select count(distinct peso_morto) from korvo_pec.ordem_compra_gado", 2 },
    { "stand-alone notes with a FUNRURAL line",
        "select count(*) from korvo_mat.nota_entrada n join korvo_pec.parametros p on "
        "p.codigo_empresa = n.codigo_empresa"
        " where not exists (select 1 from korvo_pec.acerto_nota_fiscal anf where "
        "anf.sequencial_nota_entrada ="
        " n.sequencial_nota_entrada and anf.tipo_nota <> 'C') and exists (select 1 from "
        "korvo_mat.tributacao_entrada t"
        " where t.sequencial_nota_entrada = n.sequencial_nota_entrada and t.codigo_tipo_tributacao "
        "= 1"
        " and t.codigo_tipo_imposto = ifnull(p.tipo_imposto_funrural, 7))",
        100 },
    { "FUNRURAL split into its parts",
        "select count(distinct t.sequencial_nota_entrada) from korvo_mat.tributacao_entrada t "
        "where t.codigo_tipo_imposto = 8",
        20 },
    { "notes with separate contributions only",
        "select count(*) from korvo_mat.nota_entrada n where not exists (select 1 from "
        "korvo_mat.tributacao_entrada t"
        " where t.sequencial_nota_entrada = n.sequencial_nota_entrada and t.codigo_tipo_imposto = "
        "7) and exists"
        " (select 1 from korvo_mat.tributacao_entrada t where t.sequencial_nota_entrada = "
        "n.sequencial_nota_entrada"
        " and t.codigo_tipo_imposto in (8, 9, 10)) and not exists (select 1 from "
        "korvo_pec.acerto_nota_fiscal anf"
        " where anf.sequencial_nota_entrada = n.sequencial_nota_entrada)",
        20 },
    { "farmers on payroll",
        "select count(*) from korvo_pec.pecuarista where incidencia_funrural = 'F'", 5 },
    { "farmers without incidence",
        "select count(*) from korvo_pec.pecuarista where incidencia_funrural is null", 1 },
    { "farmers that are companies",
        "select count(*) from korvo_pec.pecuarista p join korvo_ven.entidade e on e.id_entidade = "
        "p.id_entidade"
        " where e.tipo_entidade <> 'F'",
        2 },
    { "categories with an indicator of their own",
        "select count(*) from korvo_mat.nota_entrada n join korvo_mat.categoria_nota_entrada c on"
        " c.sequencial_categoria_entrada = n.sequencial_categoria_entrada where "
        "c.previdencia_contribuicao is not null",
        10 },
    { "FUNRURAL sold by suppliers without a farmer row",
        "select count(distinct n.sequencial_nota_entrada) from korvo_mat.nota_entrada n join "
        "korvo_mat.fornecedor f on"
        " f.codigo_fornecedor = n.codigo_fornecedor join korvo_mat.tributacao_entrada t on "
        "t.sequencial_nota_entrada ="
        " n.sequencial_nota_entrada where t.codigo_tipo_imposto = 7 and not exists (select 1 from "
        "korvo_pec.pecuarista p"
        " where p.id_entidade = f.id_entidade)",
        3 },
    { "returns by exit note",
        "select count(*) from korvo_mat.nota_saida_documentos d join korvo_mat.nota_saida s on "
        "s.id_nota_saida ="
        " d.id_nota_saida where s.situacao = 'I' and s.id_categoria_pedido = 2",
        5 },
    { "exit notes that do not count as returns",
        "select count(*) from korvo_mat.nota_saida s where s.situacao <> 'I' or "
        "s.id_categoria_pedido <> 2",
        1 },
    { "returns through return documents", "select count(*) from korvo_mat.entrada_nota_devolucao",
        3 },
    { "cancelled and returned notes",
        "select count(distinct situacao) from korvo_mat.nota_entrada where situacao in ('C', 'R')",
        2 },
    { "notes without situation",
        "select count(*) from korvo_mat.nota_entrada where situacao is null", 10 },
    { "notes entered in the last second of a day",
        "select count(*) from korvo_mat.nota_entrada where round((data_entrada - cast(data_entrada "
        "as integer)) * 86400) = 86399",
        3 },
    { "withheld lines with an income-tax code",
        "select count(*) from korvo_mat.tributacao_entrada t join korvo_fis.tipo_imposto i on "
        "i.codigo_tipo_imposto ="
        " t.codigo_tipo_imposto where i.retencao_fonte = 1 and t.imposto_creditado > 0 and "
        "t.id_tipo_retencao_irrf is not null",
        50 },
    { "withheld taxes of every kind",
        "select count(distinct t.codigo_tipo_imposto) from korvo_mat.tributacao_entrada t where "
        "t.codigo_tipo_imposto in (5, 6, 11, 12)",
        4 },
    { "taxes not withheld",
        "select count(*) from korvo_mat.tributacao_entrada where codigo_tipo_imposto in (1, 2)",
        20 },
    { "notes with several titles",
        "select count(*) from (select sequencial_nota_entrada from korvo_mat.vencimentos_nota "
        "group by 1 having count(*) > 1)",
        20 },
    { "notes without titles",
        "select count(*) from korvo_mat.nota_entrada n where not exists (select 1 from "
        "korvo_mat.vencimentos_nota v"
        " where v.sequencial_nota_entrada = n.sequencial_nota_entrada)",
        20 },
    { "judicial processes, open and closed",
        "select count(*) from korvo_fis.reinf_processo where fim_validade is null", 1 },
    { "a process valid in the middle of a month only",
        "select count(*) from korvo_fis.reinf_processo where cast(strftime('%d', inicio_validade + "
        "2415018.5) as integer) = 5"
        " and cast(strftime('%d', fim_validade + 2415018.5) as integer) = 20",
        1 },
};

TEST(DemoGeneratorTest, DemoHoldsEveryCaseTheReportsTellApart)
{
    korvo::testing::StandInDatabase db(QStringList {});
    erp::DemoOptions options;
    // The minimums in the list are met by a demo of this size; lowering the number of notes can
    // push the rarer cases below them.
    options.notes = 2000;
    erp::DemoGenerator(options).generate(db.raw());
    // One database serves all the queries, which only read. The check is non-fatal, so one run
    // reports every missing case and not just the first.
    for (const Coverage& c : kCoverage)
        EXPECT_GE(db.scalar(QString::fromUtf8(c.sql)).toInt(), c.atLeast) << c.what;
}

// Settled notes whose FUNRURAL is worked back from the tax amount need a rate
// that is not 0, or the report's division fails.
TEST(DemoGeneratorTest, NoRateOfZeroWhereTheBaseIsWorkedBack)
{
    korvo::testing::StandInDatabase db(QStringList {});
    erp::DemoOptions options;
    options.notes = 1000;
    erp::DemoGenerator(options).generate(db.raw());
    // Working back divides the tax by its rate: a tax of 15 at 1.5 per cent gives a base of 1,000,
    // while a rate of 0 has no answer. The check covers every tax line, not just those of settled
    // notes, and counts a missing rate as a failure too.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from korvo_mat.tributacao_entrada where "
                                       "aliquota is null or aliquota <= 0")),
        QStringLiteral("0"));
    // The company-wide rates for natural and legal persons must both be present. ifnull makes a
    // missing rate count as 0, so a company with just one of the two fails as well.
    EXPECT_EQ(
        db.scalar(QStringLiteral(
            "select count(*) from korvo_pec.parametros where ifnull(funrural_pessoa_fisica, 0) = 0"
            " or ifnull(funrural_pessoa_juridica, 0) = 0")),
        QStringLiteral("0"));
}

} // namespace
