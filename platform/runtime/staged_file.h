#pragma once

#include "platform/runtime/runtime_export.h"

#include <QString>

#include <functional>
#include <memory>

class QFile;
class QIODevice;

namespace platform::runtime {

// Writes a file without ever leaving a half-written one behind: the writer
// fills a staging file beside the target (same folder, so the final rename
// is atomic) and commit() puts it in place of the target once it is known to
// be whole. Until then an existing target stays as it was; a staging file
// never committed is removed when the object goes. A process killed midway
// leaves at most a hidden ".NAME.XXXXXXXX.tmp" beside the target, never a
// damaged file under the target's name.
//
// The committed file keeps the permissions of the file it replaces, or the
// usual ones of a new file (0666 less the umask). A target that is a symbolic
// link is written through: the file the link names is replaced (staged in
// that file's folder), the link stays. A name near the file system's limit
// gets a staging name shortened to fit.
class PLATFORM_RUNTIME_EXPORT StagedFile
{
public:
    // Reads the written staging file and says what is wrong with it; an
    // empty text when it is complete.
    using Check = std::function<QString(const QString& stagingPath)>;

    // Creates the empty staging file. Throws Exception ("Não foi possível
    // gravar o arquivo X") when the target's folder cannot take it.
    explicit StagedFile(const QString& targetPath);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    QString targetPath() const { return m_target; }
    QString stagingPath() const { return m_staging; }
    bool committed() const { return m_committed; }

    // The staging file open for writing, for writers that take a device;
    // writers that take a file name write to stagingPath() instead. Its write
    // errors are kept and fail commit().
    QIODevice& device();

    // Puts the staging file in place of the target, after making sure it
    // was written whole: no write error on the device (every byte written
    // reached the file), the data on the disk, and `complete` (when given)
    // accepts it. Throws Exception naming the target and the cause otherwise,
    // or when the staging file is gone or cannot be renamed; the staging file
    // is then removed and the target left as it was.
    void commit(const Check& complete = {});

    // For a writer that failed: removes the staging file and throws
    // Exception naming the target and the cause (the device's own write
    // error when there was one, else `why`).
    [[noreturn]] void discard(const QString& why);

private:
    [[noreturn]] void fail(const QString& why);

    QString m_target;
    QString m_destination; // the target, or the file its symbolic links lead to
    QString m_staging;
    std::unique_ptr<QFile> m_device;
    bool m_committed = false;
};

} // namespace platform::runtime
