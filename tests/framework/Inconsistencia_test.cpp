// The accounting-inconsistency list over the stand-in's recorded rows.
#include "FrameworkDb.h"

#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/sqlite_stand_in.h"
#include "platform/runtime/exception.h"
#include "platform/widgets/cx_grid.h"

#include <QDateTime>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class InconsistenciaTest : public ::testing::Test, protected framework_test::FrameworkDb
{
protected:
    void SetUp() override
    {
        db.exec("select korvo_pkg_korvo_set_empresa(2)");
        // Server date 05/03/2026 (midday, far from a day's edge).
        const QDateTime target(QDate(2026, 3, 5), QTime(12, 0));
        // The offset is in days: the milliseconds from now to the target divided by 86,400,000,
        // the milliseconds in a day. It is negative once the target lies in the past.
        platform::db::sqlite::setClockOffset(
            db.connection(), QDateTime::currentDateTime().msecsTo(target) / 86400000.0);
        // Longer than the 250 characters the grid shows, so the cut can be seen.
        const QString longText = QString(300, QLatin1Char('x'));
        // Inserted in the order D3, D2, D1, the reverse of the expected listing, so a list that
        // did not sort would fail.
        db.exec("INSERT INTO KORVO_FIS.INCONSISTENCIA_PENDENTE "
                "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES "
                "(2, julianday('2026-03-06') - 2415018.5, 7, 'ACERTO', 'D3', 'curta'),"
                "(2, julianday('2026-03-05') - 2415018.5, 9, 'NFE', 'D2', 'outra'),"
                "(2, julianday('2026-03-05') - 2415018.5, 8, 'ACERTO', 'D1', '"
            + longText + "')");
        // Moves the pending rows into the recorded ones that the list reads; without it the list
        // would be empty.
        db.exec("select korvo_fis_pkg_inconsistencia_contabil_grava_inconsistencia()");
    }
};

} // namespace

// D1 and D2 share a date and are ordered by kind, ACERTO before NFE. D3 is also ACERTO but comes
// last, its date being a day later.
TEST_F(InconsistenciaTest, RowsByDateThenKindWithTheCountInTheFooter)
{
    TF_ProcessarContabilizacaoInconsistencia list;
    auto* grid = list.cxGrid1;
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->cellText(0, 4), "D1");
    EXPECT_EQ(grid->cellText(1, 4), "D2");
    EXPECT_EQ(grid->cellText(2, 4), "D3");
    EXPECT_EQ(grid->cellText(0, 1), "05/03/2026");
    EXPECT_EQ(grid->footerText(0), "Total:3");
    EXPECT_EQ(list.windowTitle(), "Inconsistências Contábeis");
    const QStringList captions { "Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição" };
    // Five widths for six columns: the last column's width is not checked.
    const QList<int> widths { 76, 74, 69, 126, 146 };
    for (int c = 0; c < captions.size(); ++c)
        EXPECT_EQ(grid->columnCaption(c), captions[c]);
    for (int c = 0; c < widths.size(); ++c)
        EXPECT_EQ(grid->columnWidth(c), widths[c]);
}

// Row 0 is D1, the row with the 300 characters. The field still holds them all, so the cut belongs
// to the grid's display.
TEST_F(InconsistenciaTest, LongDescriptionIsCutInTheGridOnly)
{
    TF_ProcessarContabilizacaoInconsistencia list;
    EXPECT_EQ(list.cxGrid1->cellText(0, 5).size(), 250);
    list.Q_Inconsistencia.first();
    EXPECT_EQ(list.Q_Inconsistencia.fieldByName("DESCRICAO_ERRO").asString().size(), 300);
}

TEST_F(InconsistenciaTest, HeaderTextsOfTheReport)
{
    TF_ProcessarContabilizacaoInconsistencia list;
    // The accented letters stay in lower case because SQLite's own upper() changes ASCII letters
    // only.
    EXPECT_EQ(list.sEmpresaContabil, "AçãO LTDA");
    // The period ends on the 5th although D3 is dated the 6th, so it is not taken from the dates
    // of the rows.
    EXPECT_EQ(list.sPeriodoContabil, "05/03/2026 a 05/03/2026");
}

// Here Enter stays in the pack grid, whereas on a form with the Enter rule it moves to the next
// control.
TEST_F(InconsistenciaTest, EnterInTheGridKeepsTheFocusThere)
{
    TF_ProcessarContabilizacaoInconsistencia list;
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.cxGrid1->view()->setFocus();
    QTest::keyClick(list.cxGrid1->view(), Qt::Key_Return);
    EXPECT_TRUE(list.cxGrid1->view()->hasFocus());
}

TEST_F(InconsistenciaTest, PrintWithoutTheReportRaises)
{
    TF_ProcessarContabilizacaoInconsistencia list;
    EXPECT_THROW(list.B_ImprimeClick(), platform::runtime::Exception);
    QString device;
    TF_ProcessarContabilizacaoInconsistencia::setReportRunner(
        [&](TF_ProcessarContabilizacaoInconsistencia&, const QString& d) { device = d; });
    list.B_ImprimeClick();
    // The runner is static and captures a local by reference, so it must be taken out before the
    // test returns.
    TF_ProcessarContabilizacaoInconsistencia::setReportRunner(nullptr);
    EXPECT_EQ(device, "Printer");
}
