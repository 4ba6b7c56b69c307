#include "erp/stand_in_database.h"

#include "erp/embedded_files_p.h"
#include "erp/sqlite_util_p.h"
#include "platform/runtime/exception.h"

#include <QFile>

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

    void removeDatabaseFiles(const QString& file)
    {
        for (const char* suffix : { "", "-journal", "-wal", "-shm" }) {
            const QString path = file + QLatin1String(suffix);
            if (QFile::exists(path) && !QFile::remove(path))
                throw Exception(
                    QStringLiteral("Não foi possível substituir o arquivo %1").arg(path));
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
        throw Exception(QStringLiteral("Esquema desconhecido: %1").arg(schema));
    return QString::fromUtf8(text);
}

void create(const QString& path)
{
    if (path.isEmpty() || path == QLatin1String(":memory:"))
        throw Exception(
            QStringLiteral("O banco substituto precisa de um arquivo: \"%1\"").arg(path));
    removeDatabaseFiles(path);
    for (const QString& schema : schemaNames())
        removeDatabaseFiles(schemaFilePath(path, schema));

    writeFile(path,
        QStringLiteral("CREATE TABLE DUAL (DUMMY VARCHAR2(1));\n"
                       "INSERT INTO DUAL (DUMMY) VALUES ('X');\n"));
    for (const QString& schema : schemaNames())
        writeFile(schemaFilePath(path, schema), schemaSql(schema));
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
        throw Exception(QStringLiteral("Fixture desconhecida: %1").arg(name));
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
        detail::exec(db, sql.toStdString());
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
