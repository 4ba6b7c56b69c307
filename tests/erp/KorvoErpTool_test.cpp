// korvo-erp, run as its own process on database files that this process
// reads and writes too.

#include "erp/server.h"
#include "erp/stand_in_database.h"
#include "tests/erp/ErpTestSession.h"
#include "tests/support/StandInDatabase.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::runtime::Value;

namespace {

// What one run of the tool left behind: its exit code and its two output streams, decoded as UTF-8
// so that accented text can be compared.
struct ToolRun
{
    // Stays -1 when the run gave no exit code of its own, so a check for 1 or 2 cannot mistake a
    // crash or a timeout for a refusal.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the executable whose path the build defines as KORVO_ERP_TOOL and blocks until it ends.
// Arguments go as a list without a shell, so a statement with spaces, quotes or semicolons arrives
// as one argument. Each call is a new process and therefore a new session: nothing but the files
// carries over from one call to the next.
ToolRun korvoErp(const QStringList& args,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KORVO_ERP_TOOL), args);
    // The wait also returns false when the program could not be started; either way the caller
    // gets the default ToolRun with exit code -1 and empty texts.
    if (!process.waitForFinished(60000)) {
        process.kill();
        return {};
    }
    // After a crash QProcess has no meaningful exit code, so it is replaced by -1.
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

// Goes across the process boundary in one direction: the tool writes the files and this process
// reads them through the engine, so the data must be on disk once the tool has ended.
TEST(KorvoErpToolTest, CreatedByTheToolReadHere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.db"));
    const ToolRun created = korvoErp(
        { QStringLiteral("create"), path, QStringLiteral("--demo"), QStringLiteral("200") });
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    for (const QString& schema : erp::schemaNames())
        EXPECT_TRUE(QFile::exists(erp::schemaFilePath(path, schema))) << schema.toStdString();

    // SQLite keeps registered functions in the process and not in the file, so the tool's run
    // leaves none to use here. The server is installed before the file is opened.
    erp::installServer();
    auto connection = platform::db::openSqlite(path);
    erp_test::ErpSession session(*connection);
    EXPECT_EQ(session.scalar(QStringLiteral("select count(*) from korvo_mat.nota_entrada")),
        Value::fromInt32(200));
}

// The tool refuses to create over another application's database and over a
// stand-in unless told --force; nothing is deleted on a refusal.
TEST(KorvoErpToolTest, CreateAsksForForceAndNeverReplacesAForeignFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.db"));
    // A path where nothing exists yet needs no --force; this run sets up the refusal that follows.
    ASSERT_EQ(korvoErp({ QStringLiteral("create"), path }).exitCode, 0);
    korvo::testing::StandInDatabase::rawOpen(path); // still a database
    const ToolRun again = korvoErp({ QStringLiteral("create"), path });
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("use --force"))) << qPrintable(again.err);
    // The same path that was just refused is accepted now, which shows that --force was all that
    // was missing.
    EXPECT_EQ(korvoErp({ QStringLiteral("create"), path, QStringLiteral("--force") }).exitCode, 0);

    const QString other = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a note, not a database\n");
    file.close();
    const ToolRun refused
        = korvoErp({ QStringLiteral("create"), other, QStringLiteral("--force") });
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(other)) << qPrintable(refused.err);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing the whole content shows that the refused run neither deleted, emptied nor appended
    // to the file.
    EXPECT_EQ(file.readAll(), QByteArray("a note, not a database\n"));
}

// Only the year of the earliest entry date is compared, so the test does not depend on which day
// the generator picked. 3 x 365 is 1095 days, and as 2024 is a leap year with 366 days, its first
// day falls outside the range.
TEST(KorvoErpToolTest, DemoOverSeveralYears)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.db"));
    const ToolRun created = korvoErp({ QStringLiteral("create"), path, QStringLiteral("--demo"),
        QStringLiteral("300"), QStringLiteral("--years"), QStringLiteral("3") });
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    erp::installServer();
    auto connection = platform::db::openSqlite(path);
    erp_test::ErpSession session(*connection);
    // The three years that end on 31/12/2026: 1095 days, the first on 02/01/2024.
    EXPECT_EQ(session.scalar(QStringLiteral("select to_char(min(data_entrada), 'YYYY') from "
                                            "korvo_mat.nota_entrada")),
        Value::fromString(QStringLiteral("2024")));

    const ToolRun none = korvoErp({ QStringLiteral("create"), path, QStringLiteral("--demo"),
        QStringLiteral("10"), QStringLiteral("--years"), QStringLiteral("0") });
    EXPECT_NE(none.exitCode, 0);
}

