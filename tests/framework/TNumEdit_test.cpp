// The numeric edit driven by real key events, offscreen, with the beep hook
// counting refusals (comma locale, two decimals unless a case says so).
#include "framework/TNumEdit.h"

#include "platform/runtime/format_settings.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/beep.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform::runtime;

namespace {

// Puts the numeric edit and a plain line edit into one shown window. The second box gives the
// focus somewhere to go, which the entry, exit and range tests depend on. The beep hook turns
// refusals into a number a test can compare.
class NumEditFixture
{
public:
    NumEditFixture()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        // The hook captures this, so the destructor has to put the previous one back; otherwise a
        // later beep would write into a dead fixture.
        previousBeep = setBeepHook([this] { ++beeps; });
        window.show();
        // The result is stored instead of asserted because a googletest ASSERT cannot return from
        // a constructor. Tests check activated first: without an active window the focus changes
        // they rely on do not arrive.
        activated = QTest::qWaitForWindowActive(&window);
    }
    ~NumEditFixture() { setBeepHook(previousBeep); }

    // Focus the edit, then put the text and caret as a case wants them.
    void start(const QString& text, int caret, bool selectAll = false)
    {
        // Focus comes before the text because entering the edit rewrites what it holds. In the
        // opposite order a case starting from "12" would begin with "12,00" at two decimals.
        edit->setFocus();
        edit->setText(text);
        // A negative caret means the end of the text, so "12" with -1 puts it at position 2.
        edit->setCursorPosition(caret < 0 ? int(text.size()) : caret);
        // The selection follows the caret, since placing the caret clears a selection.
        if (selectAll)
            edit->selectAll();
        // Reset last, so the count covers just the keys the test sends afterwards.
        beeps = 0;
    }

    QWidget window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int beeps = 0;
    bool activated = false;
    std::function<void()> previousBeep;
};

struct KeyCase
{
    // Also becomes the suffix of the generated test name, so it must be unique within the table
    // and made of letters, digits and underscores.
    const char* name;
    int decimals;
    QString text;
    int caret; // -1: at the end
    bool selectAll;
    QString keys;
    QString expected;
    int expectedCaret; // -1: not checked
    int beeps;
};

// googletest finds this overload by argument-dependent lookup and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class NumEditKeys : public ::testing::TestWithParam<KeyCase>
{
};

} // namespace

TEST_P(NumEditKeys, Table)
{
    const KeyCase& c = GetParam();
    NumEditFixture f;
    ASSERT_TRUE(f.activated);
    // Set before start() fills in the text, because changing the decimals rewrites what the edit
    // holds.
    f.edit->setDecimals(c.decimals);
    f.start(c.text, c.caret, c.selectAll);
    // The characters are sent one after the other as separate key events, so "--" switches the
    // sign on and then off again.
    QTest::keyClicks(f.edit, c.keys);
    EXPECT_EQ(f.edit->text(), c.expected);
    if (c.expectedCaret >= 0) {
        EXPECT_EQ(f.edit->cursorPosition(), c.expectedCaret);
    }
    EXPECT_EQ(f.beeps, c.beeps);
}

