// The whole road as a clerk takes it: the demo host loads a module on a
// stand-in database, a script fills the filters and presses the buttons, and
// the printed PDF is read back with pdftotext.

#include "tests/support/FileSizeLimit.h"
#include "tests/support/PdfText.h"
#include "tests/support/PdfWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What one run of the host left behind. The two lists run in parallel: entry n of each belongs to
// the n-th PRINTED line of the output.
struct HostRun
{
    // Stays apart from the statuses the host itself returns: -1 means that it crashed or had to be
    // killed.
    int exitCode = -1;
    QString out;
    QString err;
    QStringList pdfTexts;
    QStringList pdfFiles;
};

// Each test has a folder of its own for databases, scripts and PDFs, which disappears with the
// test object. The usual order is database, then sql where the data must differ, then host.
class HostRoadTest : public ::testing::Test
{
protected:
    // A stand-in database with the named fixtures.
    QString database(const QStringList& fixtures)
    {
        // The counter is raised first, so the files are erp-1.db, erp-2.db and so on, and a test
        // can hold several databases.
        const QString path = dir.filePath(QStringLiteral("erp-%1.db").arg(++databases));
        EXPECT_EQ(runTool(KORVO_ERP, { QStringLiteral("create"), path }), 0);
        if (!fixtures.isEmpty()) {
            // All fixtures go into one call of the tool, in the order given. An empty list leaves
            // the database as create made it.
            EXPECT_EQ(
                runTool(KORVO_ERP, QStringList { QStringLiteral("fixture"), path } + fixtures), 0);
        }
        return path;
    }

    // Changes the database before the host opens it. A failed ASSERT leaves only this helper, and
    // the test goes on with the failure recorded.
    void sql(const QString& db, const QString& statement)
    {
        ASSERT_EQ(runTool(KORVO_ERP, { QStringLiteral("sql"), db, statement }), 0);
    }