// The company belongs to a session, so the run without --company shows the state before any
// company is set, and the second run shows the option reaching the session before the statement
// runs.
TEST(KorvoErpToolTest, SessionCompanyStatementPrintsHeaderAndValue)
{
    korvo::testing::StandInDatabase db;
    const QString statement
        = QStringLiteral("select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual");
    const ToolRun unset = korvoErp({ QStringLiteral("sql"), db.path(), statement });
    ASSERT_EQ(unset.exitCode, 0) << unset.err.toStdString();
    // A null prints as an empty line, so the output is the header, its line end and the line end
    // of an empty value.
    EXPECT_EQ(unset.out, QStringLiteral("EMPRESA\n\n"));
    const ToolRun set = korvoErp({ QStringLiteral("sql"), db.path(), statement,
        QStringLiteral("--company"), QStringLiteral("2") });
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_EQ(set.out, QStringLiteral("EMPRESA\n2\n"));
}

TEST(KorvoErpToolTest, WrittenHereReadByTheToolWithBoundParameters)
{
    korvo::testing::StandInDatabase db;
    // Dates are stored as day numbers with the time as the fraction: julianday at midnight ends in
    // .5, so subtracting 2415018.5 leaves a whole number. The two notes lie one second apart, on
    // either side of midnight.
    db.exec(QStringLiteral(
        "INSERT INTO KORVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, DATA_ENTRADA,"
        " CODIGO_EMPRESA, TOTAL_PRODUTOS) VALUES"
        " (1, 10, julianday('2026-03-05 23:59:59') - 2415018.5, 2, 2.5),"
        " (2, 11, julianday('2026-03-06') - 2415018.5, 2, 7)"));
    struct Case
    {
        const char* name;
        // Follows "sql" and the database path: first the statement, then one argument for each
        // parameter, as name=value or name:type=value. The bare word NULL as a value binds a null.
        QStringList args;
        // The complete standard output, compared exactly: a header line with the aliases, or the
        // expression as written where there is none, then one line per row, with tabs between
        // columns.
        QString out;
    };
    // In the date case 23:59:59 is 86399/86400 = 0.999988 of a day, below the 0.99999 added to
    // :fim, so note 10 is found; note 11 lies a full 1.0 after :fim and is left out. A date at
    // midnight prints without a time, hence 2026-03-06 beside 2026-03-05 23:59:59. The text 007
    // keeps its zeros only because :text is forced. In the max and MIN case the date columns print
    // as dates while the count and the largest total stay numbers.
    const Case cases[] = {
        { "number parameter and accented text",
            { QStringLiteral(
                  "select RAZAO_SOCIAL NOME from KORVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"),
                QStringLiteral("empresa=2") },
            QStringLiteral("NOME\nação ltda\n") },
        { "date parameters in both notations",
            { QStringLiteral(
                  "select NOTA_ENTRADA, TOTAL_PRODUTOS, DATA_ENTRADA from KORVO_MAT.NOTA_ENTRADA"
                  " where DATA_ENTRADA between :ini and :fim + 0.99999 order by 1"),
                QStringLiteral("ini=05/03/2026"), QStringLiteral("fim=2026-03-05") },
            QStringLiteral(
                "NOTA_ENTRADA\tTOTAL_PRODUTOS\tDATA_ENTRADA\n10\t2.5\t2026-03-05 23:59:59\n") },
        { "forced text type keeps digits as text",
            { QStringLiteral("select :v || 'x' V from dual"), QStringLiteral("v:text=007") },
            QStringLiteral("V\n007x\n") },
        { "numbered parameter",
            { QStringLiteral("select korvo.pkg_erro.mensagem_erro(:1) M from dual"),
                QStringLiteral("1=ORA-00001: unique constraint (KORVO.PK) violated") },
            QStringLiteral("M\nRegistro já cadastrado.\n") },
        { "null parameter",
            { QStringLiteral("select NVL(:v, 'nulo') V from dual"), QStringLiteral("v=NULL") },
            QStringLiteral("V\nnulo\n") },
        // Dates the server's functions answer print as the date columns do,
        // not as day numbers; numbers stay numbers.
        { "dates computed by the statement",
            { QStringLiteral(
                  "select TO_DATE('03/01/2024 12:53:05', 'DD/MM/YYYY HH24:MI:SS') D,"
                  " TRUNC(TO_DATE('03/01/2024 12:53', 'DD/MM/YYYY HH24:MI')) DIA,"
                  " TRUNC(TO_DATE('17/02/2024', 'DD/MM/YYYY'), 'MM') MES,"
                  " NVL(:nada, TO_DATE('31/12/2999', 'DD/MM/YYYY')) FIM, 45294.5368 N from dual"),
                QStringLiteral("nada=NULL") },
            QStringLiteral("D\tDIA\tMES\tFIM\tN\n2024-01-03 12:53:05\t2024-01-03\t2024-02-01\t"
                           "2999-12-31\t45294.5368\n") },
        { "first and last of a date column",
            { QStringLiteral("select max(DATA_ENTRADA), MIN (DATA_ENTRADA) PRIMEIRA,"
                             " count(DATA_ENTRADA) N, max(TOTAL_PRODUTOS) T"
                             " from KORVO_MAT.NOTA_ENTRADA") },
            QStringLiteral(
                "max(DATA_ENTRADA)\tPRIMEIRA\tN\tT\n2026-03-06\t2026-03-05 23:59:59\t2\t7\n") },
        { "latest of computed dates",
            { QStringLiteral("select max(TO_DATE(DIA, 'DD/MM/YYYY')) ULTIMO from (select "
                             "'05/03/2026' DIA from dual union all select '06/03/2026' from "
                             "dual)") },
            QStringLiteral("ULTIMO\n2026-03-06\n") },
    };
    // The cases share one database and none of them writes, so their order does not matter and a
    // new one can go anywhere as long as it only reads.
    for (const Case& c : cases) {
        const ToolRun run = korvoErp(QStringList { QStringLiteral("sql"), db.path() } << c.args);
        EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.name;
    }
}

