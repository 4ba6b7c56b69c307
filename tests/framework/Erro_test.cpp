// The error window and exception handler against the stand-in database:
// both branches of Translate, its fallbacks, the clipboard text, closing.
#include "FrameworkDb.h"

#include "framework/TF_Erro.h"
#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/silent_abort.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/guard.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/widgets/cx_grid.h"
#include "platform/widgets/speed_button.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform::runtime;

// The module's start-up unit defines it in a module.
TF_Erro* F_Erro = nullptr;

namespace {

// Two rows for company 1, waiting to be recorded by the accounting branch; the tests that use them
// expect a count of two in the list's footer.
const char* kPending = "INSERT INTO KORVO_FIS.INCONSISTENCIA_PENDENTE "
                       "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES "
                       "(1, julianday('2026-03-06') - 2415018.5, 1002, 'NFE', '000.000.457', "
                       "'Conta não informada.'),"
                       "(1, julianday('2026-03-05') - 2415018.5, 1001, 'NFE', '000.000.456', "
                       "'Centro de custo inativo.')";

// The real error window is installed as the exception handler, while plain message boxes are
// scripted, so a test can tell which of the two an error reached.
class ErroTest : public ::testing::Test, protected framework_test::FrameworkDb
{
protected:
    void SetUp() override
    {
        erro = new TF_Erro;
        F_Erro = erro;
        erro->installAsExceptionHandler();
        db.exec("select korvo_pkg_korvo_set_empresa(1)");
    }
    // The handler is removed before the window it leads to is deleted. Objects released with
    // deleteLater are flushed by hand, as no event loop is running here to do it.
    void TearDown() override
    {
        Application::instance().setExceptionHandler(nullptr);
        delete erro;
        F_Erro = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs `raise` through the guard; while a modal window is up, `whileShown`
    // runs once and then the window is closed with OK (unless it closed it).
    void route(const std::function<void()>& raise, const std::function<void()>& whileShown = {})
    {
        shownCount = 0;
        // A modal window blocks runGuarded in its own event loop. The zero-interval timer fires
        // inside that loop, which is the only way to act on the window while it is up.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            // Stopped before the callback runs, because a callback that waits spins the event loop
            // again and would otherwise be entered and counted a second time.
            poll.stop();
            ++shownCount;
            shownWindow = modal;
            // The texts are copied before the callback and before closing, so they are what the
            // window showed when it came up.
            if (modal == erro) {
                shownMemo = erro->Memo1->toPlainText();
                shownTechnical = erro->sMensagemTecnica;
            }
            if (whileShown)
                whileShown();
            // Only the error window is closed here. A test that brings up the inconsistency list
            // must close it in its callback, or the modal loop does not end.
            if (modal == erro && erro->isVisible())
                erro->SpeedButton1->click();
        });
        poll.start();
        runGuarded(nullptr, raise);
        // Reached with the timer still running when no modal window came up; shownCount is then 0.
        poll.stop();
    }

    // Reads a call counter from the session state, so a test can tell that the clearing routine
    // ran even when there were no rows to clear.
    QString zeraCalls() { return db.scalar("select korvo_estado_sessao('ZERA_INCONSISTENCIA')"); }
    QString recorded()
    {
        return db.scalar("select count(*) from KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO");
    }

    TF_Erro* erro = nullptr;
    ScriptedMessageBoxes boxes;
    int shownCount = 0;
    // Kept for comparing addresses only, since the window may be gone once route returns.
    QWidget* shownWindow = nullptr;
    QString shownMemo;
    QString shownTechnical;
};

} // namespace

