#pragma once
// A stand-in ERP database file loaded with the withholding scenarios
// (erp/fixtures/withholding_notas.sql), reached through a database of a
// private session the way the module reaches the host's connection.

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

namespace withholding_test {

class StandIn
{
public:
    // `fixtures` are loaded after "withholding_notas".
    explicit StandIn(const QStringList& fixtures = {});
    ~StandIn();

    platform::db::Connection& connection() { return *m_connection; }
    platform::db::DBHandle handle() { return m_connection.get(); }
    platform::db::Database& database() { return *m_database; }
    QString path() const { return m_path; }

    // Runs a statement through the engine (Oracle SQL, adapter on SQLite).
    void exec(const QString& sql);
    // Runs plain SQLite SQL on the raw handle (set-up of bulk rows).
    void execRaw(const QString& sql);

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<platform::db::Connection> m_connection;
    std::unique_ptr<platform::db::Session> m_session;
    std::unique_ptr<platform::db::Database> m_database;
};

// The values the report run binds, with the form's defaults.
struct ReportParams
{
    QDate inicial;
    QDate final;
    double empresa = 0;
    double tipoImposto = 0;
    double fornecedor = 0;
    QString tipoData = QStringLiteral("Entrada");
    double totalizaMesAno = 0;
};

QDate d(const char* ddmmyyyy);
ReportParams period(const char* from, const char* to);
void bind(platform::db::Query& query, const ReportParams& p);

// An amount in cents, rounded half away from zero (the stand-in computes in
// binary floating point, Oracle in decimal; cents are what prints).
qint64 cents(const platform::runtime::Value& value);

// The rows of an open query, field name (upper case) to value.
using Row = std::map<QString, platform::runtime::Value>;
std::vector<Row> rows(platform::db::Query& query);

} // namespace withholding_test
