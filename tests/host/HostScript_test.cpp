// The demo host's command line and script parsing.

#include "host/HostOptions.h"
#include "host/ScriptRunner.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace korvo::host;

// Nine options go through one call, so a parser that took one option's value for the next option's
// name would shift the rest and fail here. --modeless has no value: the next item is already
// --clock-offset.
TEST(HostOptionsTest, ReadsEveryOption)
{
    QString error;
    const auto options = parseHostOptions(
        { "--module", "m.so", "--db", "x.db", "--language", "2", "--company", "5", "--user", "ANA",
            "--modeless", "--clock-offset", "10801", "--script", "s.txt", "--pdf-dir", "out" },
        error);
    // Stops the test before an empty result is dereferenced, and prints the parser's own reason.
    ASSERT_TRUE(options) << qPrintable(error);
    // A module named without a folder is the one in the current folder.
    EXPECT_EQ(options->modulePath, QDir::current().absoluteFilePath("m.so"));
    // Unlike the module path, the database, script and PDF folder come back as they were typed.
    EXPECT_EQ(options->database, "x.db");
    EXPECT_EQ(options->language, 2);
    EXPECT_EQ(options->company, 5);
    EXPECT_EQ(options->user, "ANA");
    EXPECT_TRUE(options->modeless);
    // 10801 is one second more than three hours (3 * 3600 = 10800), so an offset cut to whole
    // hours or minutes would not match.
    EXPECT_EQ(options->clockOffsetSeconds, 10801);
    EXPECT_EQ(options->scriptPath, "s.txt");
    EXPECT_EQ(options->pdfDir, "out");
}

TEST(HostOptionsTest, RefusesMistakes)
{
    // One mistake in each list: no module, no database, a word where a number belongs, an option
    // whose value is missing at the end, and an unknown option.
    const QList<QStringList> wrong = {
        { "--db", "x.db" },
        { "--module", "m.so" },
        { "--module", "m.so", "--db", "x.db", "--language", "two" },
        { "--module", "m.so", "--db", "x.db", "--company" },
        { "--module", "m.so", "--db", "x.db", "--colour", "red" },
    };
    for (const QStringList& args : wrong) {
        // A new string in each round, so that text left by the list before cannot satisfy the
        // check that a reason was given.
        QString error;
        EXPECT_FALSE(parseHostOptions(args, error)) << qPrintable(args.join(' '));
        EXPECT_FALSE(error.isEmpty());
    }
}

// An offset that is no finite number of seconds, or one that takes the
// server's clock out of every date it can hold, is refused at once.
TEST(HostOptionsTest, RefusesAClockOffsetThatIsNoUsableNumber)
{
    // Not-a-number and the infinities can be read as floating-point values, so a successful
    // conversion is not enough. 1e300 is finite but too large, 3155760001 is one more than the
    // size accepted below, and "ten" is no number.
    for (const char* offset : { "nan", "inf", "-inf", "1e300", "3155760001", "ten" }) {
        QString error;
        EXPECT_FALSE(parseHostOptions(
            { "--module", "m.so", "--db", "x.db", "--clock-offset", offset }, error))
            << offset;
        EXPECT_TRUE(error.startsWith("--clock-offset takes a number of seconds"))
            << qPrintable(error);
        // The refused value is repeated in the message as it was typed.
        EXPECT_TRUE(error.contains(QLatin1String(offset))) << qPrintable(error);
    }
    // The limit itself is still accepted, here on the negative side. It is beyond a 32-bit
    // integer, so the field has to be wider. A module path that is already absolute stays
    // unchanged.
    QString error;
    const auto options = parseHostOptions(
        { "--module", "/m.so", "--db", "x.db", "--clock-offset", "-3155760000" }, error);
    ASSERT_TRUE(options) << qPrintable(error);
    EXPECT_EQ(options->clockOffsetSeconds, -3155760000.0);
    EXPECT_EQ(options->modulePath, "/m.so");
}

TEST(ScriptParseTest, StepsWithTheirArguments)
{
    QString error;
    const auto steps = parseScript(QStringLiteral("# a comment\n\nset EditDataInicial 01/01/2024\n"
                                                  "set memo 1\\n2\nclick B_Imprime\nkey Edt F3\n"
                                                  "show B_Sair\nwait-idle\nclose\n"),
        error);
    // A failed parse also gives an empty list, so the error text is what tells failure from a
    // script without steps.
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    ASSERT_EQ(steps.size(), 7);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].command, "set");
    EXPECT_EQ(steps[0].object, "EditDataInicial");
    EXPECT_EQ(steps[0].argument, "01/01/2024");
    // In the script this is a backslash and an n, four characters in all with the digits; parsing
    // leaves the pair undecoded.
    EXPECT_EQ(steps[1].argument, "1\\n2");
    EXPECT_EQ(steps[2].object, "B_Imprime");
    EXPECT_EQ(steps[3].argument, "F3");
    EXPECT_EQ(steps[4].command, "show");
    EXPECT_EQ(steps[6].command, "close");
}

// The file name holds a space and an accented letter. Cutting at the space, as between a set
// step's object and its value, would lose the end of the name.
TEST(ScriptParseTest, SnapshotTakesTheRestOfTheLineAsItsFile)
{
    QString error;
    const auto steps
        = parseScript(QStringLiteral("snapshot docs/images/o formulário.png\n"), error);
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps[0].command, "snapshot");
    EXPECT_EQ(steps[0].argument, QStringLiteral("docs/images/o formulário.png"));
}

TEST(ScriptParseTest, NamesTheBadLine)
{
    // In turn: no object, an unknown command, a word too many, no key name, and no file. Each text
    // is a single line, so the line to name is 1.
    for (const char* text :
        { "click\n", "jump B_Sair\n", "close now\n", "key Edt\n", "snapshot\n" }) {
        QString error;
        // One bad line yields no steps at all, so a script is not run halfway up to its mistake.
        EXPECT_TRUE(parseScript(QString::fromLatin1(text), error).isEmpty());
        EXPECT_TRUE(error.startsWith(QStringLiteral("line 1:"))) << qPrintable(error);
    }
}

// --archive shows a file alone: no module or database with it, and none needed.
TEST(HostOptionsTest, AnArchiveStandsAlone)
{
    QString error;
    const auto options
        = parseHostOptions({ "--archive", "fis020.raf", "--script", "s.txt" }, error);
    ASSERT_TRUE(options) << qPrintable(error);
    EXPECT_EQ(options->archive, "fis020.raf");
    EXPECT_EQ(options->scriptPath, "s.txt");
    // An archive is refused beside a module or a database, and also when its own file name is
    // missing.
    for (const QStringList& args :
        QList<QStringList> { { "--archive", "a.raf", "--module", "m.so" },
            { "--archive", "a.raf", "--db", "x.db" }, { "--archive" } }) {
        EXPECT_FALSE(parseHostOptions(args, error)) << qPrintable(args.join(' '));
        EXPECT_FALSE(error.isEmpty());
    }
}
