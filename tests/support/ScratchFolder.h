#pragma once
// A private temporary folder for tests that write files: names in it, its
// files as a sorted list (hidden ones too, so a staging file left behind
// shows), and whole-file reads and writes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvo::testing {

class ScratchFolder
{
public:
    QString path() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Every file in the folder, hidden ones included, by name.
    QStringList files() const
    {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        f.write(bytes);
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The rwx bits of owner, group and others (QFile also reports the
    // current user's, which would hide a change).
    static QFile::Permissions mode(const QString& file)
    {
        return QFile::permissions(file)
            & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                | QFile::ExeOther);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace korvo::testing
