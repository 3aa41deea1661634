#pragma once

// Every file the program reads or writes under a name the operator chose (or
// one the program made for him): configuration and firmware files, log files,
// export files and the settings file. A name may only stand for a plain file
// or a link to one. A pipe blocks the open (or the first read or write) for
// good, a device such as /dev/zero never ends, a folder or a dangling link is
// no file of ours: all of them are refused by their name, before anything is
// opened, read or sent. A file's size is checked against what it can be
// before a byte of it is read, and no read takes more than that.

#include <QIODevice>
#include <QString>

class QByteArray;
class QFile;
class QSaveFile;

enum class FileCheck {
    Ok,       // a plain file (or a link to one), no larger than allowed
    Missing,  // nothing at all under the name: fine for a file about to be written
    NotPlain, // a pipe, a device, a folder, a socket, a dangling link or a link to one of these
    TooLarge, // a plain file larger than the caller allows
    Failed,   // a plain file that could not be opened or read
};

// No bound on the size: for files that are read in bounded pieces or written.
constexpr qint64 AnySize = -1;

// The name alone (nothing is opened): what stands under it and, for a plain
// file, whether its size is within maxBytes.
FileCheck checkOperatorFile(const QString& path, qint64 maxBytes = AnySize);

// Opens `file`, named already, in `mode` once its name has passed the check.
// A missing name is opened (created) only by a mode that writes; else Missing.
// The open handle is checked again, so that a pipe or a device put under the
// name between the check and the open, or a file grown past the bound, is
// closed at once and refused.
FileCheck openOperatorFile(QFile& file, QIODevice::OpenMode mode, qint64 maxBytes = AnySize);

// The whole file, at most maxBytes of it (never more than 256 MiB, whatever
// the bound): a file that grows past the bound while it is read is refused as
// TooLarge. `contents` is empty after any failure.
FileCheck readOperatorFile(const QString& path, qint64 maxBytes, QByteArray* contents);

// Whether a name may be written: a plain file, a link to one, or nothing yet.
inline bool writableOperatorFileName(const QString& path)
{
    const FileCheck check = checkOperatorFile(path);
    return check == FileCheck::Ok || check == FileCheck::Missing;
}

// The files the program writes. Each is written through the functions below,
// which check its name and deal with a link under it as linkPolicy() says.
enum class WrittenFile {
    Configuration, // a configuration file saved on the PC
    Export,        // a log export: text, CSV or workbook
    LogFile,       // the synchronised log file, continued at its end
    RangeFile,     // the range log file, rewritten by every range download
    Settings,      // the settings file next to the executable
};

// What becomes of a link (or a chain of links) under a name that is written.
// Either way the name must lead to a plain file or to nothing: a link to a
// pipe, a device or a folder, and a dangling link, are refused untouched.
enum class LinkPolicy {
    // The link stays, and the file at the end of it gets the new content: a
    // file written whole is written aside in that file's folder and renamed
    // over it (it keeps its permissions), one continued is added to in place.
    WriteThrough,
    // The link is removed and the new file takes its place under the name;
    // the file it led to is never written.
    ReplaceLink,
};

// The one place that says how each file treats a link under its name.
constexpr LinkPolicy linkPolicy(WrittenFile kind)
{
    switch (kind) {
    case WrittenFile::Configuration:
    case WrittenFile::Export:
        // The operator picked the name in a file dialog: a link he picked
        // stands for the file it leads to, and that file is what he replaces.
        return LinkPolicy::WriteThrough;
    case WrittenFile::LogFile:
        // The download continues the file after its last record: a log kept
        // elsewhere behind a link goes on there, and the records it already
        // holds are not fetched again into a new file.
        return LinkPolicy::WriteThrough;
    case WrittenFile::RangeFile:
        // The program makes this name in its log folder and rewrites it at
        // every range download. A link there is nobody's choice for this
        // file, and following it would overwrite whatever file it leads to,
        // outside the log folder, with each download.
        return LinkPolicy::ReplaceLink;
    case WrittenFile::Settings:
        // Settings kept elsewhere behind a link (one file for several copies
        // of the program) stay there and stay shared.
        return LinkPolicy::WriteThrough;
    }
    return LinkPolicy::ReplaceLink;
}

// Opens `file`, named already, to replace the file under its name with what
// is written to it: the bytes go into a new file beside the one they replace
// and reach the name only through commitOperatorFile(); a file closed without
// it (cancelWriting(), the destructor) is removed and the old one stays as it
// was (a link the kind replaces is gone by then; the file it led to is
// untouched). Nothing is ever written into the old file in place, not even where the
// folder takes no new file. Ok once open; NotPlain for a name that may not be
// written; Failed when the link could not be removed or the open failed (a
// read-only file, a folder that takes no new file).
FileCheck openOperatorFileToReplace(QSaveFile& file, WrittenFile kind);

// Puts what was written to a file opened by openOperatorFileToReplace() in
// place, once every byte of it is in the new file: the buffered bytes are
// flushed first, since commit() flushes on its own but does not heed a flush
// that fails (a full disk) and would put a cut file in place. False leaves the
// old file as it was.
bool commitOperatorFile(QSaveFile& file);

// Opens `file`, named already, in `mode` (one that writes) to write it in
// place: continued at its end, or created when the name is missing. The name
// is checked and its link dealt with as for a replace, then the open is
// openOperatorFile()'s.
FileCheck openOperatorFileInPlace(QFile& file, QIODevice::OpenMode mode, WrittenFile kind);
