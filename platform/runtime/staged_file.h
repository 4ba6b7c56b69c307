#pragma once

#include "platform/runtime/runtime_export.h"

#include <QString>

namespace platform::runtime {

// Writes a file without ever leaving a half-written one behind: the writer
// fills a staging file beside the target (same folder, so the final rename
// is atomic) and commit() puts it in place of the target. Until then an
// existing target stays as it was; a staging file never committed is
// removed when the object goes.
//
// The committed file keeps the permissions of the file it replaces, or the
// usual ones of a new file (0666 less the umask).
class PLATFORM_RUNTIME_EXPORT StagedFile
{
public:
    // Creates the empty staging file. Throws Exception ("Não foi possível
    // gravar o arquivo X") when the target's folder cannot take it.
    explicit StagedFile(const QString& targetPath);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    QString targetPath() const { return m_target; }
    QString stagingPath() const { return m_staging; }
    bool committed() const { return m_committed; }

    // Renames the staging file over the target. Throws Exception when the
    // staging file is gone or cannot be renamed (it is then removed).
    void commit();

private:
    QString m_target;
    QString m_staging;
    bool m_committed = false;
};

} // namespace platform::runtime
