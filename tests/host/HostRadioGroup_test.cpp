// The host's script sets a radio group by an item's index or caption; a value
// that names none of the group's items is a step error (status 5), not a
// group left with no choice that then prints another report.

#include "tests/host/HostProcess.h"
#include "tests/support/PdfText.h"

#include <QRegularExpression>

namespace {

using korvo::testing::HostOutput;

struct RadioValue
{
    const char* name;
    const char* value;
    const char* error; // the step's error; empty: accepted
    const char* heading; // accepted: the report printed
};

// gtest calls this to describe a row in its messages; without it a row would be printed as the raw
// bytes of its pointers.
void PrintTo(const RadioValue& c, std::ostream* os) { *os << c.name; }

class HostRadioGroupTest : public ::testing::TestWithParam<RadioValue>
{
protected:
    // The database is built once for all the rows, since it takes two runs of another program; the
    // rows only print from it.
    static void SetUpTestSuite()
    {
        dir = std::make_unique<QTemporaryDir>();
        db = korvo::testing::standInWithFixtures(
            *dir, QStringLiteral("erp.db"), korvo::testing::kFunruralJanuaryFixtures);
    }
    // Deleting the object removes the folder with the database, the scripts and the PDFs.
    static void TearDownTestSuite() { dir.reset(); }

    static inline std::unique_ptr<QTemporaryDir> dir;
    static inline QString db;
};

TEST_P(HostRadioGroupTest, OnlyTheGroupsItems)
{
    const RadioValue& c = GetParam();
    // A folder for each row, so a report printed by one row is not mistaken for another's.
    const QString pdfDir = dir->filePath(QStringLiteral("pdf-%1").arg(QLatin1String(c.name)));
    // The radio group is set on the script's third line, which is the number the expected error
    // names. Adding a line before it changes that number.
    const HostOutput run = korvo::testing::runHostScript(*dir,
        QStringLiteral("set EditDataInicial 01/01/2024\nset EditDataFinal 31/01/2024\n"
                       "set rdgTipoRelatorio %1\nclick B_Imprime\nwait-idle\nclose\n")
            .arg(QString::fromUtf8(c.value)),
        { QStringLiteral("--module"), QStringLiteral(KORVO_RURALACQ), QStringLiteral("--db"), db,
            QStringLiteral("--pdf-dir"), pdfDir });
    const auto printed = QRegularExpression(
        QStringLiteral("^PRINTED (\\S+) pages=\\d+$"), QRegularExpression::MultilineOption)
                             .match(run.out);
    // Tests the first character: an empty text, not a null pointer, marks a value that is
    // accepted.
    if (*c.error) {
        EXPECT_EQ(run.exitCode, 5) << qPrintable(run.out + run.err);
        EXPECT_TRUE(
            run.out.contains(QStringLiteral("SCRIPT ERROR line 3: ") + QString::fromUtf8(c.error)))
            << qPrintable(run.out);
        return;
    }
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.out + run.err);
    ASSERT_TRUE(printed.hasMatch()) << qPrintable(run.out);
    const QString text = korvo::testing::pdfText(printed.captured(1));
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.heading))) << qPrintable(text);
}

// The group has items 0 and 1, so 2 is the first index past the end. A refused number is answered
// with the valid range, a refused caption is quoted back. Index 1 and the caption Sintético must
// print the same report.
INSTANTIATE_TEST_SUITE_P(Cases, HostRadioGroupTest,
    ::testing::Values(
        RadioValue { "index_0", "0", "", "Conferência Aquisição Produção Rural (Analítico)" },
        RadioValue { "index_1", "1", "", "Conferência Aquisição Produção Rural (Sintético)" },
        RadioValue {
            "caption", "Sintético", "", "Conferência Aquisição Produção Rural (Sintético)" },
        RadioValue {
            "past_the_last", "2", "rdgTipoRelatorio has no item 2 (its items are 0 to 1)", "" },
        RadioValue {
            "far_past", "99", "rdgTipoRelatorio has no item 99 (its items are 0 to 1)", "" },
        RadioValue {
            "negative", "-5", "rdgTipoRelatorio has no item -5 (its items are 0 to 1)", "" },
        RadioValue { "none", "-1", "rdgTipoRelatorio has no item -1 (its items are 0 to 1)", "" },
        RadioValue { "no_such_caption", "Mensal", "rdgTipoRelatorio has no item 'Mensal'", "" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