    // fileSizeLimit: the host's files cannot grow past it, as on a disk
    // that fills up (0: no limit).
    HostRun host(const QString& module, const QString& db, const QString& script,
        const QStringList& extra = {}, rlim_t fileSizeLimit = 0)
    {
        // The same number names the script and its PDF folder: script-2.txt prints into pdf-2. The
        // full-disk test relies on this to find the folder of its last run.
        const QString scriptPath = dir.filePath(QStringLiteral("script-%1.txt").arg(++scripts));
        QFile file(scriptPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        // Closed before the host starts, so the whole script is on disk and not still in the
        // buffer.
        file.close();
        const QString pdfDir = dir.filePath(QStringLiteral("pdf-%1").arg(scripts));
        QProcess process;
        auto env = QProcessEnvironment::systemEnvironment();
        // Lets Qt draw its windows in memory, so the tests need no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        // The modifier runs in the child between fork and exec, so the limit falls on the host
        // alone and the test can still write its own files.
        if (fileSizeLimit > 0)
            process.setChildProcessModifier(
                [fileSizeLimit] { korvo::testing::limitFileSizeOfThisProcess(fileSizeLimit); });
        // The extra arguments come last, after the four options every run has.
        process.start(KORVO_HOST,
            QStringList { QStringLiteral("--module"), module, QStringLiteral("--db"), db,
                QStringLiteral("--script"), scriptPath, QStringLiteral("--pdf-dir"), pdfDir }
                + extra);
        HostRun run;
        if (!process.waitForFinished(180'000)) {
            process.kill();
            ADD_FAILURE() << "the host did not finish";
        }
        // An exit code means something only after a normal end, so a crash is turned into -1 and
        // cannot pass for status 0.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        // The multiline option lets ^ and $ match at each line of the output, so every printed
        // report is found and not just one at the very start.
        const auto printed = QRegularExpression(
            QStringLiteral("^PRINTED (\\S+) pages=\\d+$"), QRegularExpression::MultilineOption)
                                 .globalMatch(run.out);
        for (auto it = printed; it.hasNext();) {
            const QString pdf = it.next().captured(1);
            run.pdfFiles << pdf;
            // Read while the files still exist, so a test can compare texts without opening a PDF
            // itself.
            run.pdfTexts << korvo::testing::pdfText(pdf, 60'000);
        }
        return run;
    }

    // Runs a tool that needs no window and waits up to two minutes. The command line and the
    // tool's own error text are reported here, because the caller's check would show only a
    // number.
    static int runTool(const QString& program, const QStringList& args)
    {
        QProcess process;
        process.start(program, args);
        process.waitForFinished(120'000);
        if (process.exitCode() != 0)
            ADD_FAILURE() << qPrintable(program) << " " << qPrintable(args.join(' ')) << ": "
                          << process.readAllStandardError().constData();
        return process.exitCode();
    }

    QTemporaryDir dir;
    int databases = 0;
    // Also the number of the latest run, which a test can read after host returns.
    int scripts = 0;
};

// The same five fixtures as kFunruralJanuaryFixtures of the other host tests.
const QStringList kFunruralW127 = { QStringLiteral("reference"), QStringLiteral("funrural_base"),
    QStringLiteral("funrural_W1"), QStringLiteral("funrural_W2"), QStringLiteral("funrural_W7") };

TEST_F(HostRoadTest, AnalyticPrintOfJanuary)
{
    const HostRun run = host(KORVO_RURALACQ, database(kFunruralW127),
        QStringLiteral("set EditDataInicial 01/01/2024\nset EditDataFinal 31/01/2024\n"
                       "set rdgTipoRelatorio 0\nclick B_Imprime\nwait-idle\nclose\n"));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.out + run.err);
    EXPECT_FALSE(run.out.contains(QStringLiteral("MESSAGE"))) << qPrintable(run.out);
    // Asserted, not just expected: the next line takes the first text, which an empty list does
    // not have.
    ASSERT_EQ(run.pdfTexts.size(), 1) << qPrintable(run.out);
    const QString& text = run.pdfTexts.first();
    // Amounts are looked for as the report writes them, with a point for thousands and a comma for
    // decimals.
    for (const char* figure : { "1.200,01", "1.500,01", "2.385,01", "FRIGORIFICO MODELO LTDA" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(figure))) << figure << "\n" << qPrintable(text);
}

// A disk that fills up while the report is written (the host's files may
// not grow past 16 KB; the report takes more): the print is an error, shown
// as the error window, the run fails, and no PDF takes the report's name.
TEST_F(HostRoadTest, APrintOntoAFullDiskIsAnErrorAndLeavesNoFile)
{
    // Both runs share this database and the script, so the size limit is the only difference
    // between them.
    const QString db = database(kFunruralW127);
    const QString script
        = QStringLiteral("set EditDataInicial 01/01/2024\nset EditDataFinal 31/01/2024\n"
                         "set rdgTipoRelatorio 0\nclick B_Imprime\nwait-idle\nclose\n");
    const HostRun roomy = host(KORVO_RURALACQ, db, script);
    ASSERT_EQ(roomy.exitCode, 0) << qPrintable(roomy.out + roomy.err);
    ASSERT_EQ(roomy.pdfFiles.size(), 1) << qPrintable(roomy.out);
    // Proves that the report takes more than 16384 bytes. A smaller one would fit under the limit,
    // and the second run would test nothing.
    ASSERT_GT(QFileInfo(roomy.pdfFiles.first()).size(), 16 * 1024);

    const HostRun full = host(KORVO_RURALACQ, db, script, {}, 16 * 1024);
    // Two scripts have run by now, so this is pdf-2, the folder of the limited run; the complete
    // report lies in pdf-1.
    const QString pdfDir = dir.filePath(QStringLiteral("pdf-%1").arg(scripts));
    EXPECT_NE(full.exitCode, 0) << qPrintable(full.out + full.err);
    EXPECT_FALSE(full.out.contains(QStringLiteral("PRINTED"))) << qPrintable(full.out);
    // The folder's path is escaped so that its dots and other signs stand for themselves. The
    // file's name is left open, as is the system's reason after the colon.
    const QRegularExpression error(
        QStringLiteral("^MESSAGE error \"Não foi possível gravar o arquivo %1\\S*\\.pdf: ")
            .arg(QRegularExpression::escape(pdfDir + QLatin1Char('/'))),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(error.match(full.out).hasMatch()) << qPrintable(full.out);
    // Hidden files count too, so a half-written file under a temporary name would also fail the
    // test.
    EXPECT_TRUE(QDir(pdfDir).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The README's first command prints the demo's analytic report of November
// 2026. Its long supplier names ("AGROPECUÁRIA CAPÃO BONITO EIRELI") are cut
// at the name column: on every line that has a CPF/CNPJ, no word of the name
// reaches the CPF/CNPJ column.
TEST_F(HostRoadTest, DemoAnalyticOfNovemberKeepsNamesOutOfTheCpfColumn)
{
    const QString db = dir.filePath(QStringLiteral("demo.db"));
    ASSERT_EQ(
        runTool(KORVO_ERP,
            { QStringLiteral("create"), db, QStringLiteral("--demo"), QStringLiteral("5000") }),
        0);
    // The script is read from the demo's own file, so the test follows whatever that file asks
    // for.
    QFile script(QStringLiteral(KORVO_DEMO_SCRIPT));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const HostRun run = host(KORVO_RURALACQ, db, QString::fromUtf8(script.readAll()));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.out + run.err);
    ASSERT_EQ(run.pdfFiles.size(), 1) << qPrintable(run.out);

    // Page millimetres: margin 6.35, the name's box 0.4 + 60.6, the CPF/CNPJ's
    // 61.4 + 26.2 (right-aligned, so its text ends at the box's right edge).
    const double nameRight = 6.35 + 0.4 + 60.6;
    // Gives 67.75 mm, while the name's box ends at 67.35 mm. The 0.4 mm between them is the gap
    // that no name may enter.
    const double cpfLeft = 6.35 + 61.4;
    // Gives 93.95 mm, the edge where every CPF/CNPJ in this column ends whatever its length.
    const double cpfRight = cpfLeft + 26.2;
    // Anchored at both ends, so the whole word has to be a CPF such as 000.000.000-00 or the
    // longer CNPJ with its slash.
    static const QRegularExpression document(QStringLiteral(
        "^(\\d{3}\\.\\d{3}\\.\\d{3}-\\d{2}|\\d{2}\\.\\d{3}\\.\\d{3}/\\d{4}-\\d{2})$"));
    const auto words = korvo::testing::pdfWords(run.pdfFiles.first());
    int lines = 0;
    QStringList crossings;
    for (const auto& cpf : words) {
        // The right edge has to lie within 0.3 mm of the column's, so a document number printed
        // elsewhere, in a page heading for example, does not count as a line of the report.
        if (!document.match(cpf.text).hasMatch() || std::abs(cpf.xMax - cpfRight) > 0.3)
            continue;
        ++lines;
        for (const auto& word : words) {
            // Keeps the words of the same printed line that begin left of the CPF/CNPJ column:
            // same page, and middles no more than 1 mm apart in height. The CPF/CNPJ itself drops
            // out when it begins inside its column.
            if (word.page != cpf.page || std::abs(word.yMiddle() - cpf.yMiddle()) > 1.0
                || word.xMin >= cpfLeft)
                continue;
            // Allows 0.05 mm for rounding: a word ending at 67.40 mm passes, one ending at 67.45
            // mm is reported. Pages count from 0 in the words and from 1 in the message.
            if (word.xMax > nameRight + 0.05)
                crossings << QStringLiteral("page %1: '%2' ends at %3 mm")
                                 .arg(word.page + 1)
                                 .arg(word.text)
                                 .arg(word.xMax);
        }
    }
    // Without this the test would pass on an empty report, since no lines means no crossings.
    EXPECT_GT(lines, 100);
    EXPECT_TRUE(crossings.isEmpty()) << qPrintable(crossings.join('\n'));
    // The names that ran over before are there, cut.
    EXPECT_TRUE(run.pdfTexts.first().contains(QStringLiteral("AGROPECUÁRIA CAPÃO BONITO")))
        << qPrintable(run.pdfTexts.first());
}

// A picture of the form as the clerk sees it, taken offscreen.
TEST_F(HostRoadTest, SnapshotSavesTheActiveWindowAsPng)
{
    const QString picture = dir.filePath(QStringLiteral("formulario.png"));
    const HostRun run = host(KORVO_RURALACQ, database(kFunruralW127),
        QStringLiteral("set EditDataInicial 01/01/2024\nsnapshot %1\nclose\n").arg(picture));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.out + run.err);
    // The output line gives the picture's path and its size in pixels; the file itself is checked
    // below.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("SNAPSHOT \\S+formulario.png \\d+x\\d+"))
                    .match(run.out)
                    .hasMatch())
        << qPrintable(run.out);
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    // Lower bounds only, as the exact size depends on fonts and style.
    EXPECT_GT(image.width(), 400);
    EXPECT_GT(image.height(), 150);
    // Something is drawn on it: more than one colour.
    const QRgb first = image.pixel(0, 0);
    // Compares every third pixel across and down with the top left one and stops at the first that
    // differs. A blank picture runs through to the end and stays false.
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; y += 3)
        for (int x = 0; x < image.width() && !drawn; x += 3)
            drawn = image.pixel(x, y) != first;
    EXPECT_TRUE(drawn);
}

// The preview counterpart of the January print, with the second kind of report. One digit from 1
// to 9 is enough to rule out an empty preview; 12 pages match by their first digit.
TEST_F(HostRoadTest, SyntheticPreview)
{
    const HostRun run = host(KORVO_RURALACQ, database(kFunruralW127),
        QStringLiteral("set EditDataInicial 01/01/2024\nset EditDataFinal 31/01/2024\n"
                       "set rdgTipoRelatorio 1\nclick B_Visualiza\nwait-idle\nclose\n"));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.out + run.err);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("PREVIEW pages=[1-9]")).match(run.out).hasMatch())
        << qPrintable(run.out);
}

