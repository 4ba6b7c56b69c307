#pragma once
// Command line of the demo host.

#include <QString>
#include <QStringList>

#include <optional>

namespace korvo::host {

struct HostOptions
{
    QString modulePath;
    QString database;
    int language = 1;
    int company = 1;
    QString user;
    bool modeless = false;
    double clockOffsetSeconds = 0;
    QString scriptPath;
    QString pdfDir;
    // A report archive to show in the preview window instead of a module's
    // form: no module and no database then.
    QString archive;
};

// The largest server-clock offset the host accepts: 100 years of seconds.
inline constexpr double kMaxClockOffsetSeconds = 100 * 365.25 * 86400;

// Parses the arguments after the program name; a relative --module path is
// made absolute from the current folder; on a mistake returns nullopt
// and fills `error` with what is wrong. --archive stands alone: it takes
// neither --module nor --db.
std::optional<HostOptions> parseHostOptions(const QStringList& args, QString& error);

QString hostUsage();

} // namespace korvo::host
