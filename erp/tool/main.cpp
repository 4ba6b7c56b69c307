// korvo-erp: creates, fills and queries stand-in ERP databases.
//
//   korvo-erp create DB [--force] [--demo N] [--seed S] [--last-day yyyy-mm-dd|today] [--years Y]
//   korvo-erp sql DB STATEMENT [NAME=VALUE ...] [--company N] [--user NAME]
//   korvo-erp load DB FILE.sql [--company N] [--user NAME]
//   korvo-erp fixture DB NAME...
//
// Statements are the system's Oracle SQL and run through the database engine
// and its dialect adapter, as a module's would. Rows are printed as
// tab-separated text under a header line of column names.

#include "erp/demo_generator.h"
#include "erp/server.h"
#include "erp/stand_in_database.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/oracle_adapter.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <sqlite3.h>

#include <cstdio>
#include <optional>

namespace {

using platform::runtime::Value;
using platform::runtime::ValueKind;

constexpr const char* kUsage
    = "usage:\n"
      "  korvo-erp create DB [--force] [--demo N] [--seed S] [--last-day yyyy-mm-dd|today] "
      "[--years Y]\n"
      "  korvo-erp sql DB STATEMENT [NAME=VALUE ...] [--company N] [--user NAME]\n"
      "  korvo-erp load DB FILE.sql [--company N] [--user NAME]\n"
      "  korvo-erp fixture DB NAME...\n"
      "create never replaces a file that is not a stand-in database's; --force\n"
      "replaces an earlier stand-in database at DB.\n"
      "parameters: NAME=VALUE guesses the type (integer, number, date as dd/mm/yyyy\n"
      "or yyyy-mm-dd with an optional hh:mm[:ss], NULL, else text); NAME:TYPE=VALUE\n"
      "forces it (TYPE: text, int, number, date, null).\n";

// Marks a mistake on the command line, as opposed to a database failure: main answers it with the
// usage text and exit code 2.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// --- parameters ----------------------------------------------------------------

std::optional<QDateTime> parseDateTime(const QString& text)
{
    // Groups 1 to 3 hold day, month and year of the dd/mm/yyyy form, 4 to 6 year, month and day of
    // the ISO form, and 7 to 9 the optional time. "5/3/2024 14:30" fills 1 to 3 with 5, 3 and
    // 2024, and 7 and 8 with 14 and 30; the missing seconds are an empty capture, which toInt()
    // turns into 0.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(\\d{1,2})/(\\d{1,2})/(\\d{4})|(\\d{4})-(\\d{1,2})-(\\d{1,2}))(?:[ "
                       "T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const bool brazilian = !match.captured(1).isEmpty();
    const QDate date = brazilian
        ? QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt())
        : QDate(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    const QTime time = match.captured(7).isEmpty()
        ? QTime(0, 0)
        : QTime(match.captured(7).toInt(), match.captured(8).toInt(), match.captured(9).toInt());
    // The pattern checks only the shape: 31/02/2024 matches it and is turned down here, so
    // parameterValue keeps it as text when no type was forced.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

// Without a type the steps run in order and the first that fits wins: 42 becomes an integer,
// 3000000000 overflows an int and becomes a number, 2024-03-05 a date, and what is left is text.
// With a type just its own step applies, and a text that does not fit throws. Digits that must
// stay text, such as 007, need the text type, since the guess would make them the integer 7.
Value parameterValue(const QString& type, const QString& text)
{
    const QString kind = type.toLower();
    bool ok = false;
    // The null type ignores the text after the '='. The bare word NULL counts only when no type is
    // given, so X:text=NULL passes the four letters.
    if (kind == QLatin1String("null")
        || (kind.isEmpty() && text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0))
        return Value::null();
    if (kind == QLatin1String("text"))
        return Value::fromString(text);
    if (kind.isEmpty() || kind == QLatin1String("int")) {
        const int number = text.toInt(&ok);
        if (ok)
            return Value::fromInt32(number);
        if (!kind.isEmpty())
            throw UsageError("not an integer: " + text.toStdString());
    }
    if (kind.isEmpty() || kind == QLatin1String("number")) {
        const double number = text.toDouble(&ok); // QString::toDouble reads the C locale
        if (ok)
            return Value::fromFloat64(number);
        if (!kind.isEmpty())
            throw UsageError("not a number: " + text.toStdString());
    }
    if (kind.isEmpty() || kind == QLatin1String("date")) {
        if (const auto dateTime = parseDateTime(text))
            return Value::fromDateTime(*dateTime);
        if (!kind.isEmpty())
            throw UsageError("not a date: " + text.toStdString());
    }
    if (!kind.isEmpty())
        throw UsageError("unknown parameter type: " + type.toStdString());
    return Value::fromString(text);
}

// --- output --------------------------------------------------------------------

// Machine-readable cells: C-locale numbers, ISO dates, tabs and line breaks
// escaped so that a row stays one line.
QString cellText(const Value& value)
{
    switch (value.kind()) {
    case ValueKind::Empty:
    case ValueKind::Null:
        return QString();
    case ValueKind::Date: {
        const QDateTime dateTime = platform::runtime::serialToDateTime(value.rawDouble());
        return dateTime.time() == QTime(0, 0)
            ? dateTime.date().toString(Qt::ISODate)
            : dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case ValueKind::Float32:
    case ValueKind::Float64:
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3 and not
        // as 0.30000000000000004.
        return QString::number(value.rawDouble(), 'g', 15);
    case ValueKind::Currency:
        return QString::number(value.asFloat(), 'f', 4);
    case ValueKind::Blob:
        return QStringLiteral("<blob %1 bytes>").arg(value.asBlob().size());
    case ValueKind::String: {
        QString text = value.rawString();
        // Backslashes are doubled first; done last, this would also double the ones the next
        // replacements put in, and an escaped tab could not be told from a backslash followed by a
        // t.
        text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
        return text;
    }
    default:
        return value.isInteger() ? QString::number(value.rawInteger()) : value.asString();
    }
}

// Statements that return rows start with SELECT or WITH (after comments).
bool returnsRows(const QString& statement)
{
    static const QRegularExpression lead(
        QStringLiteral("^(?:\\s+|--[^\\n]*\\n|/\\*.*?\\*/)*\\(?\\s*(\\w+)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString keyword = lead.match(statement).captured(1).toUpper();
    return keyword == QLatin1String("SELECT") || keyword == QLatin1String("WITH");
}

// The column names and declared types of a statement, prepared on the
// connection and never run; empty when it does not prepare.
QList<QPair<QString, QString>> declaredColumns(sqlite3* db, const QString& oracleSql)
{
    QVector<platform::db::AdaptedStatement> adapted;
    try {
        adapted = platform::db::OracleAdapter::adapt(oracleSql);
    } catch (const platform::db::DatabaseError&) {
        return {};
    }
    if (adapted.size() != 1)
        return {};
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = adapted.front().sql.toUtf8();
    QList<QPair<QString, QString>> columns;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) == SQLITE_OK
        && statement) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            // SQLite gives a declared type just for a result that comes straight from a table
            // column. For expressions and aggregates the pointer is null and becomes an empty
            // string, which dateAggregateColumns relies on.
            const char* declared = sqlite3_column_decltype(statement, c);
            columns.append({ QString::fromUtf8(sqlite3_column_name(statement, c)),
                QString::fromUtf8(declared ? declared : "") });
        }
    }
    sqlite3_finalize(statement);
    return columns;
}

// The stand-in declares no type for an aggregate, where Oracle's MIN and MAX
// of a DATE column are dates: the columns that are dates once the statement
// is prepared without its MIN and MAX (never run) print as dates.
QStringList dateAggregateColumns(sqlite3* db, const QString& statement)
{
    static const QRegularExpression aggregate(
        QStringLiteral("\\b(MIN|MAX)\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    if (!db || !aggregate.match(statement).hasMatch())
        return {};
    const auto columns = declaredColumns(db, statement);
    // Dropping the function name leaves its argument in parentheses: SELECT MAX(DT) FROM T becomes
    // SELECT (DT) FROM T, whose column has the declared type of DT, while the original has none.
    const auto probe
        = declaredColumns(db, QString(statement).replace(aggregate, QStringLiteral("(")));
    QStringList dates;
    // Columns are paired by position, so a differing count, as when just one of the two texts
    // prepares, gives up the hints.
    if (probe.size() != columns.size())
        return dates;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        // The name is taken from the original statement, since without an alias the probe's column
        // is named differently.
        if (columns[c].second.isEmpty()
            && probe[c].second.contains(QLatin1String("DATE"), Qt::CaseInsensitive))
            dates << columns[c].first;
    }
    return dates;
}

// Sets the type hints and the parameters first, then executes or opens the query. Rows go to
// stdout but the affected count to stderr, so redirected output holds nothing but the table.
void runStatement(platform::db::Database& database, const QString& statement,
    const QList<QPair<QString, Value>>& params)
{
    platform::db::Query query(database);
    query.setSql(statement);
    for (const QString& column :
        dateAggregateColumns(database.connection().sqliteHandle(), statement))
        query.setFieldTypeHint(column, ValueKind::Date);
    for (const auto& [name, value] : params) {
        // Names are checked both ways: a value with no parameter to take it and, below, a
        // parameter left without a value stop the statement before it runs.
        if (!query.findParam(name))
            throw UsageError("the statement has no parameter :" + name.toStdString());
        query.param(name).setValue(value);
    }
    for (int i = 0; i < query.paramCount(); ++i)
        if (!query.paramAt(i).isBound())
            throw UsageError("no value for parameter :" + query.paramAt(i).name().toStdString());
    if (!returnsRows(statement)) {
        query.execSQL();
        err() << "rows affected: " << query.rowsAffected() << Qt::endl;
        return;
    }
    query.open();
    out() << query.fieldNames().join(QLatin1Char('\t')) << '\n';
    for (query.first(); !query.eof(); query.next()) {
        QStringList cells;
        for (int i = 0; i < query.fieldCount(); ++i)
            cells << cellText(query.field(i).value());
        out() << cells.join(QLatin1Char('\t')) << '\n';
    }
    out().flush();
}

// Splits a script into statements: SQL ends at the ';' that completes it,
// a PL/SQL block (BEGIN/DECLARE) at an "END;" closing a line, and a line
// holding only "/" ends whatever came before it.
QStringList splitScript(const QString& script)
{
    // The lookahead keeps transaction statements out: BEGIN; and BEGIN TRANSACTION are ordinary
    // SQL. A BEGIN alone on its line is not a block yet either, but it is not complete SQL, so it
    // stays in current and is recognised once the next line adds a word.
    static const QRegularExpression blockStart(
        QStringLiteral("^\\s*(BEGIN|DECLARE)\\b(?!\\s*(TRANSACTION\\b|;|$))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blockEnd(
        QStringLiteral("\\bEND\\s*;\\s*$"), QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString current;
    const auto flush = [&] {
        if (!current.trimmed().isEmpty())
            statements << current.trimmed();
        current.clear();
    };
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        if (line.trimmed() == QLatin1String("/")) {
            flush();
            continue;
        }
        current += line + QLatin1Char('\n');
        // The test looks at all the text gathered so far, not just the new line, so semicolons
        // within a block do not split it. For other SQL, sqlite3_complete ignores a ';' inside
        // quotes or comments, so a literal running over two lines stays whole.
        const bool block = blockStart.match(current).hasMatch();
        if (block ? blockEnd.match(line).hasMatch()
                  : sqlite3_complete(current.toUtf8().constData()) != 0)
            flush();
    }
    flush();
    return statements;
}

// --- commands ------------------------------------------------------------------

struct Options
{
    QStringList positional;
    QList<QPair<QString, Value>> params;
    std::optional<double> company;
    QString user;
    bool force = false;
    // The number of entry notes to generate; without it the database stays empty, and seed, last
    // day and years have no effect. Those not given leave the generator's defaults in place.
    std::optional<int> demo;
    std::optional<quint64> seed;
    QDate lastDay;
    std::optional<int> years;
};

Options parseOptions(const QStringList& args, bool acceptParams)
{
    Options options;
    // Captures name, optional type and value: D:date=2024-03-05 gives D, date and 2024-03-05. It
    // counts only where parameters are accepted and once two positional arguments are in, so the
    // database path and the statement are never taken for parameters, even when they look like
    // NAME=VALUE.
    static const QRegularExpression param(
        QStringLiteral("^([A-Za-z0-9_][A-Za-z0-9_$#]*)(?::(\\w+))?=(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Moves i onto the option's value, so the loop does not read it again as an argument. arg
        // still refers to the option itself, which lets the check at the end of the loop name it.
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw UsageError((arg + " needs a value").toStdString());
            return args[++i];
        };
        bool ok = true;
        if (arg == QLatin1String("--company"))
            options.company = value().toDouble(&ok);
        else if (arg == QLatin1String("--user"))
            options.user = value();
        else if (arg == QLatin1String("--force"))
            options.force = true;
        else if (arg == QLatin1String("--demo"))
            options.demo = value().toInt(&ok);
        else if (arg == QLatin1String("--seed"))
            options.seed = value().toULongLong(&ok);
        else if (arg == QLatin1String("--years"))
            options.years = value().toInt(&ok);
        else if (arg == QLatin1String("--last-day")) {
            // "today" puts the demo year under the forms' default dates.
            const QString day = value();
            options.lastDay = day == QLatin1String("today") ? QDate::currentDate()
                                                            : QDate::fromString(day, Qt::ISODate);
            ok = options.lastDay.isValid();
        } else if (arg.startsWith(QLatin1String("--")))
            throw UsageError("unknown option " + arg.toStdString());
        else if (const auto match = param.match(arg);
                 acceptParams && options.positional.size() >= 2 && match.hasMatch())
            options.params.append(
                { match.captured(1), parameterValue(match.captured(2), match.captured(3)) });
        else
            options.positional << arg;
        // A value that does not parse, such as --demo ten or --last-day 2024-02-30, ends here.
        if (!ok)
            throw UsageError("bad value for " + arg.toStdString());
    }
    return options;
}

int create(const Options& options)
{
    if (options.positional.size() != 1)
        throw UsageError("create takes one database path");
    const QString path = options.positional[0];
    erp::create(path, options.force);
    if (options.demo) {
        erp::DemoOptions demo;
        demo.notes = *options.demo;
        if (options.seed)
            demo.seed = *options.seed;
        if (options.lastDay.isValid())
            demo.lastDay = options.lastDay;
        if (options.years)
            demo.years = *options.years;
        auto connection = platform::db::openSqlite(path);
        const erp::DemoSummary summary
            = erp::DemoGenerator(demo).generate(connection->sqliteHandle());
        err() << "demo data: " << summary.companies << " companies, " << summary.suppliers
              << " suppliers (" << summary.farmers << " farmers), " << summary.notes
              << " entry notes, " << summary.taxLines << " tax lines, " << summary.settlements
              << " settlements, " << summary.titles << " titles, " << summary.processes
              << " judicial processes" << Qt::endl;
    }
    err() << "created " << path << Qt::endl;
    return 0;
}

// The session every statement of sql and load runs in.
struct ToolSession
{
    // Members are destroyed in reverse order, connection first, so the destructor's body detaches
    // the database while the connection still exists. The database is built on the session, which
    // therefore has to stand before it.
    platform::db::Session session { QStringLiteral("Default"), QStringLiteral("korvo-erp/") };
    platform::db::Database database { session };
    std::unique_ptr<platform::db::Connection> connection;

    ToolSession(const QString& path, const Options& options)
    {
        if (!QFileInfo::exists(path))
            throw UsageError(
                "no database at " + path.toStdString() + " (korvo-erp create makes one)");
        connection = platform::db::openSqlite(path, options.user);
        database.attach(connection.get());
        // The company lives in TEMP tables of this very connection, so it has to be set here and
        // not on another one. In load this happens before the BEGIN, so rolling back the script
        // does not undo it.
        if (options.company) {
            platform::db::Query query(database);
            query.setSql(QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;"));
            query.param(QStringLiteral("empresa")).setAsFloat(*options.company);
            query.execSQL();
        }
    }
    ~ToolSession() { database.detach(); }
};

int sql(const Options& options)
{
    // The statement must arrive as one quoted argument; unquoted, its words become further
    // positional arguments and are refused.
    if (options.positional.size() != 2)
        throw UsageError("sql takes a database path and one statement");
    ToolSession tool(options.positional[0], options);
    runStatement(tool.database, options.positional[1], options.params);
    return 0;
}

int load(const Options& options)
{
    if (options.positional.size() != 2)
        throw UsageError("load takes a database path and one file");
    QFile file(options.positional[1]);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw UsageError("cannot read " + options.positional[1].toStdString());
    const QStringList statements = splitScript(QString::fromUtf8(file.readAll()));
    ToolSession tool(options.positional[0], options);
    // One transaction for the file: all of it or nothing.
    sqlite3* db = tool.connection->sqliteHandle();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    int number = 0;
    try {
        for (const QString& statement : statements) {
            ++number;
            runStatement(tool.database, statement, {});
        }
    } catch (const platform::runtime::Exception& error) {
        // Takes back the statements that ran before the failing one, then rethrows with its
        // number, counted from 1: a failure in the third reports "statement 3".
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw platform::runtime::Exception(
            QStringLiteral("statement %1: %2").arg(number).arg(error.message()));
    }
    // The commit can fail on its own, for example while another connection holds a lock, and the
    // loaded count must not be printed then.
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw platform::runtime::Exception(QString::fromUtf8(sqlite3_errmsg(db)));
    err() << "loaded " << statements.size() << " statements" << Qt::endl;
    return 0;
}

int fixture(const Options& options)
{
    if (options.positional.size() < 2)
        throw UsageError("fixture takes a database path and fixture names ("
            + erp::fixtureNames().join(QLatin1String(", ")).toStdString() + ")");
    // The fixtures share one session, but each is committed by itself when loadFixture releases
    // its savepoint: in "fixture DB A B", a failure in B leaves A in place.
    ToolSession tool(options.positional[0], options);
    for (int i = 1; i < options.positional.size(); ++i)
        erp::loadFixture(tool.connection->sqliteHandle(), options.positional[i]);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    erp::installServer();
    QStringList args = app.arguments().mid(1);
    try {
        if (args.isEmpty())
            throw UsageError("no command");
        // Taking the command off leaves parseOptions a list in which the database path is the
        // first positional argument.
        const QString command = args.takeFirst();
        if (command == QLatin1String("create"))
            return create(parseOptions(args, false));
        if (command == QLatin1String("sql"))
            return sql(parseOptions(args, true));
        if (command == QLatin1String("load"))
            return load(parseOptions(args, false));
        if (command == QLatin1String("fixture"))
            return fixture(parseOptions(args, false));
        if (command == QLatin1String("--help") || command == QLatin1String("help")) {
            out() << kUsage;
            return 0;
        }
        throw UsageError("unknown command " + command.toStdString());
    } catch (const UsageError& error) {
        // The order of the handlers matters: UsageError is a std::exception too, and behind the
        // general handler it would lose its usage text and its own exit code.
        err() << "korvo-erp: " << error.what() << '\n' << kUsage;
        return 2;
    } catch (const platform::runtime::Exception& error) {
        err() << "korvo-erp: " << error.message() << Qt::endl;
        return 1;
    } catch (const std::exception& error) {
        err() << "korvo-erp: " << error.what() << Qt::endl;
        return 1;
    }
}
