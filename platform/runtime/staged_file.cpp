#include "platform/runtime/staged_file.h"

#include "platform/runtime/exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio> // std::rename replaces the target in one step on POSIX
#include <cstring>

namespace platform::runtime {

namespace {

    Exception cannotWrite(const QString& path, const QString& why = {})
    {
        QString text = QStringLiteral("Não foi possível gravar o arquivo %1").arg(path);
        if (!why.isEmpty())
            text += QStringLiteral(": ") + why;
        return Exception(text);
    }

} // namespace

StagedFile::StagedFile(const QString& targetPath)
    : m_target(targetPath)
{
    if (targetPath.isEmpty())
        throw Exception(QStringLiteral("Nome do arquivo não informado"));
    const QFileInfo target(targetPath);
    if (target.isDir())
        throw cannotWrite(targetPath, QStringLiteral("é uma pasta"));
    // A hidden name in the target's own folder; NewOnly never takes over a
    // file that is already there.
    const QString prefix = target.absolutePath() + QLatin1String("/.") + target.fileName();
    QString lastError;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate = prefix
            + QStringLiteral(".%1.tmp").arg(
                QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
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
    if (!m_committed && !m_staging.isEmpty())
        QFile::remove(m_staging);
}

void StagedFile::commit()
{
    if (m_committed)
        return;
    if (!QFileInfo::exists(m_staging))
        throw cannotWrite(m_target);
    // A new staging file already has the usual permissions of a new file.
    if (QFileInfo::exists(m_target))
        QFile::setPermissions(m_staging, QFile::permissions(m_target));
    const QByteArray from = QFile::encodeName(m_staging);
    const QByteArray to = QFile::encodeName(m_target);
    if (std::rename(from.constData(), to.constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(m_staging);
        throw cannotWrite(m_target, why);
    }
    m_committed = true;
}

} // namespace platform::runtime
