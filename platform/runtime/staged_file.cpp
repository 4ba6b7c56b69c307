#include "platform/runtime/staged_file.h"

#include "platform/runtime/exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio> // std::rename replaces the target in one step on POSIX
#include <cstring>
#include <unistd.h> // fsync

namespace platform::runtime {

namespace {

    Exception cannotWrite(const QString& path, const QString& why = {})
    {
        QString text = QStringLiteral("Não foi possível gravar o arquivo %1").arg(path);
        if (!why.isEmpty())
            text += QStringLiteral(": ") + why;
        return Exception(text);
    }

    // Why a write to a file came out short. The system call that stops at
    // the end of a full disk (or at a file size limit) reports only the
    // bytes it wrote, and Qt then knows no cause: one more byte, written to
    // the file that is being given up anyway, meets the error itself.
    QString causeOfShortWrite(QFile& file)
    {
        if (file.error() != QFileDevice::NoError && file.error() != QFileDevice::UnspecifiedError)
            return file.errorString();
        const int handle = file.handle();
        if (handle >= 0 && ::write(handle, "", 1) < 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        return QStringLiteral("gravação incompleta");
    }

    // A file that remembers its first failed write: a full disk fails one
    // write, and the writer (QPdfWriter, QDataStream) may go on as if
    // nothing happened.
    class WatchedFile : public QFile
    {
    public:
        using QFile::QFile;
        QString failure() const { return m_failure; }

    protected:
        qint64 writeData(const char* data, qint64 len) override
        {
            const qint64 written = QFile::writeData(data, len);
            if (written != len && m_failure.isEmpty())
                m_failure = causeOfShortWrite(*this);
            return written;
        }

    private:
        QString m_failure;
    };

    // Whether the data of an open file is on the disk; the cause when not.
    QString syncToDisk(int handle)
    {
        if (handle >= 0 && ::fsync(handle) != 0 && errno != EINVAL)
            return QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }

    // The file a name leads to: the name itself, or the end of its chain of
    // symbolic links (which may not exist yet). Writing there and renaming
    // there keeps the links as links, all of them now showing the new content.
    QString fileBehindLinks(const QString& path)
    {
        QString file = QFileInfo(path).absoluteFilePath();
        for (int hop = 0; hop < 40; ++hop) {
            const QFileInfo info(file);
            if (!info.isSymLink())
                return file;
            file = info.symLinkTarget();
        }
        throw cannotWrite(path, QString::fromLocal8Bit(std::strerror(ELOOP)));
    }

    // The longest name the folder takes, in bytes.
    qsizetype nameLimit(const QString& folder)
    {
        const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
        return limit > 0 ? qsizetype(limit) : qsizetype(255);
    }

    // ".NAME" cut to leave room for `suffix` within the folder's name limit,
    // never in the middle of a character.
    QString hiddenStem(const QString& folder, const QString& name, qsizetype suffixBytes)
    {
        QString stem = QLatin1Char('.') + name;
        const qsizetype room = nameLimit(folder) - suffixBytes;
        while (stem.size() > 1 && QFile::encodeName(stem).size() > room) {
            stem.chop(1);
            if (stem.size() > 1 && stem.back().isHighSurrogate())
                stem.chop(1);
        }
        return stem;
    }

} // namespace

StagedFile::StagedFile(const QString& targetPath)
    : m_target(targetPath)
{
    if (targetPath.isEmpty())
        throw Exception(QStringLiteral("Nome do arquivo não informado"));
    m_destination = fileBehindLinks(targetPath);
    const QFileInfo target(m_destination);
    if (target.isDir())
        throw cannotWrite(targetPath, QStringLiteral("é uma pasta"));
    // A hidden name in the destination's own folder, within the name limit
    // (a long name loses the end of its stem, the random part keeps it
    // unique); NewOnly never takes over a file that is already there.
    const QString suffixPattern = QStringLiteral(".%1.tmp");
    const qsizetype suffixBytes = suffixPattern.size() - 2 + 8;
    const QString prefix = target.absolutePath() + QLatin1Char('/')
        + hiddenStem(target.absolutePath(), target.fileName(), suffixBytes);
    QString lastError;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate = prefix
            + suffixPattern.arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_staging = candidate;
            return;
        }
        lastError = file.errorString();
        if (!QFileInfo::exists(candidate))
            break; // not a name clash: the folder is missing or closed to us
    }
    throw cannotWrite(targetPath, lastError);
}

StagedFile::~StagedFile()
{
    if (m_device)
        m_device->close();
    if (!m_committed && !m_staging.isEmpty())
        QFile::remove(m_staging);
}

QIODevice& StagedFile::device()
{
    if (!m_device) {
        auto file = std::make_unique<WatchedFile>(m_staging);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw cannotWrite(m_target, file->errorString());
        m_device = std::move(file);
    }
    return *m_device;
}

void StagedFile::fail(const QString& why)
{
    if (m_device)
        m_device->close();
    QFile::remove(m_staging);
    throw cannotWrite(m_target, why);
}

void StagedFile::discard(const QString& why)
{
    if (m_device) {
        const QString failure = static_cast<WatchedFile&>(*m_device).failure();
        if (!failure.isEmpty())
            fail(failure);
    }
    fail(why);
}

void StagedFile::commit(const Check& complete)
{
    if (m_committed)
        return;
    if (!QFileInfo::exists(m_staging))
        fail(QStringLiteral("o arquivo temporário %1 não existe mais").arg(m_staging));
    if (m_device) {
        auto& file = static_cast<WatchedFile&>(*m_device);
        if (!file.failure().isEmpty())
            fail(file.failure());
        if (!file.isOpen())
            fail(QStringLiteral("o arquivo foi fechado antes do fim"));
        if (!file.flush() || file.error() != QFileDevice::NoError)
            fail(causeOfShortWrite(file));
        if (const QString why = syncToDisk(file.handle()); !why.isEmpty())
            fail(why);
        file.close();
        if (file.error() != QFileDevice::NoError)
            fail(file.errorString());
    } else {
        // Written by name: only its data on the disk is left to make sure of.
        QFile file(m_staging);
        if (!file.open(QIODevice::ReadOnly))
            fail(file.errorString());
        if (const QString why = syncToDisk(file.handle()); !why.isEmpty())
            fail(why);
    }
    if (complete) {
        if (const QString why = complete(m_staging); !why.isEmpty())
            fail(why);
    }
    // A new staging file already has the usual permissions of a new file; a
    // replaced file keeps its own, or the commit fails rather than change them.
    if (QFileInfo::exists(m_destination)) {
        QFile staged(m_staging);
        if (!staged.setPermissions(QFile::permissions(m_destination)))
            fail(QStringLiteral("permissões do arquivo não copiadas: ") + staged.errorString());
    }
    const QByteArray from = QFile::encodeName(m_staging);
    const QByteArray to = QFile::encodeName(m_destination);
    if (std::rename(from.constData(), to.constData()) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    m_committed = true;
}

} // namespace platform::runtime
