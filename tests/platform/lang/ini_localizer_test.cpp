/*
 * Checks how IniLocalizer turns INI bytes into languages, one per section, and looks texts up in
 * the selected one. A table of byte strings runs through the same load, select and activate steps,
 * and two further tests go through real files. The expectations fix the fallbacks: an index out of
 * range is clamped, a key not found gives the caller's builtin text, and with no language loaded
 * the localizer stays inactive.
 */
#include "platform/lang/ini_localizer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::lang::IniLocalizer;

namespace {

struct IniCase
{
    const char* name;
    QByteArray data;
    bool loads;
    int count;
    // The index asked for, which may be out of range; the field after it is the index that must
    // result, -1 when nothing was loaded.
    int selectIndex;
    int selected;
    QString key;
    QString expected;
};

// Found by GoogleTest through argument-dependent lookup; a failure then shows the case name
// instead of the raw bytes.
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }

class IniTable : public ::testing::TestWithParam<IniCase>
{
};

} // namespace

// Loading as the data module does: deactivate, load, select, activate.
TEST_P(IniTable, LoadSelectActivate)
{
    const IniCase& c = GetParam();
    IniLocalizer loc;
    loc.setActive(false);
    EXPECT_EQ(loc.loadFromData(c.data), c.loads);
    EXPECT_EQ(loc.count(), c.count);
    loc.select(c.selectIndex);
    loc.setActive(true);
    // Asking for activation is not enough: without a language it must stay off.
    EXPECT_EQ(loc.active(), c.count > 0);
    EXPECT_EQ(loc.selected(), c.selected);
    EXPECT_EQ(loc.text(c.key, "builtin"), c.expected);
}

// In the CRLF case the line splits at its first equals sign and both sides are trimmed, giving key
// "k" and value "v = w". The Latin-1 bytes are not valid UTF-8, yet must still read as "Coração".
// The garbage case passes its length because a plain C string would end at the leading NUL and
// merely repeat the empty case.
INSTANTIATE_TEST_SUITE_P(Files, IniTable,
    ::testing::Values(IniCase { "one_language_selected", "[Portuguese]\nOK=Confirmar\n", true, 1, 1,
                          0, "OK", "Confirmar" },
        IniCase { "three_languages_index_1",
            "[English]\nOK=OK\n[Português]\nOK=Confirmar\n[Español]\nOK=Aceptar\n", true, 3, 1, 1,
            "OK", "Confirmar" },
        IniCase { "past_the_last_is_the_last", "[A]\nk=a\n[B]\nk=b\n", true, 2, 5, 1, "k", "b" },
        IniCase { "negative_is_the_first", "[A]\nk=a\n[B]\nk=b\n", true, 2, -3, 0, "k", "a" },
        IniCase { "crlf_bom_comments_and_junk",
            "\xEF\xBB\xBF; header\r\nstray=before any section\r\n[A]\r\n# note\r\nno equals "
            "sign\r\n k = v = w \r\n",
            true, 1, 0, 0, "k", "v = w" },
        IniCase { "missing_key_keeps_builtin", "[A]\nk=a\n", true, 1, 0, 0, "other", "builtin" },
        IniCase { "latin1_text", "[A]\nk=Cora\xE7\xE3o\n", true, 1, 0, 0, "k", "Coração" },
        IniCase { "binary_garbage", QByteArray("\x00\x01\xFF\xFE garbage ]]][[\x00", 18), false, 0,
            1, -1, "k", "builtin" },
        IniCase { "empty", "", false, 0, 1, -1, "k", "builtin" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniLocalizer, AbsentOrUnreadableFileLoadsNothing)
{
    QTemporaryDir dir;
    IniLocalizer loc;
    // Loaded first so that the count of 0 below proves a failed load drops the earlier languages.
    ASSERT_TRUE(loc.loadFromData("[A]\nk=a\n"));
    EXPECT_FALSE(loc.load(dir.filePath("traducaodevexpress.ini")));
    EXPECT_EQ(loc.count(), 0);
    // A directory in place of the file cannot be read as one.
    ASSERT_TRUE(QDir(dir.path()).mkdir("traducaodevexpress.ini"));
    EXPECT_FALSE(loc.load(dir.filePath("traducaodevexpress.ini")));
    loc.setActive(true);
    EXPECT_FALSE(loc.active());
}

TEST(IniLocalizer, LoadsFromDisk)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("t.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[A]\nk=a\n[B]\nk=b\n");
    // Flushes the buffered text; load() opens the file again by name.
    f.close();
    IniLocalizer loc;
    ASSERT_TRUE(loc.load(f.fileName()));
    EXPECT_EQ(loc.languageNames(), (QStringList { "A", "B" }));
}