// The & in a caption marks the letter used with Alt and is part of what show prints. Both buttons
// have to be enabled as well as translated.
TEST_F(HostRoadTest, SpanishToolbar)
{
    const HostRun run = host(KORVO_RURALACQ, database(kFunruralW127),
        QStringLiteral("show B_Visualiza\nshow B_Sair\nshow "
                       "F_RFunruralConferenciaAquisicaoProducaoRural\nclose\n"),
        { QStringLiteral("--language"), QStringLiteral("2") });
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.out + run.err);
    EXPECT_TRUE(run.out.contains(QStringLiteral("SHOW B_Visualiza \"&Ver\" enabled")))
        << qPrintable(run.out);
    EXPECT_TRUE(run.out.contains(QStringLiteral("SHOW B_Sair \"&Salir\" enabled")))
        << qPrintable(run.out);
    // The form keeps its own caption in every language.
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("\"FIS020 - Conferência Aquisição Produção Rural\"")))
        << qPrintable(run.out);
}

// A refusal tells the clerk why; a script whose print was refused did not
// print, so the host fails the run (status 6).
struct Refusal
{
    const char* name;
    // An empty script asks for nothing: the row then checks only what the host says on opening the
    // form.
    const char* script;
    // Seconds, kept as text because it goes straight onto the command line; empty for the
    // computer's real clock.
    const char* clockOffset;
    const char* message;
    int exitCode;
};

