// What the check of the detector on the line costs: the one serial-number read that goes
// out in front of a command's first write and in front of a log synchronisation, against
// the simulated detector on a paced line (115200 baud, 2 ms device turnaround per frame).
// Every road runs with the check and without it (the line counted as checked already),
// alternating, in the same run: its time both ways, their ratio, and the floor of the one
// extra frame that the bytes on the line and the fixed waits allow (the wake-up
// preamble's read wait, the turnaround, the silence that ends a reply).
//
//   bench_linecheck [--smoke] [--repeat N] [--records M]
//
// Defaults: 5 roads each way, a ring of 240 records. --smoke: one road each way, the User
// level's save only, 10 records.

#include "command.h"
#include "commandstate.h"
#include "dialogs.h"
#include "logdownload.h"
#include "logrecord.h"
#include "modeltraits.h"
#include "simdetector.h"
#include "simsequence.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <iterator>

namespace
{

constexpr int TurnaroundMs = 2;
// The serial number the simulated detector holds on channel page 0.
constexpr quint32 Serial = 56789;

struct Layout {
    const char* name;
    SimDetector::Layout sim;
    quint16 map;
    quint16 model;
    quint16 serialRegister;
};

const Layout layouts[] = {
    {"extended T6 Max 420", SimDetector::Layout::Extended, ExtendedMap, ModelT6M,
     RegExtendedSerialNumber},
    {"classic T6 404", SimDetector::Layout::Classic, ClassicMap, ModelT6, RegClassicSerialNumber},
};

const char* const levels[] = {"User", "Admin", "Dolen"};

// What the given requests cannot go below: every byte both ways at 10 bits, the
// turnaround of every answered frame, and the exchange's fixed waits: the read wait
// after each wake-up preamble (nothing comes back) and the silence that ends each reply.
double floorMs(const QVector<SimRequest>& log)
{
    constexpr double PreambleReadMs = 20;
    double us = 0;
    for (const SimRequest& r : log) {
        us += double(r.raw.size() + r.reply.size()) * 10.0 * 1e6 / SimDetector::PacedBaud;
        if (r.fragment)
            us += PreambleReadMs * 1000.0;
        if (r.answered)
            us += (TurnaroundMs + command.timeouts[TimeoutBetweenChunks]) * 1000.0;
    }
    return us / 1000.0;
}

// "fn/page/reg/count"; a log block "12/first record/count".
QString frameText(const SimRequest& r)
{
    if (r.function == 12)
        return QStringLiteral("12/%1/%2").arg(r.firstRecord).arg(r.count);
    return QStringLiteral("%1/%2/%3/%4").arg(r.function).arg(r.page).arg(r.reg).arg(r.count);
}

// The road's frames with a good CRC, "fn/page/reg/count", retries folded.
QStringList frames(const QVector<SimRequest>& log)
{
    QStringList out;
    for (const SimRequest& r : log) {
        if (r.crcOk)
            out << frameText(r);
    }
    return folded(out);
}

// The check's read at the head of a road, with the wake-up preamble in front of it where
// the model sends one; empty when the road does not start with it.
QVector<SimRequest> checkRequests(const QVector<SimRequest>& log, const Layout& k)
{
    QVector<SimRequest> out;
    for (const SimRequest& r : log) {
        out.append(r);
        if (r.fragment)
            continue;
        if (r.crcOk && r.function == 3 && r.page == 0 && r.reg == k.serialRegister && r.count == 2)
            return out;
        break;
    }
    return {};
}

struct Figures {
    double withMs = 0;    // mean of the roads with the check
    double withoutMs = 0; // mean of the roads without it
    double floorMs = 0;   // floor of the one extra frame (and its preamble)
    int frames = 0;       // frames of the road without the check
    QString failure;      // empty when every road succeeded and looked as expected
};

// Runs the road `repeat` times with the check and as often without, alternating which
// goes first. `prepare` runs before each road, outside the clock; `run` is the road;
// `verify` looks at what it left, outside the clock.
Figures measure(SimDetector& sim, const Layout& k, int repeat, const std::function<void()>& prepare,
                const std::function<bool()>& run, const std::function<QString()>& verify)
{
    Figures f;
    QStringList plain;
    double withTotal = 0, withoutTotal = 0;
    for (int i = 0; i < repeat && f.failure.isEmpty(); ++i) {
        for (int j = 0; j < 2 && f.failure.isEmpty(); ++j) {
            const bool check = (i + j) % 2 == 0;
            prepare();
            // A new command: with the check its first write (or the transfer's files) waits
            // for the serial read; without, this command counts as having checked already.
            command.beginLineCommand();
            CommandTestAccess::lineChecked() = !check;
            sim.clearLog();
            QElapsedTimer clock;
            clock.start();
            const bool ok = run();
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            command.endLineCommand();
            const QVector<SimRequest> log = sim.requests();
            if (!ok) {
                f.failure =
                    QStringLiteral("road failed %1 the check").arg(check ? "with" : "without");
                break;
            }
            const QString left = verify();
            if (!left.isEmpty()) {
                f.failure = left;
                break;
            }
            QStringList seq = frames(log);
            if (check) {
                const QVector<SimRequest> head = checkRequests(log, k);
                if (head.isEmpty() || seq.isEmpty()) {
                    f.failure = QStringLiteral("no serial-number read in front: %1")
                                    .arg(seq.mid(0, 3).join(QLatin1Char(' ')));
                    break;
                }
                f.floorMs = floorMs(head);
                seq.removeFirst();
                withTotal += ms;
            } else {
                withoutTotal += ms;
                f.frames = seq.size();
            }
            // Both ways the same frames, but for the one read in front.
            if (plain.isEmpty())
                plain = seq;
            else if (seq != plain)
                f.failure = QStringLiteral("frames differ with and without the check (%1 / %2)")
                                .arg(seq.size())
                                .arg(plain.size());
        }
    }
    f.withMs = withTotal / repeat;
    f.withoutMs = withoutTotal / repeat;
    return f;
}

// The simulated detector of the layout, with its serial number on page 0 and a log ring
// of `records` records, connected and read whole as the link's first read does, so that
// the link knows the serial number.
bool readWhole(SimDetector& sim, const Layout& k, quint32 records)
{
    sim.clearFaults();
    sim.setProfile(k.sim, k.model);
    for (int page = 0; page < 10; ++page)
        sim.setHolding(page, RegChannelPage, quint16(page));
    sim.setHolding32(0, k.serialRegister, Serial);
    sim.setLogRing(logRecordSize(k.model), 0, records);
    // Another detector for the link: nothing told, no serial number known.
    command.forgetLayout();
    const ModelTraits& traits = traitsOf(k.model);
    command.modbusAddress = 255;
    command.registerMap = k.map;
    command.modelCode = k.model;
    command.channelCount = traits.channelCount;
    command.channelOffMarker = traits.channelOffMarker;
    command.secondsPerTick = traits.secondsPerTick;
    CommandTestAccess::layoutProbed() = true;
    CommandTestAccess::layoutDecided() = true;
    CommandTestAccess::probedModel() = k.model;
    command.beginLineCommand();
    const bool ok = command.readBlocks(command.wholeReadBlocks());
    command.endLineCommand();
    return ok && CommandTestAccess::serialKnown() && command.lineSerialNumber() == Serial;
}

void printRow(const char* layout, const char* what, const Figures& f)
{
    if (!f.failure.isEmpty()) {
        std::printf("%-20s %-8s FAILED: %s\n", layout, what, qPrintable(f.failure));
        return;
    }
    std::printf("%-20s %-8s %7d %11.1f %9.1f %9.1f %7.3f %9.1f\n", layout, what, f.frames,
                f.withoutMs, f.withMs, f.withMs - f.withoutMs,
                f.withoutMs > 0 ? f.withMs / f.withoutMs : 0.0, f.floorMs);
}

void printColumns(const char* what)
{
    std::printf("%-20s %-8s %7s %11s %9s %9s %7s %9s\n", "layout", what, "frames", "without ms",
                "with ms", "extra ms", "ratio", "floor ms");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    bool smoke = false;
    int repeat = 5;
    quint32 records = 240;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--smoke")
            smoke = true;
        else if (args[i] == "--repeat" && i + 1 < args.size())
            repeat = qMax(1, args[++i].toInt());
        else if (args[i] == "--records" && i + 1 < args.size())
            records = qMax(1u, args[++i].toUInt());
    }
    if (smoke) {
        repeat = 1;
        records = 10;
    }
    // One synchronisation fetches at most the newest MaxRecordsPerDownload records.
    records = qMin(records, MaxRecordsPerDownload);

