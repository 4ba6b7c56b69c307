#include "erp/stand_in_database.h"

#include "erp/embedded_files_p.h"
#include "erp/sqlite_util_p.h"
#include "platform/db/sqlite_stand_in.h"
#include "platform/runtime/exception.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

namespace erp {

namespace {

    using platform::runtime::Exception;

    const char* findEmbedded(const detail::EmbeddedFile* files, const QString& name)
    {
        for (const detail::EmbeddedFile* file = files; file->name; ++file)
            if (name.compare(QLatin1String(file->name), Qt::CaseInsensitive) == 0)
                return file->text;
        return nullptr;
    }

    // What an existing file at a path of the database is.
    enum class FileKind { Missing, StandIn, OlderStandIn, Foreign };

    // Reads a file without changing or creating anything. A stand-in's file
    // carries the application id; a main file holding DUAL alone was made by
    // an earlier korvo-erp create, which wrote no id yet.
    FileKind kindOf(const QString& path, bool mainFile)
    {
        const QFileInfo info(path);
        if (!info.exists() || (info.isFile() && info.size() == 0))
            return FileKind::Missing; // nothing there to lose
        sqlite3* db = nullptr;
        const QByteArray name = path.toUtf8();
        if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return FileKind::Foreign;
        }
        FileKind kind = FileKind::Foreign;
        try {
            detail::Statement id = detail::prepare(db, "PRAGMA application_id");
            if (id.step() && id.columnInt64(0) == platform::db::sqlite::kStandInApplicationId) {
                kind = FileKind::StandIn;
            } else {
                detail::Statement tables = detail::prepare(
                    db, "SELECT group_concat(name) FROM sqlite_master WHERE type = 'table'");
                const bool older = tables.step();
                if (mainFile && older && tables.columnText(0) == "DUAL")
                    kind = FileKind::OlderStandIn;
                else if (!mainFile && older)
                    kind = FileKind::OlderStandIn; // a SQLite file; decided with its main file
            }
        } catch (const detail::SqliteError&) {
            kind = FileKind::Foreign; // not a SQLite database at all
        }
        sqlite3_close(db);
        return kind;
    }

    // Refuses to replace what is not a stand-in database, and a stand-in
    // unless asked to. Checked before anything is removed.
    void checkReplaceable(const QString& path, bool replaceStandIn)
    {
        const FileKind main = kindOf(path, true);
        if (main == FileKind::Foreign)
            throw Exception(
                QStringLiteral("%1 is not a stand-in database of the ERP: it is not replaced")
                    .arg(path));
        bool exists = main != FileKind::Missing;
        for (const QString& schema : schemaNames()) {
            const QString file = schemaFilePath(path, schema);
            const FileKind kind = kindOf(file, false);
            if (kind == FileKind::Missing)
                continue;
            exists = true;
            // An older stand-in's schema files carry no id either; beside a
            // main file of ours, or with none, only a file with the id is ours.
            if (kind == FileKind::Foreign
                || (kind == FileKind::OlderStandIn && main != FileKind::OlderStandIn))
                throw Exception(QStringLiteral(
                    "%1 is not a file of a stand-in database of the ERP: it is not replaced")
                                    .arg(file));
        }
        if (exists && !replaceStandIn)
            throw Exception(QStringLiteral(
                "There is already a stand-in database at %1: use --force to replace it")
                                .arg(path));
    }

    void removeDatabaseFiles(const QString& file)
    {
        for (const char* suffix : { "", "-journal", "-wal", "-shm" }) {
            const QString path = file + QLatin1String(suffix);
            if (QFile::exists(path) && !QFile::remove(path))
                throw Exception(QStringLiteral("The file %1 cannot be replaced").arg(path));
        }
    }