// Names the row in gtest's messages instead of dumping the bytes of the struct.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class HostRefusalTest : public HostRoadTest, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(HostRefusalTest, TellsTheClerkWhy)
{
    const Refusal& r = GetParam();
    QStringList extra;
    // The option is left out altogether when the row has no offset, as an empty value would still
    // be an argument.
    if (*r.clockOffset)
        extra << QStringLiteral("--clock-offset") << QString::fromLatin1(r.clockOffset);
    const HostRun run
        = host(KORVO_RURALACQ, database(kFunruralW127), QString::fromUtf8(r.script), extra);
    EXPECT_EQ(run.exitCode, r.exitCode) << qPrintable(run.out + run.err);
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(r.message))) << qPrintable(run.out);
    // However the host ends, a refusal leaves no PDF, even where the status is 0.
    EXPECT_TRUE(run.pdfTexts.isEmpty());
    // Status 6 belongs to prints that were asked for and did not happen. Each of these scripts
    // clicks once, hence 1 of 1.
    if (r.exitCode == 6) {
        EXPECT_TRUE(
            run.err.contains(QStringLiteral("1 of the script's 1 print or preview actions")))
            << qPrintable(run.err);
    }
}

// Three hours are 10800 seconds, so 10801 is the first whole second past the limit. That row ends
// with 0 because its script asked for no print. The other two click B_Imprime and are refused, one
// for a month without data and one for dates in the wrong order, so they end with 6.
INSTANTIATE_TEST_SUITE_P(Cases, HostRefusalTest,
    ::testing::Values(
        Refusal { "clock_3h_1s_ahead", "", "10801",
            "MESSAGE warning \"Data/hora do servidor é muito diferente do computador local.\"", 0 },
        Refusal { "empty_month",
            "set EditDataInicial 01/03/2024\nset EditDataFinal 31/03/2024\nclick "
            "B_Imprime\nclose\n",
            "", "\"Para o período informado não há dados para a Impressão do Relatório!\"", 6 },
        Refusal { "reversed_dates",
            "set EditDataInicial 31/01/2024\nset EditDataFinal 01/01/2024\nclick "
            "B_Imprime\nclose\n",
            "", "\"ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!\"", 6 }),
    [](const auto& info) { return std::string(info.param.name); });

