/*
 * Checks that a TranslationTable rewrites a form's captions, hints, texts and the shared message
 * box words when the dispatcher's language changes. The tests build a small form, fill a table
 * with Portuguese, Spanish and English columns, connect a dispatcher and read the widgets back.
 * Rows are matched to the form's class name or to object names, and connecting applies the current
 * language at once.
 */
#include "platform/lang/language_dispatcher.h"
#include "platform/lang/translation_table.h"
#include "platform/runtime/ui/message_box.h"

#include <QAction>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace platform::lang;
using platform::runtime::MessageWords;

namespace {

// Object names are what the caption and hint rows refer to, so renaming one here breaks its link
// with fill().
class BaseForm : public QWidget
{
    Q_OBJECT
public:
    BaseForm()
    {
        setWindowTitle("Relatorio");
        button = new QToolButton(this);
        button->setObjectName("B_Sair");
        button->setText("&Sair");
        action = new QAction("x", this);
        action->setObjectName("Sair1");
    }
    QToolButton* button;
    QAction* action;
};

// Q_OBJECT gives this class its own meta-object name. Without it className() would still say
// BaseForm and the class caption row would match.
class DescendantForm : public BaseForm
{
    Q_OBJECT
};

void fill(TranslationTable& t)
{
    t.addCaption("BaseForm", { "Relatorio", "Reporte", "Report" });
    t.addCaption("B_Sair", { "&Sair", "&Salir", "E&xit" });
    t.addCaption("Sair1", { "&Sair", "&Salir", "E&xit" });
    // Names no object on the form; it must do no harm, and as a caption it must not turn up in
    // text().
    t.addCaption("Missing", { "a", "b", "c" });
    t.addHint("B_Sair", { "Fechar a janela", "Cierre la ventana", "Close the window" });
    t.addText("DataInvalida", { "Data inválida", "Fecha inválida", "Invalid date" });
    // Portuguese keeps the default words, whose warning is "Warning". English uses "Warning!" so
    // the two can be told apart.
    MessageWords pt, es, en;
    es.warning = "Advertencia";
    es.yes = "&Sí";
    en.warning = "Warning!";
    t.setMessageWords({ pt, es, en });
}

// The message box words are process-wide, so a test that changes them must put them back; the
// destructor does so even when an assertion leaves the test early.
struct Restore
{
    MessageWords saved = platform::runtime::messageWords();
    ~Restore() { platform::runtime::setMessageWords(saved); }
};

} // namespace

TEST(TranslationTable, FollowsTheDispatcher)
{
    // Declared first and so destroyed last, after the form and the dispatcher.
    Restore restore;
    LanguageDispatcher d;
    BaseForm form;
    auto* t = new TranslationTable(&form);
    fill(*t);
    EXPECT_EQ(t->text("DataInvalida"), "Data inválida"); // the design column before any language
    t->setDispatcher(&d); // Portuguese applied at once
    EXPECT_EQ(form.button->text(), "&Sair");
    EXPECT_EQ(t->text("Missing"), "");
    EXPECT_EQ(platform::runtime::messageWords().warning, "Warning");

    d.setActive(LanguageDispatcher::Spanish);
    EXPECT_EQ(form.windowTitle(), "Reporte");
    EXPECT_EQ(form.button->text(), "&Salir");
    EXPECT_EQ(form.button->toolTip(), "Cierre la ventana");
    EXPECT_EQ(form.action->text(), "&Salir");
    EXPECT_EQ(t->text("DataInvalida"), "Fecha inválida");
    EXPECT_EQ(platform::runtime::messageWords().warning, "Advertencia");
    EXPECT_EQ(platform::runtime::messageWords().yes, "&Sí");

    d.setActive(LanguageDispatcher::English);
    EXPECT_EQ(form.button->text(), "E&xit");
    EXPECT_EQ(t->text("DataInvalida"), "Invalid date");
    EXPECT_EQ(platform::runtime::messageWords().warning, "Warning!");

    // Unknown languages fall back to the design column.
    d.setActive(9);
    EXPECT_EQ(form.button->text(), "&Sair");
    EXPECT_EQ(form.windowTitle(), "Relatorio");
    EXPECT_EQ(t->text("DataInvalida"), "Data inválida");
}

TEST(TranslationTable, ClassCaptionRowLeavesADescendantsCaptionAlone)
{
    LanguageDispatcher d;
    DescendantForm form;
    form.setWindowTitle("FIS020 - Conferência Aquisição Produção Rural");
    auto* t = new TranslationTable(&form);
    fill(*t);
    // Set before the dispatcher is connected, so the English texts below can only come from
    // setDispatcher applying the current language.
    d.setActive(LanguageDispatcher::English);
    t->setDispatcher(&d);
    EXPECT_EQ(form.windowTitle(), "FIS020 - Conferência Aquisição Produção Rural");
    EXPECT_EQ(form.button->text(), "E&xit");
}

TEST(TranslationTable, WithoutWordsTheBoxesAreLeftAlone)
{
    Restore restore;
    // A marker in place of a real word: it must survive both the connection and a language change,
    // since this table was given no message words.
    MessageWords marked;
    marked.ok = "marked";
    platform::runtime::setMessageWords(marked);
    LanguageDispatcher d;
    BaseForm form;
    auto* t = new TranslationTable(&form);
    t->addCaption("B_Sair", { "&Sair", "&Salir", "E&xit" });
    t->setDispatcher(&d);
    d.setActive(2);
    EXPECT_EQ(platform::runtime::messageWords().ok, "marked");
}

#include "translation_table_test.moc"