// The window shows the translated text while the raw message is kept beside it, and the copy
// action has to put both on the clipboard. The copy is taken in the callback, while the window is
// still open.
TEST_F(ErroTest, OracleErrorShowsTheServersTextAndKeepsTheRawOne)
{
    const QString raw = "ORA-00001: unique constraint (KORVO_FIS.PK_EMPRESA) violated";
    QString copied;
    route([&] { throw Exception(raw); },
        [&] {
            erro->Copiarinformaestcnicas1->trigger();
            copied = QApplication::clipboard()->text();
        });
    ASSERT_EQ(shownCount, 1);
    EXPECT_EQ(shownWindow, erro);
    EXPECT_EQ(shownMemo, "Registro já cadastrado.");
    EXPECT_EQ(shownTechnical, raw);
    EXPECT_EQ(copied,
        "****** Mensagem Exibida ******\r\nRegistro já cadastrado.\r\n\r\n\r\n"
        "****** Mensagem Técnica ******\r\n"
            + raw + "\r\n");
    EXPECT_EQ(boxes.count(), 0);
}

struct CopyCase
{
    const char* name;
    QString memo;
    QString technical;
    QString expected;
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class ErroCopy : public ::testing::TestWithParam<CopyCase>
{
};

// The text builder is a static function of the two strings, so the cases need neither a window nor
// a clipboard.
TEST_P(ErroCopy, ClipboardText)
{
    EXPECT_EQ(TF_Erro::TextoInformacoesTecnicas(GetParam().memo, GetParam().technical),
        GetParam().expected);
}

// Line feeds in the memo become CR LF and each memo line ends with one, followed by two blank
// lines. An empty memo adds no line of its own, so only those two blank lines stand between its
// heading and the next.
INSTANTIATE_TEST_SUITE_P(Texts, ErroCopy,
    ::testing::Values(CopyCase { "one_line", "Número inválido.", "ORA-01722: invalid number",
                          "****** Mensagem Exibida ******\r\nNúmero inválido.\r\n\r\n\r\n"
                          "****** Mensagem Técnica ******\r\nORA-01722: invalid number\r\n" },
        CopyCase { "two_lines", "Linha 1\nLinha 2", "X",
            "****** Mensagem Exibida ******\r\nLinha 1\r\nLinha 2\r\n\r\n\r\n"
            "****** Mensagem Técnica ******\r\nX\r\n" },
        CopyCase { "empty_memo", "", "X",
            "****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\nX\r\n" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErroTest, NoTextFromTheServerShowsTheRawMessage)
{
    route([] { throw Exception("Falha sem código conhecido"); });
    ASSERT_EQ(shownCount, 1);
    EXPECT_EQ(shownMemo, "Falha sem código conhecido");
}

// The environment variable and the open connection are both taken away, so the lookup of a
// friendlier text cannot succeed. That second failure must not raise a box of its own: the user
// sees only the original error.
TEST_F(ErroTest, UnreachableDatabaseShowsTheRawMessage)
{
    qunsetenv("KORVO_DB");
    module->Database1.detach();
    route([] { throw Exception("ORA-03113: end-of-file on communication channel"); });
    ASSERT_EQ(shownCount, 1);
    EXPECT_EQ(shownMemo, "ORA-03113: end-of-file on communication channel");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ErroTest, EnterAndOkBothClose)
{
    route([] { throw Exception("ORA-01476: divisor is equal to zero"); },
        [&] {
            // A failed ASSERT leaves only this lambda; route then still finds the window visible
            // and closes it with OK.
            ASSERT_TRUE(QTest::qWaitForWindowActive(erro));
            EXPECT_TRUE(erro->Memo1->hasFocus());
            QTest::keyClick(erro->Memo1, Qt::Key_Return);
        });
    EXPECT_EQ(shownCount, 1);
    EXPECT_FALSE(erro->isVisible());
    EXPECT_EQ(erro->modalResult(), Form::mrOk);
    // The second pass has no callback, so OK is what closes the window. route resets the counter,
    // hence 1 again and not 2.
    route([] { throw Exception("ORA-01476: divisor is equal to zero"); });
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(erro->modalResult(), Form::mrOk);
}

// The second error is raised inside the first one's modal loop. It goes to a plain box and leaves
// the first error's technical text untouched.
TEST_F(ErroTest, ASecondErrorWhileTheWindowIsUpGoesToAPlainBox)
{
    route([] { throw Exception("ORA-00001: primeiro"); },
        [&] { runGuarded(nullptr, [] { throw Exception("segundo"); }); });
    EXPECT_EQ(shownCount, 1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "segundo");
    EXPECT_EQ(boxes.shown()[0].type, MsgDlgType::Error);
    EXPECT_EQ(erro->sMensagemTecnica, "ORA-00001: primeiro");
}

TEST_F(ErroTest, SilentAbortNeverReachesTheWindow)
{
    route([] { throw SilentAbort(); });
    EXPECT_EQ(shownCount, 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ErroTest, AccountingErrorListsTheRowsThenClearsThem)
{
    db.exec(kPending);
    // A marker value: finding it unchanged at the end proves that the accounting branch never
    // filled in the error window.
    erro->sMensagemTecnica = "anterior";
    int rows = -1;
    QString footer;
    route([] { throw Exception("ORA-20100: CTB_ONLINE: lançamento não contabilizado"); },
        [&] {
            // The global points to the list only while it is up; after route it is null again.
            auto* list = F_ProcessarContabilizacaoInconsistencia;
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(shownWindow, list);
            rows = list->cxGrid1->rowCount();
            footer = list->cxGrid1->footerText(0);
            list->B_Sair->click();
        });
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(footer, "Total:2");
    EXPECT_EQ(recorded(), "0");
    EXPECT_EQ(zeraCalls(), "1");
    EXPECT_EQ(erro->sMensagemTecnica, "anterior");
    EXPECT_FALSE(erro->isVisible());
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

// Both session counters read 1: recording was tried, found nothing to list, and clearing ran all
// the same.
TEST_F(ErroTest, AccountingErrorWithoutRowsShowsNothingAndStillClears)
{
    route([] { throw Exception("CTB_ONLINE"); });
    EXPECT_EQ(shownCount, 0);
    EXPECT_EQ(zeraCalls(), "1");
    EXPECT_EQ(db.scalar("select korvo_estado_sessao('GRAVA_INCONSISTENCIA')"), "1");
}

// In lower case the text is an ordinary error: it reaches the error window, and the clearing
// counter stays at 0.
TEST_F(ErroTest, AccountingMarkerIsCaseSensitive)
{
    route([] { throw Exception("ctb_online: erro"); });
    ASSERT_EQ(shownCount, 1);
    EXPECT_EQ(shownWindow, erro);
    EXPECT_EQ(shownMemo, "ctb_online: erro");
    EXPECT_EQ(zeraCalls(), "0");
}

// The rows are recorded before the list fails, so a count of 0 afterwards shows that clearing does
// not depend on the list having opened.
TEST_F(ErroTest, FailingListStillClearsAndShowsTheOriginalMessage)
{
    db.exec(kPending);
    // Without a session company the list cannot read its company name.
    db.exec("select korvo_pkg_korvo_set_empresa(null)");
    route([] { throw Exception("CTB_ONLINE: falhou"); });
    ASSERT_EQ(shownCount, 1);
    EXPECT_EQ(shownWindow, erro);
    EXPECT_EQ(shownMemo, "CTB_ONLINE: falhou");
    EXPECT_EQ(recorded(), "0");
    EXPECT_EQ(zeraCalls(), "1");
}

// With no database at all, recording fails too, yet the user still gets the original message and
// no box about the lost connection.
TEST_F(ErroTest, FailingRecordingSkipsNothingAndShowsTheOriginalMessage)
{
    qunsetenv("KORVO_DB");
    module->Database1.detach();
    route([] { throw Exception("CTB_ONLINE: sem conexão"); });
    ASSERT_EQ(shownCount, 1);
    EXPECT_EQ(shownMemo, "CTB_ONLINE: sem conexão");
    EXPECT_EQ(boxes.count(), 0);
}