// The offset is -10790 seconds, or 2 h 59 min 50 s. The ten seconds keep the difference off the
// limit itself, so the seconds a run takes do not decide the result.
TEST_F(HostRoadTest, ClockExactlyThreeHoursBehindStillShowsTheForm)
{
    const HostRun run = host(KORVO_RURALACQ, database(kFunruralW127),
        QStringLiteral("show F_RFunruralConferenciaAquisicaoProducaoRural\nclose\n"),
        { QStringLiteral("--clock-offset"), QStringLiteral("-10790") });
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.out + run.err);
    EXPECT_FALSE(run.out.contains(QStringLiteral("MESSAGE"))) << qPrintable(run.out);
    EXPECT_TRUE(run.out.contains(QStringLiteral("SHOW F_RFunrural"))) << qPrintable(run.out);
}

// This form has other control names than the FUNRURAL one. The period covers two whole months,
// 2024 being a leap year, and cbTotalizaMesAno is switched on for the month subtotals the test
// looks for.
const char* const kWithholdingMonth = "set DBLookupComboBox1 < Todas >\nset AdrockDateTimeEdit1 "
                                      "01/01/2024\nset AdrockDateTimeEdit2 29/02/2024\n"
                                      "set cbTotalizaMesAno 1\nclick B_Imprime\nwait-idle\nclose\n";

TEST_F(HostRoadTest, WithholdingMonthReport)
{
    const HostRun run = host(KORVO_WITHHOLDING, database({ QStringLiteral("withholding_notes") }),
        QString::fromLatin1(kWithholdingMonth));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.out + run.err);
    ASSERT_EQ(run.pdfTexts.size(), 1) << qPrintable(run.out);
    const QString& text = run.pdfTexts.first();
    // pdftotext folds the two blanks the report draws after JANEIRO into one.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("JANEIRO\\s+/ 2024")).match(text).hasMatch())
        << qPrintable(text);
    // Both kinds of total are looked for besides the figures, so a report that lists the notes
    // without adding them up fails.
    for (const char* figure : { "SubTotal Mês", "Total Geral", "23.800,00", "672,00" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(figure))) << figure << "\n" << qPrintable(text);
}