    // Opens one file of the database, creating it, and runs a script in it.
    void writeFile(const QString& path, const QString& script)
    {
        sqlite3* db = nullptr;
        const QByteArray name = path.toUtf8();
        int rc = sqlite3_open_v2(
            name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
            sqlite3_close(db);
            throw Exception(QStringLiteral("%1: %2").arg(path, message));
        }
        try {
            // A file being created has nothing to lose yet: no journal, no syncs.
            detail::exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
            detail::exec(db, "BEGIN");
            detail::exec(db, script.toStdString());
            detail::exec(db, "COMMIT");
        } catch (const detail::SqliteError& error) {
            sqlite3_close(db);
            throw Exception(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error.what())));
        }
        sqlite3_close(db);
    }

} // namespace

QStringList schemaNames()
{
    return { QStringLiteral("KORVO"), QStringLiteral("KORVO_FIS"), QStringLiteral("KORVO_MAT"),
        QStringLiteral("KORVO_FIN"), QStringLiteral("KORVO_VEN"), QStringLiteral("KORVO_PEC") };
}

QString schemaFilePath(const QString& mainPath, const QString& schema)
{
    return mainPath + QLatin1Char('.') + schema;
}

QString schemaSql(const QString& schema)
{
    const char* text = findEmbedded(detail::kSchemaFiles, schema);
    if (!text)
        throw Exception(QStringLiteral("Unknown schema: %1").arg(schema));
    return QString::fromUtf8(text);
}

void create(const QString& path, bool replaceStandIn)
{
    if (path.isEmpty() || path == QLatin1String(":memory:"))
        throw Exception(QStringLiteral("A stand-in database needs a file: \"%1\"").arg(path));
    checkReplaceable(path, replaceStandIn);
    removeDatabaseFiles(path);
    for (const QString& schema : schemaNames())
        removeDatabaseFiles(schemaFilePath(path, schema));

    // Every file says it is a stand-in's, so that opening can tell it from
    // any other SQLite file.
    const QString stamp = QStringLiteral("PRAGMA application_id = %1;\n")
                              .arg(platform::db::sqlite::kStandInApplicationId);
    writeFile(path,
        stamp
            + QStringLiteral("CREATE TABLE DUAL (DUMMY VARCHAR2(1));\n"
                             "INSERT INTO DUAL (DUMMY) VALUES ('X');\n"));
    for (const QString& schema : schemaNames())
        writeFile(schemaFilePath(path, schema), stamp + schemaSql(schema));
}

QStringList fixtureNames()
{
    QStringList names;
    for (const detail::EmbeddedFile* file = detail::kFixtureFiles; file->name; ++file)
        names << QString::fromUtf8(file->name);
    names.sort();
    return names;
}

QString fixtureSql(const QString& name)
{
    const char* text = findEmbedded(detail::kFixtureFiles, name);
    if (!text)
        throw Exception(QStringLiteral("Unknown fixture: %1").arg(name));
    return QString::fromUtf8(text);
}

void loadFixture(sqlite3* db, const QString& name)
{
    const QString script = fixtureSql(name);
    try {
        runScript(db, script);
    } catch (const Exception& error) {
        throw Exception(QStringLiteral("Fixture %1: %2").arg(name, error.message()));
    }
}

void runScript(sqlite3* db, const QString& sql)
{
    // Test and demo data: syncing every attached file on the commit costs far
    // more than the script itself.
    detail::SyncsOff syncsOff(db);

    // All of the script or nothing, and one commit instead of one per statement.
    try {
        detail::exec(db, "SAVEPOINT erp_script");
    } catch (const detail::SqliteError& error) {
        throw Exception(QString::fromUtf8(error.what()));
    }
    try {
        detail::exec(db, platform::db::sqlite::withSessionTableCopies(sql).toStdString());
        detail::exec(db, "RELEASE erp_script");
    } catch (const detail::SqliteError& error) {
        sqlite3_exec(db, "ROLLBACK TO erp_script; RELEASE erp_script", nullptr, nullptr, nullptr);
        throw Exception(QString::fromUtf8(error.what()));
    }
}

void relaxDurability(sqlite3* db)
{
    for (const std::string& name : detail::databaseNames(db))
        sqlite3_exec(
            db, ("PRAGMA \"" + name + "\".synchronous = OFF").c_str(), nullptr, nullptr, nullptr);
}

} // namespace erp
