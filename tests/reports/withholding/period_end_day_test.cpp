// The withholding report's period at its edges, printed to PDF through the
// form's own run and read back: the period runs from the start date at
// midnight through the whole of the end date, on the entry, issue and due
// date alike, in the plain and the month report
// (erp/fixtures/withholding_period_edges.sql).

#include "WithholdingModule.h"
#include "WithholdingStandIn.h"

#include "reports/withholding/TF_RImpostoRetidoFonte.h"
#include "tests/support/PdfText.h"

#include "platform/report/printer_device.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/widgets/nullable_date_edit.h"
#include "platform/widgets/speed_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::runtime;
using platform::report::PrinterDevice;
using withholding_test::d;

namespace {

enum Basis { Emissao = 0, Entrada = 1, Vencimento = 2 }; // "Período Baseado em"

struct EdgeCase
{
    const char* name;
    Basis basis;
    bool totaliza;
    const char* from;
    const char* to;
    const char* notes; // listed, in the report's order
    const char* base; // "Total Geral"
    const char* imposto;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class PeriodEdges : public ::testing::TestWithParam<EdgeCase>
{
protected:
    void SetUp() override
    {
        Application::instance().setExceptionHandler([this](QObject*, const std::exception& e) {
            routed.append(QString::fromUtf8(e.what()));
        });
        PrinterDevice::setDialogHandler([this](platform::report::PrintRequest& request) {
            request.printer.setOutputFormat(QPrinter::PdfFormat);
            request.printer.setOutputFileName(pdf());
            return true;
        });
    }
    void TearDown() override
    {
        PrinterDevice::resetDialogHandler();
        Application::instance().setExceptionHandler(nullptr);
    }
    QString pdf() const { return dir.filePath(QStringLiteral("impresso.pdf")); }

    withholding_test::ModuleDb env { { QStringLiteral("withholding_notes"),
        QStringLiteral("withholding_period_edges") } };
    QTemporaryDir dir;
    ScriptedMessageBoxes boxes;
    QStringList routed;
    TF_RImpostoRetidoFonte form;
};

// The note numbers of the detail lines: a number, then the date the period
// is based on.
QString listedNotes(const QString& text)
{
    static const QRegularExpression line(
        QStringLiteral("^ *(\\d+) +\\d\\d/\\d\\d/\\d{4}"), QRegularExpression::MultilineOption);
    QStringList notes;
    for (auto it = line.globalMatch(text); it.hasNext();)
        notes << it.next().captured(1);
    return notes.join(QLatin1Char(' '));
}

TEST_P(PeriodEdges, WholeEndDayInNextDayOut)
{
    const EdgeCase& c = GetParam();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.DBLookupComboBox1->setCurrentIndex(form.DBLookupComboBox1->findData(1));
    form.AdrockDateTimeEdit1->setDate(d(c.from));
    form.AdrockDateTimeEdit2->setDate(d(c.to));
    form.setRadioGroup1ItemIndex(c.basis);
    form.cbTotalizaMesAno->setChecked(c.totaliza);
    form.B_Imprime->click();
    ASSERT_TRUE(routed.isEmpty()) << routed.join('\n').toStdString();
    ASSERT_EQ(boxes.count(), 0);

    const QString text = korvo::testing::pdfText(pdf());
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(listedNotes(text).toStdString(), c.notes);
    const QString totals = QStringLiteral(" +%1 +%2 *$")
                               .arg(QRegularExpression::escape(QString::fromLatin1(c.base)),
                                   QRegularExpression::escape(QString::fromLatin1(c.imposto)));
    const auto line = [](const QString& pattern) {
        return QRegularExpression(pattern, QRegularExpression::MultilineOption);
    };
    EXPECT_TRUE(text.contains(line(QStringLiteral("Total Geral") + totals)));
    // The month report has one month, June, with the period's whole total.
    EXPECT_EQ(text.count(QStringLiteral("SubTotal Mês")), c.totaliza ? 1 : 0);
    if (c.totaliza) {
        EXPECT_TRUE(text.contains(line(QStringLiteral("SubTotal Mês +JUNHO +/ 2024") + totals)));
    }
    // The heading shows the period as typed, without times.
    const char* const basis[] = { "Emissao", "Entrada", "Vencimento" };
    EXPECT_TRUE(text.contains(QStringLiteral("%1 à %2 Baseado na Data de %3")
                                  .arg(QString::fromLatin1(c.from), QString::fromLatin1(c.to),
                                      QString::fromLatin1(basis[c.basis]))));
}

// Notes nn1 (31/05 23:59:59) and nn4 (01/07 00:00:00) are never in June;
// nn2 (01/06 00:00:00) and nn3 (30/06 23:59:59) always are.
INSTANTIATE_TEST_SUITE_P(Bases, PeriodEdges,
    ::testing::Values(EdgeCase { "entry_plain", Entrada, false, "01/06/2024", "30/06/2024", "32 33",
                          "6.000,00", "60,00" },
        EdgeCase { "entry_month", Entrada, true, "01/06/2024", "30/06/2024", "32 33", "6.000,00",
            "60,00" },
        EdgeCase { "issue_plain", Emissao, false, "01/06/2024", "30/06/2024", "42 43", "6.000,00",
            "60,00" },
        EdgeCase { "issue_month", Emissao, true, "01/06/2024", "30/06/2024", "42 43", "6.000,00",
            "60,00" },
        EdgeCase { "due_plain", Vencimento, false, "01/06/2024", "30/06/2024", "52 53", "6.000,00",
            "60,00" },
        EdgeCase { "due_month", Vencimento, true, "01/06/2024", "30/06/2024", "52 53", "6.000,00",
            "60,00" },
        // A period of one day reports that whole day.
        EdgeCase { "entry_last_day_alone", Entrada, false, "30/06/2024", "30/06/2024", "33",
            "4.000,00", "40,00" },
        EdgeCase { "issue_last_day_alone", Emissao, true, "30/06/2024", "30/06/2024", "43",
            "4.000,00", "40,00" },
        EdgeCase { "due_last_day_alone", Vencimento, false, "30/06/2024", "30/06/2024", "53",
            "4.000,00", "40,00" },
        EdgeCase { "due_first_day_alone", Vencimento, true, "01/06/2024", "01/06/2024", "52",
            "2.000,00", "20,00" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