TEST_F(HostRoadTest, WithholdingWithoutThePrintRightDisablesBothButtons)
{
    const QString db = database({ QStringLiteral("withholding_notes") });
    // Has to run before the host starts, so that the form opens on a database with no permission
    // rows at all.
    sql(db, QStringLiteral("delete from KORVO.PERMISSAO_ACAO"));
    const HostRun run
        = host(KORVO_WITHHOLDING, db, QStringLiteral("show B_Visualiza\nshow B_Imprime\nclose\n"));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.out + run.err);
    // Any caption is accepted between the quotes; only the state after it matters, so a new
    // wording does not break the test.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("SHOW B_Visualiza \"[^\"]*\" disabled"))
                    .match(run.out)
                    .hasMatch())
        << qPrintable(run.out);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("SHOW B_Imprime \"[^\"]*\" disabled"))
                    .match(run.out)
                    .hasMatch())
        << qPrintable(run.out);
}

// The same rule as on the FUNRURAL form, but with this form's own wording and through B_Visualiza:
// a refused preview fails the run with 6 just as a refused print does.
TEST_F(HostRoadTest, WithholdingReversedDates)
{
    const HostRun run = host(KORVO_WITHHOLDING, database({ QStringLiteral("withholding_notes") }),
        QStringLiteral("set AdrockDateTimeEdit1 29/02/2024\nset AdrockDateTimeEdit2 01/01/2024\n"
                       "click B_Visualiza\nclose\n"));
    EXPECT_EQ(run.exitCode, 6) << qPrintable(run.out + run.err);
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("MESSAGE error \"Data Inicial não pode ser maior que a Data Final!\"")))
        << qPrintable(run.out);
}

// A database error in the middle of a print goes to the error window, which
// the script mode reports like a message box; nothing was printed, so the run
// fails.
TEST_F(HostRoadTest, AFailedPrintIsReportedAndFailsTheRun)
{
    const QString db = database(kFunruralW127);
    // With the table gone the form still opens and takes its filters; the error comes only once
    // the print needs the table.
    sql(db, QStringLiteral("DROP TABLE KORVO_MAT.TRIBUTACAO_ENTRADA"));
    const HostRun run = host(KORVO_RURALACQ, db,
        QStringLiteral("set EditDataInicial 01/01/2024\nset EditDataFinal 31/01/2024\n"
                       "click B_Imprime\nwait-idle\nclose\n"));
    EXPECT_EQ(run.exitCode, 6) << qPrintable(run.out + run.err);
    // The database's wording is left open. Naming the table is enough to show that the cause
    // reached the clerk and not just a general failure.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^MESSAGE error \".*TRIBUTACAO_ENTRADA.*\"$"),
        QRegularExpression::MultilineOption)
                    .match(run.out)
                    .hasMatch())
        << qPrintable(run.out);
    EXPECT_FALSE(run.out.contains(QStringLiteral("PRINTED"))) << qPrintable(run.out);
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("print or preview actions printed or showed nothing")))
        << qPrintable(run.err);
}

// The path lies in the test's own new folder, so nothing can be there. The database is real,
// though empty of fixtures, which leaves the module as the one thing that can fail.
TEST_F(HostRoadTest, AModuleThatIsNotThereFailsTheHost)
{
    const HostRun run
        = host(dir.filePath(QStringLiteral("missing.so")), database({}), QStringLiteral("close\n"));
    // Any status but 0 will do; the reason is checked on standard error.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("cannot load"))) << qPrintable(run.err);
}

} // namespace
