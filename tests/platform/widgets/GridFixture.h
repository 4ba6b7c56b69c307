#pragma once
// A stand-in database with one small table of our own and a query over it.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "tests/support/StandInDatabase.h"

#include <memory>

namespace widgets_test {

struct GridFixture
{
    GridFixture()
        : db(QStringList {})
    {
        db.exec("CREATE TABLE ITEM (CODIGO INTEGER, NOME VARCHAR2(40), VALOR REAL, "
                "DATA DATE, MARCADO INTEGER)");
        // Subtracting 2415018.5 turns a Julian day into days since 30/12/1899, so 05/03/2026 is
        // stored as 46086. The rows go in unsorted, so reading 1, 2, 3 proves the query's order.
        db.exec(
            "INSERT INTO ITEM VALUES (3, 'Carlos', 1500.5, julianday('2026-03-05') - 2415018.5, 0),"
            " (1, 'Ana', 20, julianday('2026-03-07') - 2415018.5, 1),"
            " (2, NULL, 300.25, julianday('2026-03-06') - 2415018.5, 0)");
        database = std::make_unique<platform::db::Database>(session);
        database->attach(db.handle());
        query = std::make_unique<platform::db::Query>(session);
        query->sql() = QStringList { "select CODIGO, NOME, VALOR, DATA, MARCADO", "  from ITEM",
            " order by CODIGO" };
    }

    // Declared first so that it is destroyed last, after the query and the database attached to
    // its handle.
    korvo::testing::StandInDatabase db;
    platform::db::Session session { QStringLiteral("WidgetsTest") };
    std::unique_ptr<platform::db::Database> database;
    std::unique_ptr<platform::db::Query> query;
};

} // namespace widgets_test
