#pragma once

// A file that can no longer be read half-way through, as when the disk or the
// network share under a log file fails: the descriptor this process holds open
// on `path` is made to refer to a folder, so that every further read of it
// fails (EISDIR) while the reader still holds it open. Reads of what the reader
// had already buffered still succeed: a file must be larger than the reader's
// buffer (16 KiB for a QFile) for the failure to show before its end.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <climits>
#include <fcntl.h>
#include <unistd.h>

// The number of descriptors of `path` that now fail; 0 when the file is not open here.
inline int failFurtherReadsOf(const QString& path)
{
    const QByteArray wanted = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    if (wanted.isEmpty())
        return 0;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    int failed = 0;
    for (const QString& name : fds) {
        bool ok = false;
        const int fd = name.toInt(&ok);
        if (!ok)
            continue;
        char target[PATH_MAX];
        const QByteArray link = QByteArrayLiteral("/proc/self/fd/") + name.toLatin1();
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        if (n <= 0 || QByteArray(target, int(n)) != wanted)
            continue;
        const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0)
            return failed;
        if (::dup2(dir, fd) == fd)
            ++failed;
        ::close(dir);
    }
    return failed;
}