    SimDetector sim;
    if (!sim.start() || !connectToSimulator(sim)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    sim.setLinePacing(true);
    sim.setTurnaroundMs(TurnaroundMs);
    dialogs::Script script;

    std::printf("Check of the detector on the line: the serial-number read in front of a save and "
                "of a log synchronisation\n");
    std::printf("115200 baud, %d ms turnaround; %d road(s) each with and without the check, "
                "alternating\n"
                "frames: the road's own (one more with the check); floor: what the one extra "
                "frame cannot go below\n\n",
                TurnaroundMs, repeat);
    struct Row {
        const char* layout;
        QByteArray label;
        Figures figures;
    };
    QVector<Row> saves, syncs;
    int failures = 0;
    QDir(logFolderPath()).removeRecursively();
    for (const Layout& k : layouts) {
        if (!readWhole(sim, k, records)) {
            std::printf("%-20s whole read FAILED\n", k.name);
            ++failures;
            continue;
        }
        // The smoke run saves at the User level only: the line's pace makes every level a
        // second or more.
        const int levelCount = smoke ? 1 : int(std::size(levels));
        for (int l = 0; l < levelCount; ++l) {
            const char* const level = levels[l];
            command.userName = QString::fromLatin1(level);
            const Figures f = measure(
                sim, k, repeat, [] {},
                [&k] {
                    const bool written = k.map == ClassicMap ? command.writeClassicLevel(false)
                                                             : command.writeAllParameters(false);
                    return written && command.transact(16, DevicePage, RegCommit, 1) == ResultOk;
                },
                [] { return QString(); });
            if (!f.failure.isEmpty())
                ++failures;
            saves.append({k.name, level, f});
        }

        // The synchronisation starts from no file each time: it fetches the whole ring.
        const int recordSize = logRecordSize(k.model);
        const QString path = syncLogFilePath(k.model, Serial);
        const qint64 fileBytes = qint64(records) * (2 * recordSize + 2);
        const Figures f = measure(
            sim, k, repeat, [&path] { QFile::remove(path); },
            [&] { return syncLogFile(quint16(recordSize), Serial, records, 0); },
            [&] {
                const qint64 size = QFileInfo(path).size();
                return size == fileBytes ? QString()
                                         : QStringLiteral("file of %1 bytes, expected %2")
                                               .arg(size)
                                               .arg(fileBytes);
            });
        if (!f.failure.isEmpty()) {
            ++failures;
            if (!script.texts().isEmpty())
                std::fprintf(stderr, "%s: %s\n", k.name, qPrintable(script.texts().join("; ")));
        }
        syncs.append({k.name, QByteArray::number(recordSize) + " B", f});
    }

    std::printf(
        "\"Сохранить параметры\" (the level's writes and the commit), after a whole read\n");
    printColumns("level");
    for (const Row& r : saves)
        printRow(r.layout, r.label.constData(), r.figures);
    std::printf("\nlog synchronisation of %u records into a new file\n", records);
    printColumns("record");
    for (const Row& r : syncs)
        printRow(r.layout, r.label.constData(), r.figures);
    QDir(logFolderPath()).removeRecursively();

    command.connected = 0;
    command.serialPort.close();
    std::printf("\n%d road(s) failed\n", failures);
    return failures == 0 ? 0 : 1;
}
