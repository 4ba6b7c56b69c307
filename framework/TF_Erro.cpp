/*
 * Turns an exception into something the user can read. Translate takes the message text and sends
 * it down the accounting path or the ordinary one; the ordinary path, and the accounting path
 * after a failure, end in showMessage, which fills the memo and either calls the display listener
 * or opens the window modally. The m_translating flag spans that whole time, database calls
 * included, and diverts errors raised meanwhile to a plain box. The text kept in sMensagemTecnica
 * feeds the clipboard action.
 */
#include "framework/TF_Erro.h"

#include "data/ModuleSession.h"
#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/query.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/guard.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/widgets/speed_button.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>

using platform::runtime::Application;
using platform::runtime::connectGuarded;

namespace {

const QString kAccounting = QStringLiteral("CTB_ONLINE");

QPixmap backgroundPicture(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    // The rectangle is inset because the pen is 2 pixels wide: at 479 by 208 it starts at (1,1)
    // and measures 477 by 206, which keeps the line inside the picture.
    p.drawRect(QRect(QPoint(1, 1), size - QSize(2, 2)));
    p.fillRect(QRect(0, 0, 150, size.height()), QColor(230, 236, 246));
    return pm;
}

// A function-local static is built on first use, so setting the listener does not depend on the
// start-up order of other statics. It starts empty, which means the window is shown.
TF_Erro::DisplayListener& displayListener()
{
    static TF_Erro::DisplayListener listener;
    return listener;
}

// Runs one statement on the module's session. Errors go to the caller, which decides whether the
// next step still runs.
void runStatement(const QString& text)
{
    platform::db::Query query(korvo::data::moduleSession(), QStringLiteral("Data_Base"));
    query.sql() = QStringList { text };
    query.execSQL();
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent)
    : platform::runtime::Form(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    // Without a frame there is no title bar to close the window by; the OK button and the menu's
    // Fechar both go through SpeedButton1Click.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    setCenteredOnScreen(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    setFont(f);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // Created first, so the widgets made after it stack above this picture, which fills the
    // window.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setPixmap(backgroundPicture(size()));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memoPal = Memo1->palette();
    memoPal.setColor(QPalette::Text, QColor(0, 0, 128));
    Memo1->setPalette(memoPal);

    SpeedButton1 = new platform::widgets::SpeedButton(
        QStringLiteral("SpeedButton1"), QStringLiteral("&OK"), QString(), this);
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setFixedSize(100, 25);
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this,
        [this] { Copiarinformaestcnicas1Click(); });
    connectGuarded(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    setPopupMenu(Memo1, PopupMenu1);
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::setDisplayListener(DisplayListener listener)
{
    displayListener() = std::move(listener);
}

void TF_Erro::installAsExceptionHandler()
{
    // The handler captures this window, so the window must outlive its use as the handler.
    Application::instance().setExceptionHandler(
        [this](QObject* sender, const std::exception& e) { Translate(sender, e); });
}

QString TF_Erro::messageOf(const std::exception& error)
{
    if (auto* e = dynamic_cast<const platform::runtime::Exception*>(&error))
        return e->message();
    return QString::fromUtf8(error.what());
}

QString TF_Erro::TextoInformacoesTecnicas(const QString& memoText, const QString& mensagemTecnica)
{
    const QString crlf = QStringLiteral("\r\n");
    // The memo's text as its lines, each ended by a line break.
    QString shown = memoText;
    // Both line-break styles are brought to a single "\n" first, so the split leaves no stray "\r"
    // at the end of a line.
    shown.replace(crlf, QStringLiteral("\n"));
    QStringList lines = shown.split(QLatin1Char('\n'));
    // Drops one trailing empty piece, the result of a final line break: "A\nB\n" and "A\nB" both
    // give two lines. An empty memo splits into one empty piece and ends with no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString memoItem;
    for (const QString& line : lines)
        memoItem += line + crlf;

    const QStringList items { QStringLiteral("****** Mensagem Exibida ******"), memoItem, QString(),
        QStringLiteral("****** Mensagem Técnica ******"), mensagemTecnica };
    QString text;
    // The memo item already ends in a line break and gets another here; the empty item after it
    // adds the second blank line.
    for (const QString& item : items)
        text += item + crlf;
    return text;
}

void TF_Erro::SpeedButton1Click() { setModalResult(mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // Uses the memo's current text together with the raw message stored by the last showMessage
    // call.
    QApplication::clipboard()->setText(
        TextoInformacoesTecnicas(Memo1->toPlainText(), sMensagemTecnica));
}

void TF_Erro::Translate(QObject*, const std::exception& error) noexcept
{
    // Declared outside the try so that the last-resort box can still show it; it stays empty if
    // messageOf itself throws.
    QString message;
    try {
        message = messageOf(error);
        if (m_translating) {
            // Qt refuses a second modal loop on this window: a plain box.
            platform::runtime::messageDlg(
                message, platform::runtime::MsgDlgType::Error, platform::runtime::MsgButton::OK);
            return;
        }
        // Stays set through the database calls and the modal windows, whose event loops can
        // deliver further errors here. The Reset object clears it on every way out of the block,
        // exceptions included.
        m_translating = true;
        struct Reset
        {
            bool& flag;
            ~Reset() { flag = false; }
        } reset { m_translating };
        if (message.contains(kAccounting))
            translateAccounting(message);
        else
            translateOrdinary(message);
    } catch (...) {
        // Last resort: the window itself failed.
        try {
            platform::runtime::messageDlg(
                message, platform::runtime::MsgDlgType::Error, platform::runtime::MsgButton::OK);
        } catch (...) { }
    }
}

// Asks the database for a readable text. A failure here is swallowed, because the original error
// matters more to the user than the failed lookup.
void TF_Erro::translateOrdinary(const QString& message)
{
    QString shown;
    try {
        platform::db::Query query(korvo::data::moduleSession(), QStringLiteral("Data_Base"));
        query.sql() = QStringList { QStringLiteral(
            "select korvo.pkg_erro.mensagem_erro(:1) mensagem from dual") };
        // The message is bound as a parameter and not pasted into the statement, so quotes in it
        // cannot break the SQL.
        query.param(QStringLiteral("1")).setAsString(message);
        query.open();
        shown = query.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (...) {
        shown.clear();
    }
    // No text for it (or no database to ask): the raw message.
    if (shown.isEmpty())
        shown = message;
    showMessage(shown, message);
}

// Works in three steps that do not stop one another: record and list, release the list form, then
// clear. Failures are remembered in one flag and answered once at the end.
void TF_Erro::translateAccounting(const QString& message)
{
    bool failed = false;
    try {
        // The pieces are joined without line breaks; the leading spaces are what separate BEGIN
        // from the call after it.
        runStatement(QStringLiteral("BEGIN")
            + QStringLiteral("  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
            + QStringLiteral("END;"));
        F_ProcessarContabilizacaoInconsistencia
            = Application::instance().createForm<TF_ProcessarContabilizacaoInconsistencia>();
        auto* list = F_ProcessarContabilizacaoInconsistencia;
        // Closed and opened again so that the rows include what the statement above has just
        // recorded.
        list->Q_Inconsistencia.close();
        list->Q_Inconsistencia.open();
        if (!list->Q_Inconsistencia.isEmpty())
            list->showModal();
    } catch (...) {
        failed = true;
    }
    // Runs after success and failure alike, since an exception may come after the form was
    // created. The pointer is then cleared so that it does not refer to a released form.
    if (F_ProcessarContabilizacaoInconsistencia) {
        Application::release(F_ProcessarContabilizacaoInconsistencia);
        F_ProcessarContabilizacaoInconsistencia = nullptr;
    }
    // Has its own try, so the clearing is attempted even when recording or listing failed.
    try {
        runStatement(QStringLiteral("BEGIN")
            + QStringLiteral("  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
            + QStringLiteral("  DELETE KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO;")
            + QStringLiteral("END;"));
    } catch (...) {
        failed = true;
    }
    // One failure in either block is enough. The raw message serves as both the shown and the
    // technical text, as no translation was asked for.
    if (failed)
        showMessage(message, message);
}

void TF_Erro::showMessage(const QString& shown, const QString& technical)
{
    // Stored before the listener test, so it is also up to date when the window is not shown.
    sMensagemTecnica = technical;
    Memo1->setPlainText(shown);
    if (displayListener()) {
        displayListener()(shown);
        return;
    }
    Memo1->setFocus();
    // A visible window just gets the new text, as a second modal run on it must not start.
    if (!isVisible())
        showModal();
}