// The caret counts the characters to its left. "12,34" with caret 3 stands right after the comma:
// typing 5 gives "12,534", the surplus decimal is cut, and "12,53" remains with the caret at 4.
// "1234" with caret 1 and a comma becomes "1,234", cut to "1,23" with the caret at 2. A sign typed
// into "15,00" at 2 shifts the caret to 3, so it stays beside the same digit.
INSTANTIATE_TEST_SUITE_P(Keys, NumEditKeys,
    ::testing::Values(KeyCase { "full_stop_becomes_comma", 2, "12", -1, false, ".", "12,", 3, 0 },
        KeyCase { "separator_refused_without_decimals", 0, "12", -1, false, ".", "12", -1, 1 },
        KeyCase {
            "digit_after_comma_keeps_two_decimals", 2, "12,34", 3, false, "5", "12,53", 4, 0 },
        KeyCase { "digit_at_the_end_refused", 2, "12,34", -1, false, "5", "12,34", -1, 1 },
        KeyCase { "minus_makes_negative", 2, "15,00", 2, false, "-", "-15,00", 3, 0 },
        KeyCase { "minus_twice_restores", 2, "15,00", 2, false, "--", "15,00", 2, 0 },
        KeyCase { "minus_on_zero_does_nothing", 2, "0,00", 1, false, "-", "0,00", 1, 0 },
        KeyCase { "nothing_before_the_sign", 2, "-15,00", 0, false, "3", "-15,00", -1, 1 },
        KeyCase {
            "minus_still_allowed_before_the_sign", 2, "-15,00", 0, false, "-", "15,00", 0, 0 },
        KeyCase { "second_separator_moves_the_caret", 2, "1,50", 0, false, ",", "1,50", 2, 0 },
        KeyCase { "letter_refused", 2, "12", -1, false, "a", "12", -1, 1 },
        KeyCase { "blank_refused", 2, "12", -1, false, " ", "12", -1, 1 },
        KeyCase { "separator_cuts_to_decimals", 2, "1234", 1, false, ",", "1,23", 2, 0 },
        KeyCase { "separator_with_few_digits_after", 2, "1234", 2, false, ",", "12,34", 3, 0 },
        KeyCase { "all_selected_digit_replaces", 2, "12,34", -1, true, "7", "7", -1, 0 },
        KeyCase { "all_selected_minus_replaces", 2, "12,34", -1, true, "-", "-", -1, 0 },
        KeyCase { "all_selected_separator_replaces", 2, "12,34", -1, true, ",", ",", -1, 0 },
        KeyCase { "three_decimals", 3, "1,234", 2, false, "9", "1,923", 3, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumEdit, ControlKeysOfTheClipboardAndEditing)
{
    NumEditFixture f;
    ASSERT_TRUE(f.activated);
    // Ctrl+C right after the comma copies and does not eat a decimal.
    f.start("12,34", 3);
    // Selects the two characters "12", which is what the clipboard must hold after the copy.
    f.edit->setSelection(0, 2);
    QTest::keyClick(f.edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(f.edit->text(), "12,34");
    EXPECT_EQ(QApplication::clipboard()->text(), "12");
    // Placing the caret drops the selection, so the paste inserts instead of replacing: "12," +
    // "12" + "34" gives four decimals.
    f.edit->setCursorPosition(3);
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.edit->text(), "12,1234"); // paste is not filtered, as before
    EXPECT_EQ(f.beeps, 0);

    // Ctrl+A is no clipboard key: refused.
    QTest::keyClick(f.edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f.beeps, 1);

    // Keys without a character reach the edit untouched.
    f.start("12,34", 0);
    // With the caret at 0, Delete turns "12,34" into "2,34"; End and Backspace then remove the 4.
    QTest::keyClick(f.edit, Qt::Key_Delete);
    QTest::keyClick(f.edit, Qt::Key_End);
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    EXPECT_EQ(f.edit->text(), "2,3");
    EXPECT_EQ(f.beeps, 0);
}

TEST(NumEdit, OnKeyPressMayChangeOrClearTheKey)
{
    NumEditFixture f;
    ASSERT_TRUE(f.activated);
    // The handler gets the key by reference and runs ahead of the filter: 'x' would be refused as
    // a letter, but passes once it has become '9'. A key set to the null character is dropped
    // without a beep, so "x1x" leaves "99".
    f.edit->OnKeyPress = [](QChar& k) {
        if (k == QLatin1Char('x'))
            k = QLatin1Char('9');
        else if (k == QLatin1Char('1'))
            k = QChar();
    };
    f.start("", 0);
    QTest::keyClicks(f.edit, "x1x");
    EXPECT_EQ(f.edit->text(), "99");
    EXPECT_EQ(f.beeps, 0);
}

struct FormatCase
{
    const char* name;
    double value;
    int decimals;
    bool separators;
    QString focused;
    QString painted;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class NumEditFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(NumEditFormat, FocusedTextAndPaintedText)
{
    const FormatCase& c = GetParam();
    // No window or focus is needed here: text() gives the ungrouped form for editing, while
    // paintedText() returns the display form directly.
    TNumEdit edit;
    edit.setDecimals(c.decimals);
    edit.setShowSeparator(c.separators);
    edit.setValue(c.value);
    EXPECT_EQ(edit.text(), c.focused);
    EXPECT_EQ(edit.paintedText(), c.painted);
}

// 2.5 without decimals must give "3", where rounding half to even would give "2". In the same way
// 0.0005 at three decimals goes up to "0,001".
INSTANTIATE_TEST_SUITE_P(Formats, NumEditFormat,
    ::testing::Values(FormatCase { "grouped", 1234567.5, 2, true, "1234567,50", "1.234.567,50" },
        FormatCase { "plain", 1234567.5, 2, false, "1234567,50", "1234567,50" },
        FormatCase { "negative", -1234.5, 2, true, "-1234,50", "-1.234,50" },
        FormatCase { "no_decimals_rounds_half_up", 2.5, 0, true, "3", "3" },
        FormatCase { "three_decimals", 0.0005, 3, true, "0,001", "0,001" },
        FormatCase { "zero", 0, 2, true, "0,00", "0,00" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumEdit, DecimalsRewriteTheText)
{
    TNumEdit edit;
    // Two decimals are the default, so 12.345 is stored as "12,35". Going to 0 decimals leaves
    // "12", and going on to 3 gives "12,000": digits once rounded away do not come back.
    edit.setValue(12.345);
    EXPECT_EQ(edit.text(), "12,35");
    edit.setDecimals(0);
    EXPECT_EQ(edit.text(), "12");
    edit.setDecimals(3);
    EXPECT_EQ(edit.text(), "12,000");
}

// The form designer shows an empty box with its component name; read back,
// that name is no number even when it ends in digits.
TEST(NumEdit, TheComponentNameReadsAsZero)
{
    TNumEdit edit;
    edit.setObjectName(QStringLiteral("NumEdit12"));
    // Text equal to the object name reads as 0, although its digits alone would give 12.
    // "NumEdit13" differs from the name, so its letters are dropped and 13 remains.
    edit.setText(QStringLiteral("NumEdit12"));
    EXPECT_EQ(edit.Value(), 0);
    edit.setText(QStringLiteral("NumEdit13"));
    EXPECT_EQ(edit.Value(), 13); // any other text is read as typed
}

struct ParseCase
{
    const char* name;
    QString text;
    double value;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class NumEditParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(NumEditParse, TextoParaValor)
{
    EXPECT_DOUBLE_EQ(TNumEdit::TextoParaValor(GetParam().text), GetParam().value);
}

// Points are skipped as grouping, and letters, blanks and signs such as "$" are dropped: "R$ 7a,5"
// is read as "7,5". The first comma is the decimal one and a later comma vanishes while its digits
// stay, so "12,3,4" reads as 12.34. A minus counts in front only, and text without digits is 0.
INSTANTIATE_TEST_SUITE_P(Texts, NumEditParse,
    ::testing::Values(ParseCase { "grouped", "1.234,56", 1234.56 },
        ParseCase { "negative", "-12,3", -12.3 }, ParseCase { "letters_dropped", "R$ 7a,5", 7.5 },
        ParseCase { "empty", "", 0 }, ParseCase { "lone_minus", "-", 0 },
        ParseCase { "later_separators_dropped", "12,3,4", 12.34 },
        ParseCase { "minus_not_first", "5-", 5 }, ParseCase { "lone_separator", ",", 0 }),
    [](const auto& info) { return std::string(info.param.name); });

struct RangeCase
{
    const char* name;
    double min;
    double max;
    double value;
    bool passes;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class NumEditRange : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(NumEditRange, LeavingTheControl)
{
    const RangeCase& c = GetParam();
    NumEditFixture f;
    ASSERT_TRUE(f.activated);
    f.edit->setMinValue(c.min);
    f.edit->setMaxValue(c.max);
    // The spy is also a receiver of outOfRange. With a receiver connected the edit reports through
    // the signal and does not beep, which is why beeps must still be 0 at the end.
    QSignalSpy out(f.edit, &TNumEdit::outOfRange);
    QSignalSpy exited(f.edit, &TNumEdit::exited);
    f.edit->setFocus();
    f.edit->setValue(c.value);
    QTest::keyClick(f.edit, Qt::Key_Tab);
    if (c.passes) {
        EXPECT_TRUE(f.other->hasFocus());
        EXPECT_EQ(exited.count(), 1);
        EXPECT_EQ(out.count(), 0);
    } else {
        // A refused exit brings the focus back and selects the whole text, so the next digit typed
        // replaces the bad value.
        EXPECT_TRUE(f.edit->hasFocus());
        EXPECT_EQ(f.edit->selectedText(), f.edit->text());
        EXPECT_EQ(exited.count(), 0);
        EXPECT_EQ(out.count(), 1);
    }
    EXPECT_EQ(f.beeps, 0);
}

// Both bounds at 0 mean no range, so 1e9 and -3 pass. As soon as one bound is not 0, both are
// applied: with min 5 and max 0, the value 5 is above the maximum and 0 is below the minimum, so
// neither passes. A value equal to the maximum is accepted.
INSTANTIATE_TEST_SUITE_P(Ranges, NumEditRange,
    ::testing::Values(RangeCase { "above", 1, 10, 11, false },
        RangeCase { "inside", 1, 10, 5, true }, RangeCase { "at_the_bounds", 1, 10, 10, true },
        RangeCase { "min_5_max_0_fails_inside", 5, 0, 5, false },
        RangeCase { "min_5_max_0_fails_zero", 5, 0, 0, false },
        RangeCase { "no_range_large", 0, 0, 1e9, true },
        RangeCase { "no_range_negative", 0, 0, -3, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumEdit, OutOfRangeWithoutReceiverBeeps)
{
    NumEditFixture f;
    ASSERT_TRUE(f.activated);
    // No spy is connected to outOfRange here, on purpose: a receiver would silence the beep this
    // test waits for.
    f.edit->setMinValue(1);
    f.edit->setMaxValue(10);
    f.edit->setFocus();
    f.edit->setValue(0);
    f.beeps = 0;
    // No events are processed between this call and the checks, so the refusal and the return of
    // the focus both happen within setFocus().
    f.other->setFocus();
    EXPECT_EQ(f.beeps, 1);
    EXPECT_TRUE(f.edit->hasFocus());
}

TEST(NumEdit, EntryRewritesTheTextAndSelectsAll)
{
    NumEditFixture f;
    ASSERT_TRUE(f.activated);
    // Moves the focus away first, so that the later setFocus() is a real entry.
    f.other->setFocus();
    // Grouped and one decimal short: entry reads it as 1234.5 and writes it back as "1234,50".
    f.edit->setText("1.234,5");
    QSignalSpy entered(f.edit, &TNumEdit::entered);
    f.edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.edit->text(), "1234,50");
    EXPECT_EQ(f.edit->selectedText(), "1234,50");
    EXPECT_EQ(entered.count(), 1);
}

TEST(NumEdit, ClickIntoAnUnfocusedBoxSelectsAll)
{
    NumEditFixture f;
    ASSERT_TRUE(f.activated);
    f.edit->setValue(42);
    f.other->setFocus();
    QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(5, f.edit->height() / 2));
    EXPECT_TRUE(f.edit->hasFocus());
    EXPECT_EQ(f.edit->selectedText(), "42,00");
    // A click inside the focused box places the caret as usual.
    QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(5, f.edit->height() / 2));
    // The same click point as before, so the different result comes from the box already having
    // the focus.
    EXPECT_TRUE(f.edit->selectedText().isEmpty());
}

TEST(NumEdit, FocusLostToAnotherWindowIsNoExit)
{
    NumEditFixture f;
    ASSERT_TRUE(f.activated);
    f.edit->setFocus();
    // The spies are created after the first setFocus(), so that entry is not counted. Switching
    // windows takes the focus away and gives it back, yet neither signal may fire.
    QSignalSpy exited(f.edit, &TNumEdit::exited);
    QSignalSpy entered(f.edit, &TNumEdit::entered);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    EXPECT_EQ(exited.count(), 0);
    EXPECT_EQ(entered.count(), 0);
}
