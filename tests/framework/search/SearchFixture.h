#pragma once
// The stand-in ERP database with the search dialogs' rows, attached as "Data_Base" of a session,
// and helpers the dialog tests share.

#include "QtPrinters.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/value.h"
#include "tests/support/StandInDatabase.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <exception>
#include <memory>

namespace search_test {

inline QString readFixture(const char* name)
{
    QFile f(QStringLiteral(KORVO_TEST_DATA_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Columns labelled the way the callers label theirs: quoted aliases with blanks and accents.
inline const QString kItens
    = QStringLiteral("SELECT CODIGO \"Código\", NOME \"Nome\", CIDADE \"Cidade\", DATA \"Data\"\n"
                     "  FROM KORVO.PESQUISA_ITEM");

class SearchFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = std::make_unique<korvo::testing::StandInDatabase>();
        db->exec(readFixture("pesquisa_itens.sql"));
        session = std::make_unique<platform::db::Session>(QStringLiteral("Default"));
        database = std::make_unique<platform::db::Database>(*session);
        database->attach(db->handle());
        platform::runtime::Application::instance().setExceptionHandler(
            [this](QObject*, const std::exception& e) { routed << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        platform::runtime::Application::instance().setExceptionHandler({});
        database.reset();
        session.reset();
        db.reset();
    }

    std::unique_ptr<korvo::testing::StandInDatabase> db;
    std::unique_ptr<platform::db::Session> session;
    std::unique_ptr<platform::db::Database> database;
    QStringList routed; // errors the guard sent to the exception handler
};

// Column `column` of every row of an open query, as text, in the query's order.
inline QStringList columnValues(const platform::db::Query& q, int column = 0)
{
    QStringList out;
    if (!q.active())
        return out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.cell(r, column).asString();
    return out;
}

// Lines of the statement that are a filter line (the marker comments not counted).
inline int filterLines(const platform::db::Query& q)
{
    int n = 0;
    for (const QString& line : q.sql())
        n += line.startsWith(QLatin1String("WHERE ")) ? 1 : 0;
    return n;
}

} // namespace search_test