// The server's clock prints as a date and time of today.
TEST(KorvoErpToolTest, ServerClockPrintsAsDateAndTime)
{
    korvo::testing::StandInDatabase db;
    const ToolRun run = korvoErp(
        { QStringLiteral("sql"), db.path(), QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Taken after the run has ended. If midnight passes in between, the server printed what is now
    // yesterday, so both days are accepted.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    // The time is optional because a clock reading of exactly midnight prints as a bare date. The
    // header must be Data in mixed case, as the quoted alias gives it.
    EXPECT_TRUE(QRegularExpression(
        QStringLiteral("^Data\n(%1|%2)( \\d\\d:\\d\\d:\\d\\d)?\n$").arg(today, yesterday))
                    .match(run.out)
                    .hasMatch())
        << run.out.toStdString();
}

// The tool speaks one language, its usage's: every refusal is in English and
// says what went wrong.
TEST(KorvoErpToolTest, RefusalsSpeakTheUsagesLanguage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.db"));
    ASSERT_EQ(korvoErp({ QStringLiteral("create"), path }).exitCode, 0);
    const QString foreign = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a note, not a database\n");
    file.close();
    struct Case
    {
        QStringList args;
        // Text that standard error must contain; the rest of the message is free apart from the
        // language check.
        QString says;
    };
    // The case with zero years passes --force, so the existing database is not what stops it and
    // the options are. The sql cases on path come after it and rely on that refusal leaving the
    // database in place. The foreign text file is tried twice, once as a target of create and once
    // as a database to read, and each gives its own message.
    const Case cases[] = {
        { { QStringLiteral("create"), path },
            QStringLiteral("There is already a stand-in database at %1: use --force").arg(path) },
        { { QStringLiteral("create"), foreign, QStringLiteral("--force") },
            QStringLiteral("%1 is not a stand-in database").arg(foreign) },
        { { QStringLiteral("create"), path, QStringLiteral("--force"), QStringLiteral("--demo"),
              QStringLiteral("10"), QStringLiteral("--years"), QStringLiteral("0") },
            QStringLiteral("Invalid options for the demo data") },
        { { QStringLiteral("fixture"), path, QStringLiteral("nada") },
            QStringLiteral("Unknown fixture: nada") },
        { { QStringLiteral("sql"), dir.filePath(QStringLiteral("nada.db")),
              QStringLiteral("select 1 from dual") },
            QStringLiteral("no database at") },
        { { QStringLiteral("sql"), path, QStringLiteral("select :x X from dual") },
            QStringLiteral("no value for parameter :x") },
        { { QStringLiteral("sql"), path, QStringLiteral("select * from korvo.nada") },
            QStringLiteral("no such table") },
        { { QStringLiteral("sql"), foreign, QStringLiteral("select 1 from dual") },
            QStringLiteral("cannot be read as a file of the stand-in database") },
        { { QStringLiteral("remove"), path }, QStringLiteral("unknown command remove") },
    };
    // Any accented letter counts as Portuguese, and the word list catches words without accents,
    // such as arquivo or banco. The Unicode option makes \w and \b treat accented letters as part
    // of a word.
    static const QRegularExpression portuguese(
        QStringLiteral(
            "[À-ÿ]|\\b(não|banco|substitu\\w*|desconhecid\\w*|inválid\\w*|arquivo|esquema)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    for (const Case& c : cases) {
        // All cases run through the same checks, so the trace adds the arguments to a failure to
        // show which one it was.
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun run = korvoErp(c.args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_FALSE(portuguese.match(run.err).hasMatch()) << run.err.toStdString();
    }
}

// Covers both outcomes of a load: a script whose statements all take effect, and one whose second
// statement fails and takes the first back with it.
TEST(KorvoErpToolTest, LoadRunsAFileOfStatementsAsOne)
{
    korvo::testing::StandInDatabase db;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("script.sql"));
    {
        // The inner scope closes the file, which writes out its buffer, before the tool opens it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Semicolons that end no statement stand in the comment, in the text 'a;b' and inside the
        // BEGIN block, which ends at the slash; splitting at each semicolon would break all three.
        // ANA gets company 5 and the DELETE removes her again, 'a;b' keeps company 1, and the
        // block sets company 2 and stores it for BIA through GET_EMPRESA. What remains is "a;b:1
        // BIA:2".
        out.write("-- a comment; with a semicolon\n"
                  "INSERT INTO KORVO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ANA', 5);\n"
                  "INSERT INTO KORVO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA)\n"
                  "  VALUES ('a;b', 1);\n"
                  "DELETE KORVO.USUARIO_EMPRESA WHERE CODIGO_EMPRESA = 5;\n"
                  "BEGIN\n"
                  "  KORVO.PKG_KORVO.SET_EMPRESA(2);\n"
                  "  INSERT INTO KORVO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) SELECT 'BIA', "
                  "KORVO.PKG_KORVO.GET_EMPRESA FROM DUAL;\n"
                  "END;\n"
                  "/\n");
    }
    // Leaves out the rows of KORVO, which do not come from the script, and sorts in the inner
    // query so that the joined text has a fixed order.
    const QString loaded = QStringLiteral(
        "select group_concat(usuario || ':' || codigo_empresa, ' ') from (select * from "
        "korvo.usuario_empresa where usuario <> 'KORVO' order by codigo_empresa)");
    const ToolRun run = korvoErp({ QStringLiteral("load"), db.path(), file });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(db.scalar(loaded), QStringLiteral("a;b:1 BIA:2"));

    // A failing statement leaves nothing of the file behind.
    QFile bad(file);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The first statement is valid alone, so only undoing it keeps CAIO out of the table; the
    // second names a table that does not exist.
    bad.write("INSERT INTO KORVO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('CAIO', 3);\n"
              "INSERT INTO KORVO.NADA VALUES (1);\n");
    bad.close();
    const ToolRun failed = korvoErp({ QStringLiteral("load"), db.path(), file });
    EXPECT_EQ(failed.exitCode, 1);
    // Statements are counted from 1, so the message points at the second INSERT.
    EXPECT_TRUE(failed.err.contains(QLatin1String("statement 2"))) << failed.err.toStdString();
    // Same text as after the good load: the rows committed earlier stay and CAIO is not among
    // them.
    EXPECT_EQ(db.scalar(loaded), QStringLiteral("a;b:1 BIA:2"));
}

TEST(KorvoErpToolTest, ErrorsCarryTheDriverTextButNeverTheStatement)
{
    korvo::testing::StandInDatabase db;
    // The expected password is put in a copy of the environment that only the child process
    // receives, so this process and the other tests keep theirs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QStringLiteral("KORVO_ERP_EXPECTED_ROLE_PASSWORD"), QStringLiteral("THERIGHTONE"));
    const ToolRun refused
        = korvoErp({ QStringLiteral("sql"), db.path(),
                       QStringLiteral("SET ROLE KORVO_USER IDENTIFIED BY SECRETWRONG123") },
            environment);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QLatin1String("ORA-01979"))) << refused.err.toStdString();
    // Neither password may show: not the one given in the statement, and not the one it was
    // compared with.
    EXPECT_FALSE(refused.err.contains(QLatin1String("SECRETWRONG123")));
    EXPECT_FALSE(refused.err.contains(QLatin1String("THERIGHTONE")));
    // Same role and same environment with the right password, which shows that the refusal above
    // was about the password alone.
    const ToolRun accepted
        = korvoErp({ QStringLiteral("sql"), db.path(),
                       QStringLiteral("SET ROLE KORVO_USER IDENTIFIED BY THERIGHTONE") },
            environment);
    EXPECT_EQ(accepted.exitCode, 0) << accepted.err.toStdString();

    const ToolRun missing
        = korvoErp({ QStringLiteral("sql"), db.path(), QStringLiteral("select :x from dual") });
    // A parameter without a value and a missing database both end with 2, while a statement the
    // server refused ended with 1, so a calling script can tell them apart.
    EXPECT_EQ(missing.exitCode, 2);
    const ToolRun noDatabase = korvoErp({ QStringLiteral("sql"),
        db.path() + QStringLiteral(".none"), QStringLiteral("select 1 from dual") });
    EXPECT_EQ(noDatabase.exitCode, 2);
    // SQLite by default creates a missing file when it opens one, so this checks that a mistyped
    // path leaves no empty database behind.
    EXPECT_FALSE(QFile::exists(db.path() + QStringLiteral(".none")));
}

} // namespace
