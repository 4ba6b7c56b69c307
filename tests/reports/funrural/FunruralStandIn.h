#pragma once
// A stand-in ERP database file for the FUNRURAL tests: created from the schema
// scripts, loaded with "reference", "funrural_base" and the scenario fixtures a
// test names, and reached through a database of a private session, the way the
// module reaches the host's connection.

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

namespace funrural_test {

class StandIn
{
public:
    // `fixtures` are loaded after "reference" and "funrural_base".
    explicit StandIn(const QStringList& fixtures);
    ~StandIn();

    platform::db::Connection& connection() { return *m_connection; }
    platform::db::Database& database() { return *m_database; }
    platform::db::Session& session() { return *m_session; }
    QString path() const { return m_path; }

    void exec(const QString& sql);

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<platform::db::Connection> m_connection;
    std::unique_ptr<platform::db::Session> m_session;
    std::unique_ptr<platform::db::Database> m_database;
};

// The nine values the report run binds.
struct ReportParams
{
    QDate inicial;
    QDate final;
    double empresa = 1;
    double fornecedor = 0;
    double tipoRelatorio = 0;
    double formaContribuicao = 2;
    double filtraIndAquisicao = 0;
    double ordenacao = 0;
    double tipoImposto = 0;
};

// Binds the parameters the statement has (Q_Resumo has no ORDENACAO).
void bind(platform::db::Query& query, const ReportParams& p);

// An amount in cents, rounded half away from zero (the stand-in computes in
// binary floating point, Oracle in decimal; cents are what prints).
qint64 cents(const platform::runtime::Value& value);

// The rows of an open query, field name (upper case) to value.
using Row = std::map<QString, platform::runtime::Value>;
std::vector<Row> rows(platform::db::Query& query);

} // namespace funrural_test
