// The one check of every file the operator names: what may stand under the
// name, the size bound, and the bounded read; and the writes through it, with
// what each kind of file does with a link under its name.

#include "files.h"
#include "operatorfile.h"
#include "unusualnames.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

Q_DECLARE_METATYPE(FileCheck)
Q_DECLARE_METATYPE(WrittenFile)

namespace
{

const QByteArray Content = "0123456789ABCDEF\r\n";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System |
                                  QDir::Hidden);
}

const QByteArray OldBytes = "old line\r\n";
const QByteArray NewBytes = "new line\r\n";

// Holds the read end of a named pipe open for the whole test and drains it: a
// write-only open of the pipe then returns at once instead of waiting for a
// reader, so a guard that lets the pipe through fails the test (bytes arrive)
// instead of hanging it.
class PipeReader
{
public:
    explicit PipeReader(const QString& path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK)),
          thread([this] { run(); })
    {
    }
    ~PipeReader()
    {
        stop = true;
        thread.join();
        if (fd >= 0)
            ::close(fd);
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    bool ok() const { return fd >= 0; }
    bool bytesArrived() const { return arrived; }

private:
    void run()
    {
        char buffer[256];
        while (!stop) {
            if (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0)
                arrived = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    const int fd;
    std::atomic<bool> stop{false};
    std::atomic<bool> arrived{false};
    std::thread thread;
};

// What a write test puts under dir/name before the write: OldBytes in a plain
// file, a link to one in dir/elsewhere/target, a chain of two links to it,
// nothing, or one of unusualNameKinds().
class WriteSetUp
{
public:
    explicit WriteSetUp(const QString& kind)
    {
        made = dir.isValid() && QDir().mkdir(elsewhere()) && make(kind);
        beforeHere = entries(dir.path());
        beforeElsewhere = entries(elsewhere());
    }

    bool ok() const { return made; }
    QString name() const { return dir.filePath("name"); }
    QString folder() const { return dir.path(); }
    QString elsewhere() const { return dir.filePath("elsewhere"); }
    QString target() const { return QDir(elsewhere()).filePath("target"); }

    // For a refused name: the same thing still stands under it, nothing came
    // or went in either folder, and no pipe got a byte.
    bool unchanged() const
    {
        if (entries(dir.path()) != beforeHere || entries(elsewhere()) != beforeElsewhere)
            return false;
        if (reader)
            return !reader->bytesArrived() && isPipe(pipePath);
        return unusual && unusual->unchanged();
    }

private:
    bool make(const QString& kind)
    {
        if (kind == "missing")
            return true;
        if (kind == "plain file")
            return writeFile(name(), OldBytes);
        if (kind == "link to a plain file")
            return writeFile(target(), OldBytes) && QFile::link(target(), name());
        if (kind == "chain of links") {
            const QString middle = QDir(elsewhere()).filePath("link");
            return writeFile(target(), OldBytes) && QFile::link(target(), middle) &&
                   QFile::link(middle, name());
        }
        if (kind == "pipe" || kind == "link to a pipe") {
            pipePath = kind == "pipe" ? name() : target();
            if (!makePipe(pipePath))
                return false;
            reader = std::make_unique<PipeReader>(pipePath);
            return reader->ok() && (kind == "pipe" || QFile::link(pipePath, name()));
        }
        unusual = std::make_unique<UnusualName>(kind, name(), elsewhere());
        return unusual->ok();
    }

    QTemporaryDir dir;
    bool made = false;
    QString pipePath;
    std::unique_ptr<PipeReader> reader;
    std::unique_ptr<UnusualName> unusual;
    QStringList beforeHere;
    QStringList beforeElsewhere;
};

} // namespace

class TestOperatorFile : public QObject
{
    Q_OBJECT

    // Makes what the row names under dir/name (a link's target in dir/other).
    static std::unique_ptr<UnusualName> make(const QString& kind, const QTemporaryDir& dir,
                                             bool& made)
    {
        const QString name = dir.filePath("name");
        const QString other = dir.filePath("other");
        made = true;
        if (kind == "missing")
            return nullptr;
        if (kind == "plain file") {
            made = writeFile(name, Content);
            return nullptr;
        }
        if (kind == "link to a plain file") {
            made = writeFile(dir.filePath("target"), Content) &&
                   QFile::link(dir.filePath("target"), name);
            return nullptr;
        }
        made = QDir().mkdir(other);
        auto unusual = std::make_unique<UnusualName>(kind, name, other);
        made = made && unusual->ok();
        return unusual;
    }

    // The columns of the write tables: what stands under the name before, the
    // open's result, then what is on disk after the write: whether the name is
    // a link, what reading the name gives and what the file dir/elsewhere/target
    // (a link's target before the write) holds; an empty QByteArray() where
    // there is no such file.
    static void addWriteColumns()
    {
        QTest::addColumn<WrittenFile>("file");
        QTest::addColumn<QString>("before");
        QTest::addColumn<FileCheck>("opened");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QByteArray>("nameBytes");
        QTest::addColumn<QByteArray>("targetBytes");
    }

    // The rows of a kind that writes through a link: `written` is what the name (and a
    // link's target) then holds; a missing name gets the new line alone.
    static void addThroughLinkRows(const QString& n, WrittenFile f, const QByteArray& written)
    {
        const FileCheck ok = FileCheck::Ok;
        const QByteArray none;
        QTest::newRow(qPrintable(n + ", plain file"))
            << f << "plain file" << ok << false << written << none;
        QTest::newRow(qPrintable(n + ", link to a plain file"))
            << f << "link to a plain file" << ok << true << written << written;
        QTest::newRow(qPrintable(n + ", chain of links"))
            << f << "chain of links" << ok << true << written << written;
        QTest::newRow(qPrintable(n + ", missing"))
            << f << "missing" << ok << false << QByteArray("new line\r\n") << none;
        addRefusedWriteRows(n, f);
    }

    // A refused row per kind of name that is no plain file: nothing is opened
    // and nothing changes anywhere.
    static void addRefusedWriteRows(const QString& fileName, WrittenFile file)
    {
        for (const QString& kind : unusualNameKinds())
            QTest::newRow(qPrintable(fileName + ", " + kind))
                << file << kind << FileCheck::NotPlain << false << QByteArray() << QByteArray();
    }

    // After a write that was accepted: the name and the target as the row
    // says, and in both folders nothing but what the row made (no file
    // written aside is left over).
    static void checkWritten(const WriteSetUp& setUp, const QString& before, bool link,
                             const QByteArray& nameBytes, const QByteArray& targetBytes)
    {
        const QFileInfo info(setUp.name());
        QCOMPARE(info.isSymLink(), link);
        QVERIFY(info.isFile());
        QCOMPARE(readAll(setUp.name()), nameBytes);
        QCOMPARE(readAll(setUp.target()), targetBytes);
        QCOMPARE(entries(setUp.folder()), QStringList({"elsewhere", "name"}));
        if (before == "link to a plain file")
            QCOMPARE(entries(setUp.elsewhere()), QStringList{"target"});
        else if (before == "chain of links")
            QCOMPARE(entries(setUp.elsewhere()), QStringList({"link", "target"}));
        else
            QCOMPARE(entries(setUp.elsewhere()), QStringList());
    }

private slots:
    // Each kind of name through the check, an open for reading, an open for
    // writing and a read. Nothing but a plain file (or a link to one) is ever
    // opened, a pipe included, and the refusals create nothing; a missing name
    // is created only by the open for writing.
    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FileCheck>("check");
        QTest::addColumn<FileCheck>("openToRead");
        QTest::addColumn<FileCheck>("openToWrite");
        QTest::addColumn<bool>("writable");
        const FileCheck ok = FileCheck::Ok;
        const FileCheck no = FileCheck::NotPlain;
        const FileCheck missing = FileCheck::Missing;
        QTest::newRow("missing") << "missing" << missing << missing << ok << true;
        QTest::newRow("plain file") << "plain file" << ok << ok << ok << true;
        QTest::newRow("link to a plain file") << "link to a plain file" << ok << ok << ok << true;
        for (const QString& kind : unusualNameKinds() + QStringList{"link to /dev/null"})
            QTest::newRow(qPrintable(kind)) << kind << no << no << no << false;
    }
    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(FileCheck, check);
        QFETCH(FileCheck, openToRead);
        QFETCH(FileCheck, openToWrite);
        QFETCH(bool, writable);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        bool made = false;
        const std::unique_ptr<UnusualName> unusual = make(kind, dir, made);
        QVERIFY(made);
        const QString name = dir.filePath("name");
        const QStringList before = entries(dir.path());

        QCOMPARE(checkOperatorFile(name), check);
        QCOMPARE(writableOperatorFileName(name), writable);
        {
            QFile file(name);
            QCOMPARE(openOperatorFile(file, QIODevice::ReadOnly), openToRead);
            QCOMPARE(file.isOpen(), openToRead == FileCheck::Ok);
        }
        QByteArray bytes = "left over";
        QCOMPARE(readOperatorFile(name, 1000, &bytes), openToRead);
        QCOMPARE(bytes, openToRead == FileCheck::Ok ? Content : QByteArray());
        QCOMPARE(entries(dir.path()), before);
        {
            QFile file(name);
            QCOMPARE(openOperatorFile(file, QIODevice::ReadWrite | QIODevice::Append), openToWrite);
            QCOMPARE(file.isOpen(), openToWrite == FileCheck::Ok);
        }
        if (kind == "missing")
            QVERIFY(QFileInfo(name).isFile());
        else
            QCOMPARE(entries(dir.path()), before);
        if (unusual)
            QVERIFY(unusual->unchanged());
    }

    // The bound is checked on the name before the open and on the handle
    // after it; a file of exactly the bound passes, one byte more does not.
    void sizeBound_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<FileCheck>("result");
        QTest::newRow("empty, bound 0") << qint64(0) << qint64(0) << FileCheck::Ok;
        QTest::newRow("one byte, bound 0") << qint64(1) << qint64(0) << FileCheck::TooLarge;
        QTest::newRow("at the bound") << qint64(5528) << qint64(5528) << FileCheck::Ok;
        QTest::newRow("one byte past") << qint64(5529) << qint64(5528) << FileCheck::TooLarge;
        QTest::newRow("below the bound") << qint64(100) << qint64(5528) << FileCheck::Ok;
        QTest::newRow("several pieces") << qint64(300000) << qint64(300000) << FileCheck::Ok;
        QTest::newRow("no bound") << qint64(300000) << qint64(AnySize) << FileCheck::Ok;
    }
    void sizeBound()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, bound);
        QFETCH(FileCheck, result);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString name = dir.filePath("name");
        QByteArray content(int(size), '\0');
        for (int i = 0; i < content.size(); ++i)
            content[i] = char('A' + i % 26);
        QVERIFY(writeFile(name, content));
        QCOMPARE(checkOperatorFile(name, bound), result);
        QFile file(name);
        QCOMPARE(openOperatorFile(file, QIODevice::ReadOnly, bound), result);
        QCOMPARE(file.isOpen(), result == FileCheck::Ok);
        QByteArray bytes;
        QCOMPARE(readOperatorFile(name, bound, &bytes), result);
        QCOMPARE(bytes, result == FileCheck::Ok ? content : QByteArray());
    }

    // A name far larger than the bound (a sparse file, nothing written) is
    // refused by its size, however large it is.
    void hugeFileRefusedBySize()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString name = dir.filePath("huge.hex");
        {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(qint64(8) << 30));
        }
        QByteArray bytes;
        QCOMPARE(readOperatorFile(name, 1 << 20, &bytes), FileCheck::TooLarge);
        QVERIFY(bytes.isEmpty());
        QCOMPARE(checkOperatorFile(name, 1 << 20), FileCheck::TooLarge);
        QCOMPARE(checkOperatorFile(name), FileCheck::Ok);
    }

    // A file written whole, aside and then put in place, per kind and per what
    // stands under its name. The configuration, the export and the settings
    // write through a link (the link stays, its target gets the new bytes);
    // the range file's link gives way to the file and its target keeps its
    // bytes. A chain of links is followed to its end, or only its first link
    // is replaced.
    void replace_data()
    {
        addWriteColumns();
        const FileCheck ok = FileCheck::Ok;
        const QByteArray none;
        const QByteArray old = "old line\r\n";
        const QByteArray fresh = "new line\r\n";
        addThroughLinkRows("configuration", WrittenFile::Configuration, fresh);
        addThroughLinkRows("export", WrittenFile::Export, fresh);
        addThroughLinkRows("settings", WrittenFile::Settings, fresh);
        const WrittenFile range = WrittenFile::RangeFile;
        QTest::newRow("range file, plain file")
            << range << "plain file" << ok << false << fresh << none;
        QTest::newRow("range file, link to a plain file")
            << range << "link to a plain file" << ok << false << fresh << old;
        QTest::newRow("range file, chain of links")
            << range << "chain of links" << ok << false << fresh << old;
        QTest::newRow("range file, missing") << range << "missing" << ok << false << fresh << none;
        addRefusedWriteRows("range file", range);
    }
    void replace()
    {
        QFETCH(WrittenFile, file);
        QFETCH(QString, before);
        QFETCH(FileCheck, opened);
        QFETCH(bool, link);
        QFETCH(QByteArray, nameBytes);
        QFETCH(QByteArray, targetBytes);
        const WriteSetUp setUp(before);
        QVERIFY(setUp.ok());
        {
            QSaveFile saved(setUp.name());
            QCOMPARE(openOperatorFileToReplace(saved, file), opened);
            QCOMPARE(saved.isOpen(), opened == FileCheck::Ok);
            if (opened != FileCheck::Ok) {
                QVERIFY(setUp.unchanged());
                return;
            }
            QCOMPARE(saved.write(NewBytes), qint64(NewBytes.size()));
            QVERIFY(commitOperatorFile(saved));
        }
        checkWritten(setUp, before, link, nameBytes, targetBytes);
    }

    // A file written in place: the synchronised log file is continued at its
    // end through a link; the settings file is created in place on the first
    // run. The range file's policy holds here too: its link gives way to a
    // new file.
    void inPlace_data()
    {
        addWriteColumns();
        const FileCheck ok = FileCheck::Ok;
        const QByteArray old = "old line\r\n";
        const QByteArray fresh = "new line\r\n";
        const QByteArray continued = "old line\r\nnew line\r\n";
        addThroughLinkRows("log file", WrittenFile::LogFile, continued);
        addThroughLinkRows("settings", WrittenFile::Settings, continued);
        QTest::newRow("range file, link to a plain file")
            << WrittenFile::RangeFile << "link to a plain file" << ok << false << fresh << old;
    }
    void inPlace()
    {
        QFETCH(WrittenFile, file);
        QFETCH(QString, before);
        QFETCH(FileCheck, opened);
        QFETCH(bool, link);
        QFETCH(QByteArray, nameBytes);
        QFETCH(QByteArray, targetBytes);
        const WriteSetUp setUp(before);
        QVERIFY(setUp.ok());
        {
            QFile written(setUp.name());
            QCOMPARE(
                openOperatorFileInPlace(written, QIODevice::ReadWrite | QIODevice::Append, file),
                opened);
            QCOMPARE(written.isOpen(), opened == FileCheck::Ok);
            if (opened != FileCheck::Ok) {
                QVERIFY(setUp.unchanged());
                return;
            }
            QCOMPARE(written.write(NewBytes), qint64(NewBytes.size()));
            QVERIFY(written.flush());
        }
        checkWritten(setUp, before, link, nameBytes, targetBytes);
    }

    // A replace given up before its commit (a cancelled export) leaves the
    // name as it was: the old file, the link and its target, or nothing at
    // all, and no file written aside.
    void replaceGivenUp_data()
    {
        QTest::addColumn<WrittenFile>("file");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("cancel"); // cancelWriting(), else only the destructor
        QTest::newRow("export, plain file, cancelled")
            << WrittenFile::Export << "plain file" << true;
        QTest::newRow("export, link, cancelled")
            << WrittenFile::Export << "link to a plain file" << true;
        QTest::newRow("export, missing, cancelled") << WrittenFile::Export << "missing" << true;
        QTest::newRow("configuration, plain file, not committed")
            << WrittenFile::Configuration << "plain file" << false;
        QTest::newRow("configuration, link, not committed")
            << WrittenFile::Configuration << "link to a plain file" << false;
        QTest::newRow("settings, missing, not committed")
            << WrittenFile::Settings << "missing" << false;
    }
    void replaceGivenUp()
    {
        QFETCH(WrittenFile, file);
        QFETCH(QString, before);
        QFETCH(bool, cancel);
        const WriteSetUp setUp(before);
        QVERIFY(setUp.ok());
        {
            QSaveFile saved(setUp.name());
            QCOMPARE(openOperatorFileToReplace(saved, file), FileCheck::Ok);
            QCOMPARE(saved.write(NewBytes), qint64(NewBytes.size()));
            QVERIFY(saved.flush());
            if (cancel)
                saved.cancelWriting();
        }
        const QFileInfo info(setUp.name());
        if (before == "missing") {
            QVERIFY(!info.exists() && !info.isSymLink());
            QCOMPARE(entries(setUp.folder()), QStringList{"elsewhere"});
            QCOMPARE(entries(setUp.elsewhere()), QStringList());
            return;
        }
        const bool link = before != "plain file";
        QCOMPARE(info.isSymLink(), link);
        QCOMPARE(readAll(setUp.name()), QByteArray("old line\r\n"));
        QCOMPARE(entries(setUp.folder()), QStringList({"elsewhere", "name"}));
        QCOMPARE(entries(setUp.elsewhere()), link ? QStringList{"target"} : QStringList());
    }

    // Which kinds write through a link and which replace it.
    void linkPolicies_data()
    {
        QTest::addColumn<WrittenFile>("file");
        QTest::addColumn<bool>("through");
        QTest::newRow("configuration") << WrittenFile::Configuration << true;
        QTest::newRow("export") << WrittenFile::Export << true;
        QTest::newRow("log file") << WrittenFile::LogFile << true;
        QTest::newRow("range file") << WrittenFile::RangeFile << false;
        QTest::newRow("settings") << WrittenFile::Settings << true;
    }
    void linkPolicies()
    {
        QFETCH(WrittenFile, file);
        QFETCH(bool, through);
        QCOMPARE(linkPolicy(file) == LinkPolicy::WriteThrough, through);
    }
};

QTEST_MAIN(TestOperatorFile)
#include "test_operatorfile.moc"
