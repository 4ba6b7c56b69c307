// Opening a stand-in database reads its seven files and never makes one: a
// missing or foreign file is refused with an error that names it, and the
// folder is left as it was.
#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "platform/db/sqlite_stand_in.h"
#include "stand_in_fixture.h"

#include "tests/support/ForeignDatabase.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using platform::db::DatabaseError;

namespace {

using korvo::testing::writeForeignDatabase;

struct OpenCase
{
    const char* name;
    // Prepares the folder's files for the database at the path.
    std::function<void(const QString& path)> prepare;
    // The file the error must name (a suffix of the path: "" for the main file).
    const char* namedFile;
    const char* words; // what the error says about it
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class StandInOpening : public ::testing::TestWithParam<OpenCase>
{
};

TEST_P(StandInOpening, RefusesAndCreatesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("x.db"));
    GetParam().prepare(path);
    const QStringList before = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    QByteArray mainBytes;
    if (QFile main(path); main.open(QIODevice::ReadOnly))
        mainBytes = main.readAll();

    try {
        platform::db::openSqlite(path);
        ADD_FAILURE() << "opened";
    } catch (const DatabaseError& e) {
        const QString file = path + QLatin1String(GetParam().namedFile);
        EXPECT_TRUE(e.message().contains(file)) << qPrintable(e.message());
        EXPECT_TRUE(e.message().contains(QLatin1String(GetParam().words)))
            << qPrintable(e.message());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), before);
    if (QFile main(path); main.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(main.readAll(), mainBytes) << "the main file was changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, StandInOpening,
    ::testing::Values(
        OpenCase { "no_main_file", [](const QString&) {}, "", "No stand-in database" },
        OpenCase { "another_applications_database",
            [](const QString& path) { writeForeignDatabase(path); }, "",
            "is not a file of a stand-in database" },
        OpenCase { "main_file_not_sqlite",
            [](const QString& path) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(QByteArray(4096, 'x'));
            },
            "", "cannot be read" },
        OpenCase { "schema_file_missing",
            [](const QString& path) {
                createStandInFiles(path);
                ASSERT_TRUE(QFile::remove(path + QStringLiteral(".KORVO_MAT")));
            },
            ".KORVO_MAT", "KORVO_MAT of the stand-in database is missing" },
        OpenCase { "schema_file_foreign",
            [](const QString& path) {
                createStandInFiles(path);
                ASSERT_TRUE(QFile::remove(path + QStringLiteral(".KORVO_PEC")));
                writeForeignDatabase(path + QStringLiteral(".KORVO_PEC"));
            },
            ".KORVO_PEC", "is not a file of a stand-in database" },
        OpenCase { "only_the_main_file",
            [](const QString& path) {
                createStandInFiles(path);
                for (const char* schema : platform::db::sqlite::kSchemas)
                    QFile::remove(path + QLatin1Char('.') + QLatin1String(schema));
            },
            ".KORVO", "missing" }),
    [](const auto& info) { return std::string(info.param.name); });

// A name with the characters a URI gives a meaning to is still that file.
TEST(StandInOpening, OpensAFileWhoseNameHoldsUriCharacters)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a?b#c%41 ção.db"));
    createStandInFiles(path);
    auto connection = platform::db::openSqlite(path);
    ASSERT_EQ(sqlite3_exec(connection->sqliteHandle(), "CREATE TABLE KORVO.T (A INTEGER)", nullptr,
                  nullptr, nullptr),
        SQLITE_OK);
    EXPECT_EQ(QString::fromUtf8(sqlite3_db_filename(connection->sqliteHandle(), "KORVO")),
        QFileInfo(path + QStringLiteral(".KORVO")).absoluteFilePath());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 7);
}

// A session table whose definition cannot be read from its schema file
// (here an authorizer of the tool that holds the handle refuses the read) is
// refused while the connection is set up, naming the table and SQLite's
// reason, not found missing later by the first statement that names it.
TEST(StandInOpening, ASessionTableThatCannotBeCopiedIsAnErrorOfTheSetUp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("x.db"));
    createStandInFiles(path);
    {
        sqlite3* schema = nullptr;
        ASSERT_EQ(sqlite3_open((path + QStringLiteral(".KORVO")).toUtf8().constData(), &schema),
            SQLITE_OK);
        const int rc = sqlite3_exec(
            schema, "CREATE TABLE LISTA_RECUSADA (CHAVE INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(schema);
        ASSERT_EQ(rc, SQLITE_OK);
    }
    platform::db::sqlite::registerSessionTable(QStringLiteral("KORVO.LISTA_RECUSADA"));

    // A tool's own handle, set up by the stand-in.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(
                  path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr),
        SQLITE_OK);
    struct Close
    {
        sqlite3* db;
        ~Close() { sqlite3_close(db); }
    } close { db };
    // It may read anything but a schema file's catalogue.
    sqlite3_set_authorizer(
        db,
        [](void*, int action, const char* table, const char*, const char*, const char*) {
            return action == SQLITE_READ && table && qstrcmp(table, "sqlite_master") == 0
                ? SQLITE_DENY
                : SQLITE_OK;
        },
        nullptr);
    try {
        platform::db::sqlite::setUpConnection(db, path, QStringLiteral("TESTE"));
        ADD_FAILURE() << "set up without its copy of KORVO.LISTA_RECUSADA";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("KORVO.LISTA_RECUSADA")))
            << qPrintable(e.message());
        EXPECT_TRUE(e.message().contains(QLatin1String("prohibited"))) << qPrintable(e.message());
    }
}

} // namespace
