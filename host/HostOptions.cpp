/*
 * Turns the host's arguments into a HostOptions in one pass from left to right, then checks which
 * options may stand together. The pass ends at the first mistake, with its text in `error`; an
 * option given twice keeps the later value. The combination rules wait until the loop is over, so
 * the order of the arguments does not matter.
 */
#include "host/HostOptions.h"

#include <QFileInfo>

#include <cmath>

namespace korvo::host {

QString hostUsage()
{
    return QStringLiteral(
        "usage: korvo-host --module PATH --db FILE [--language N] [--company N] [--user NAME]\n"
        "                  [--modeless] [--clock-offset SECONDS] [--script FILE] [--pdf-dir DIR]\n"
        "       korvo-host --archive FILE.raf [--script FILE]\n");
}

std::optional<HostOptions> parseHostOptions(const QStringList& args, QString& error)
{
    HostOptions options;
    // Moves the loop's own index on to the value, so that the loop does not read it again as an
    // option. Whatever comes next is taken, even another option's name: `--db --user` makes the
    // database "--user".
    auto value = [&](int& i, const QString& name) -> std::optional<QString> {
        if (i + 1 >= args.size()) {
            error = name + QStringLiteral(" needs a value");
            return std::nullopt;
        }
        return args.at(++i);
    };
    auto integer = [&](const QString& text, const QString& name) -> std::optional<int> {
        // toInt refuses an empty text, trailing characters such as "12x" and numbers too large for
        // an int, so all of these end in the message below.
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok) {
            error
                = name + QStringLiteral(" takes a whole number, not '") + text + QLatin1Char('\'');
            return std::nullopt;
        }
        return n;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--modeless")) {
            options.modeless = true;
            continue;
        }
        // A name added to this list needs a branch of its own below: the last else reads what is
        // left as a whole number and stores it in `company` unless the option is --language.
        if (arg == QLatin1String("--module") || arg == QLatin1String("--db")
            || arg == QLatin1String("--language") || arg == QLatin1String("--company")
            || arg == QLatin1String("--user") || arg == QLatin1String("--clock-offset")
            || arg == QLatin1String("--script") || arg == QLatin1String("--pdf-dir")
            || arg == QLatin1String("--archive")) {
            const auto v = value(i, arg);
            if (!v)
                return std::nullopt;
            if (arg == QLatin1String("--module"))
                // dlopen looks a name without a folder up on the library path;
                // the user means the file in the current folder.
                options.modulePath = QFileInfo(*v).absoluteFilePath();
            else if (arg == QLatin1String("--db"))
                options.database = *v;
            else if (arg == QLatin1String("--user"))
                options.user = *v;
            else if (arg == QLatin1String("--script"))
                options.scriptPath = *v;
            else if (arg == QLatin1String("--pdf-dir"))
                options.pdfDir = *v;
            else if (arg == QLatin1String("--archive"))
                options.archive = *v;
            else if (arg == QLatin1String("--clock-offset")) {
                bool ok = false;
                const double seconds = v->toDouble(&ok);
                // nan, inf and offsets beyond any date the server can hold
                // would only fail later, far from the option.
                if (!ok || !std::isfinite(seconds) || std::fabs(seconds) > kMaxClockOffsetSeconds) {
                    // The first arg fills both %1 marks. Format 'f' without decimals writes the
                    // limit as 3155760000 instead of in exponent form.
                    error
                        = QStringLiteral("--clock-offset takes a number of seconds between -%1 and "
                                         "%1 (100 years), not '%2'")
                              .arg(kMaxClockOffsetSeconds, 0, 'f', 0)
                              .arg(*v);
                    return std::nullopt;
                }
                options.clockOffsetSeconds = seconds;
            } else {
                const auto n = integer(*v, arg);
                if (!n)
                    return std::nullopt;
                (arg == QLatin1String("--language") ? options.language : options.company) = *n;
            }
            continue;
        }
        error = QStringLiteral("unknown argument '") + arg + QLatin1Char('\'');
        return std::nullopt;
    }
    // Archive mode returns before the check for --module and --db, which it must not have; other
    // options, such as --language, are accepted beside it. An empty --archive value counts as not
    // given and falls through to that check.
    if (!options.archive.isEmpty()) {
        if (!options.modulePath.isEmpty() || !options.database.isEmpty()) {
            error = QStringLiteral(
                "--archive shows a report archive alone: it takes no --module or --db");
            return std::nullopt;
        }
        return options;
    }
    if (options.modulePath.isEmpty() || options.database.isEmpty()) {
        error = QStringLiteral("--module and --db are required");
        return std::nullopt;
    }
    return options;
}

} // namespace korvo::host
