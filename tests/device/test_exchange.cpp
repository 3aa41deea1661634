// The four exchanges against the simulated detector: retries, time-outs,
// the wake-up preamble and what is (not) sent.

#include "command.h"
#include "commandstate.h"
#include "simdetector.h"
#include "simsequence.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>

namespace
{

int fragments(const QVector<SimRequest>& log)
{
    int n = 0;
    for (const auto& r : log)
        n += r.fragment ? 1 : 0;
    return n;
}

} // namespace

class TestExchange : public QObject
{
    Q_OBJECT

    SimDetector sim;

private slots:
    void initTestCase() { QVERIFY2(startSimulator(sim), qPrintable(sim.errorString())); }

    void init() { resetExtendedSimulator(sim, ModelT8M); }

    void cleanupTestCase() { closeProgramPort(); }

    void readStoresRegisters()
    {
        sim.setHolding(2, 259, 0x0025);
        sim.setHolding(2, 260, 0x1234);
        QCOMPARE(int(command.transact(3, 2, 259, 2)), int(ResultOk));
        QCOMPARE(command.extendedChannels[2].format, quint16(0x0025));
        QCOMPARE(command.extendedChannels[2].sensorType, quint16(0x1234));
        const auto log = sim.requests();
        QCOMPARE(frameCount(log), 1);
        const SimRequest& req = log.last();
        QCOMPARE(req.address, 255);
        QCOMPARE(req.function, 3);
        QCOMPARE(req.page, 2);
        QCOMPARE(req.reg, 259);
        QCOMPARE(req.count, 2);
    }

    void devicePageLandsOnWirePage10()
    {
        command.extendedDevice.pwmSound = 77;
        QCOMPARE(int(command.transact(16, DevicePage, 512, 1)), int(ResultOk));
        QCOMPARE(sim.holding(10, 512), quint16(77));
        QCOMPARE(sim.requests().last().raw.mid(2, 2), QByteArray::fromHex("a200"));
    }

    // Nothing goes out for count 0, offline, an unknown function or a request
    // the register map refuses.
    void nothingSent_data()
    {
        QTest::addColumn<int>("connected");
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("result");
        QTest::newRow("count 0 read") << 1 << 3 << 0 << 258 << 0 << int(ResultOk);
        QTest::newRow("count 0 other function") << 1 << 7 << 0 << 258 << 0 << int(ResultOk);
        QTest::newRow("offline read") << 0 << 3 << 0 << 258 << 5 << int(ResultOk);
        QTest::newRow("offline write") << 0 << 16 << 0 << 258 << 5 << int(ResultOk);
        QTest::newRow("offline other function") << 0 << 7 << 0 << 258 << 1 << int(ResultOk);
        QTest::newRow("online other function") << 1 << 7 << 0 << 258 << 1 << int(ResultNotSent);
        QTest::newRow("write past block end")
            << 1 << 16 << 0 << 312 << 2 << int(ResultBlockOverrun);
        QTest::newRow("write unmapped start") << 1 << 16 << 0 << 200 << 1 << int(ResultMismatch);
        QTest::newRow("write 396 marker")
            << 1 << 16 << 0 << 336 << 61 << int(ResultOk | ResultNotSent);
        QTest::newRow("page 11") << 1 << 3 << 11 << 258 << 1 << int(ResultMismatch);
        QTest::newRow("page 26 would alias the device page")
            << 1 << 16 << 26 << 576 << 1 << int(ResultMismatch);
    }
    void nothingSent()
    {
        QFETCH(int, connected);
        QFETCH(int, function);
        QFETCH(int, page);
        QFETCH(int, reg);
        QFETCH(int, count);
        QFETCH(int, result);
        command.connected = connected;
        command.extendedChannels[0].format = 0x1111;
        sim.setHolding(0, 258, 0x2222);
        QCOMPARE(
            int(command.transact(quint16(function), quint16(page), quint16(reg), quint16(count))),
            result);
        QCOMPARE(requestsBeforeMarker(sim).size(), 0);
        QCOMPARE(command.extendedChannels[0].format, quint16(0x1111));
        QCOMPARE(sim.holding(0, 258), quint16(0x2222));
    }

    void preamble_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("expectedFragments");
        QTest::newRow("T8 Max") << int(ModelT8M) << 1;
        QTest::newRow("T2") << int(ModelT2) << 1;
        QTest::newRow("no model yet") << int(ModelNone) << 1;
        QTest::newRow("T6 sends none") << int(ModelT6) << 0;
    }
    void preamble()
    {
        QFETCH(int, model);
        QFETCH(int, expectedFragments);
        command.modelCode = quint16(model);
        layoutTold();
        // Two silent attempts: the preamble still goes out only before the first.
        const TimeoutOverride silent(TimeoutFirstReply, SilentAttemptsReplyMs);
        const TimeoutOverride silentT6(TimeoutFirstReplyT6, SilentAttemptsReplyMs);
        sim.addFault(SimFault(SimFault::Silence, 3).attempts(1, 2));
        QCOMPARE(int(command.transact(3, 1, 258, 1)), int(ResultOk));
        const auto log = sim.requests();
        QCOMPARE(fragments(log), expectedFragments);
        QCOMPARE(frameCount(log), 3);
        if (expectedFragments) {
            QVERIFY(log.first().fragment);
            QCOMPARE(log.first().raw, log.last().raw.left(5));
        }
    }

    // The T6 has a first-reply time-out of its own. A reply 2.5 s late is missed by the
    // others' (500 ms here) and taken within the T6's, set here to that delay and a patient
    // wait on top; the retry that follows the miss is answered at once. A loaded machine cannot
    // turn one row into the other: the T8 Max would take the late reply only if its thread woke
    // two seconds after its wait ran out, the T6 would miss it only if the simulator's thread
    // answered three seconds late.
    void t6WaitsLongerForTheFirstReply_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("framesSent");
        QTest::newRow("T6") << int(ModelT6) << 1;
        QTest::newRow("T8 Max") << int(ModelT8M) << 2;
    }
    void t6WaitsLongerForTheFirstReply()
    {
        QFETCH(int, model);
        QFETCH(int, framesSent);
        constexpr int lateMs = 2500;
        command.modelCode = quint16(model);
        layoutTold();
        const TimeoutOverride others(TimeoutFirstReply, SilentAttemptsReplyMs);
        const TimeoutOverride t6(TimeoutFirstReplyT6, quint16(lateMs + PatientReplyMs));
        sim.addFault(SimFault(SimFault::Delay, 3).millis(lateMs).attempts(1, 1));
        QCOMPARE(int(command.transact(3, 0, 258, 1)), int(ResultOk));
        // Every attempt was answered (the T8 Max's first too late for it), and the simulator
        // logs a request before it answers: each is in the log already.
        QCOMPARE(frameCount(sim), framesSent);
        if (framesSent > 1) {
            // The late reply to the first attempt is still on its way: taken off the line
            // here, lest the next test read it as its own. It goes out some two seconds
            // from now; the wait for it is bounded far beyond that.
            QByteArray late;
            for (const SimRequest& r : sim.requests()) {
                if (r.crcOk) {
                    late = r.reply;
                    break;
                }
            }
            QByteArray stale;
            while (stale.size() < late.size() && command.serialPort.waitForReadyRead(10000))
                stale += command.serialPort.readAll();
            QCOMPARE(stale.toHex(' '), late.toHex(' '));
        }
    }

    void retries_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("failing"); // attempts that fail
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("framesSent");
        QTest::newRow("3 silent, then ok") << int(SimFault::Silence) << 3 << int(ResultOk) << 4;
        QTest::newRow("9 silent, then ok") << int(SimFault::Silence) << 9 << int(ResultOk) << 10;
        QTest::newRow("always silent") << int(SimFault::Silence) << 99 << int(ResultNoReply) << 10;
        QTest::newRow("2 bad CRC, then ok") << int(SimFault::BadCrc) << 2 << int(ResultOk) << 3;
        QTest::newRow("one byte, then ok") << int(SimFault::OneByte) << 1 << int(ResultOk) << 2;
        QTest::newRow("exception 2 always")
            << int(SimFault::Exception) << 99 << int(ResultIllegalAddress) << 10;
        QTest::newRow("wrong byte count always")
            << int(SimFault::BadByteCount) << 99 << int(ResultMismatch) << 10;
    }
    void retries()
    {
        QFETCH(int, kind);
        QFETCH(int, failing);
        QFETCH(int, result);
        QFETCH(int, framesSent);
        sim.setHolding(3, 258, 3);
        sim.addFault(SimFault(SimFault::Kind(kind), 3).attempts(1, failing).code(2));
        // Silent attempts cost the whole time-out: shortened, yet long enough that the
        // simulator has read an attempt before the next one clears the line (which would
        // drop it unread), and for a late answer where one comes.
        const bool silence = kind == int(SimFault::Silence);
        const TimeoutOverride timeout(TimeoutFirstReply,
                                      silence ? SilentAttemptsReplyMs : PatientReplyMs);
        QCOMPARE(int(command.transact(3, 3, 258, 1)), result);
        // The last, unanswered attempt may reach the log after the program gave up on it.
        QVERIFY(sim.waitForFrames(framesSent));
        QCOMPARE(frameCount(sim), framesSent);
        QCOMPARE(command.extendedChannels[3].channelPage, quint16(result == ResultOk ? 3 : 0));
    }

    void exceptionCode1IsAccepted()
    {
        sim.addFault(SimFault(SimFault::Exception, 16).code(1));
        command.extendedChannels[0].channelPage = 5;
        QCOMPARE(int(command.transact(16, 0, 258, 1)), int(ResultOk));
        QCOMPARE(sim.countFrames(16), 1);
    }

    void wrongEchoIsRetried()
    {
        sim.addFault(SimFault(SimFault::WrongEcho, 16).attempts(1, 1));
        QCOMPARE(int(command.transact(16, 0, 258, 1)), int(ResultOk));
        QCOMPARE(sim.countFrames(16), 2);
    }

    // A reply in two chunks is one reply when the gap is shorter than the between-chunks
    // time-out; a longer gap ends it after the first chunk, whose CRC then fails. The same
    // 500 ms gap is one reply under a 1 s time-out and two under the device's 15 ms, so the
    // time-out decides, not some wait of the program's own.
    //
    // The simulator writes the rest at least the gap after the first part however late its
    // thread wakes, as its write record shows. Late wake-ups still move the chunks as the
    // program sees them: the simulator's thread writing the rest late moves them apart, the
    // program's thread noticing it late moves them together. Every row leaves some 500 ms
    // either way: the rest of a joined row comes 500 ms before its time-out runs out, and the
    // whole reply is gathered 500 ms within the program's two-second bound on gathering one;
    // in a split row the program has 485 ms to notice the silence before the rest comes.
    // That rest arrives about when the program, 500 ms after the garbled reply, clears the
    // line to try again. The second attempt goes unanswered, so whether the rest was cleared
    // away or taken as that attempt's reply, the attempt fails and the third one brings the
    // answer: three frames either way, as long as the rest comes before the third attempt,
    // another 500 ms on.
    void splitReplies_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("betweenChunksMs");
        QTest::addColumn<bool>("endsReply");
        QTest::newRow("3 ms apart") << 3 << int(SilentAttemptsReplyMs) << false;
        QTest::newRow("500 ms apart, 1 s between chunks") << 500 << 1000 << false;
        QTest::newRow("500 ms apart, the device's 15 ms") << 500 << 15 << true;
    }
    void splitReplies()
    {
        QFETCH(int, gapMs);
        QFETCH(int, betweenChunksMs);
        QFETCH(bool, endsReply);
        const TimeoutOverride between(TimeoutBetweenChunks, quint16(betweenChunksMs));
        // The split rows' second attempt goes unanswered and costs the whole time-out.
        const TimeoutOverride first(TimeoutFirstReply,
                                    endsReply ? SilentAttemptsReplyMs : PatientReplyMs);
        sim.setHolding(1, 258, 1);
        sim.addFault(SimFault(SimFault::Split, 3).millis(gapMs).splitAfter(4).attempts(1, 1));
        if (endsReply)
            sim.addFault(SimFault(SimFault::Silence, 3).attempts(2, 2));
        QCOMPARE(int(command.transact(3, 1, 258, 1)), int(ResultOk));
        // The last attempt was answered, and the simulator logs a request before it answers.
        QCOMPARE(frameCount(sim), endsReply ? 3 : 1);
        QCOMPARE(command.extendedChannels[1].channelPage, quint16(1));
        // The reply to the first attempt went out as the row says: four bytes, then the rest
        // at least the gap later, by the simulator's own clock.
        const QVector<SimRequest> log = sim.requests();
        const auto split =
            std::find_if(log.begin(), log.end(), [](const SimRequest& r) { return r.crcOk; });
        QVERIFY(split != log.end());
        QCOMPARE(split->writes.size(), 2);
        QCOMPARE(split->writes[0].bytes.size(), 4);
        QCOMPARE(split->writes[0].bytes + split->writes[1].bytes, split->reply);
        QVERIFY(split->writes[1].timeUs - split->writes[0].timeUs >= qint64(gapMs) * 1000);
    }

    // A request that cannot be written out reopens the port and is tried again.
    void writeTimeoutReopensThePort()
    {
        sim.setHolding(0, 258, 0x0102);
        command.serialPort.close(); // as after the driver dropped the line
        QCOMPARE(int(command.transact(3, 0, 258, 1)), int(ResultOk));
        QVERIFY(command.serialPort.isOpen());
        QCOMPARE(command.extendedChannels[0].channelPage, quint16(0x0102));
        QCOMPARE(frameCount(sim), 1);
    }

    // The slow path: every reply garbled. The device is given 500 ms after each.
    void tenBadCrcs()
    {
        sim.addFault(SimFault(SimFault::BadCrc, 3));
        QElapsedTimer t;
        t.start();
        QCOMPARE(int(command.transact(3, 0, 258, 1)), int(ResultCrcError));
        QVERIFY(t.elapsed() >= 10 * 500);
        QCOMPARE(frameCount(sim), 10);
    }

    void archiveBlock()
    {
        command.modelCode = ModelT2;
        layoutTold();
        sim.onArchiveRead([](quint16 first, quint16 count) {
            SimDetector::ArchiveReply reply;
            reply.count = count;
            for (int i = 0; i < count * 48; ++i)
                reply.records.append(char((first + i) & 0xFF));
            return reply;
        });
        memset(::archiveBlock, 0, sizeof ::archiveBlock);
        QCOMPARE(int(command.readArchiveBlock(12, 0, 100, 3)), int(ResultOk));
        QCOMPARE(::archiveBlock[0], quint8(100));
        QCOMPARE(::archiveBlock[3 * 48 - 1], quint8((100 + 3 * 48 - 1) & 0xFF));
        const auto log = sim.requests();
        QCOMPARE(fragments(log), 0); // no preamble for log reads
        QCOMPARE(log.last().firstRecord, 100);
        QCOMPARE(log.last().count, 3);
        sim.onArchiveRead(nullptr);
    }

    // Log reads wait after the first CRC failure of a call only.
    void archiveBadCrcSettlesOnce()
    {
        command.modelCode = ModelT2;
        layoutTold();
        sim.addFault(SimFault(SimFault::BadCrc, 12));
        QCOMPARE(int(command.readArchiveBlock(12, 0, 0, 0)), int(ResultCrcError));
        QCOMPARE(frameCount(sim), 10);
        // Told apart by when the requests reached the device: 500 ms of quiet after the first
        // failure; had it waited after every failure, the eight later gaps would take 4 s
        // at least, whereas they take some 50 ms each (a loaded machine has room to spare).
        QVector<qint64> at;
        for (const SimRequest& r : sim.requests())
            if (r.crcOk)
                at << r.timeUs;
        QVERIFY(at[1] - at[0] >= 500 * 1000);
        QVERIFY2(at[9] - at[1] < 8 * 500 * 1000, qPrintable(QString::number(at[9] - at[1])));
    }

    void dataBlock_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("frameSize");
        QTest::newRow("15, 240 bytes") << 15 << 240 << int(ResultOk) << 249;
        QTest::newRow("14, 247 bytes fills the buffer") << 14 << 247 << int(ResultOk) << 256;
        QTest::newRow("248 bytes refused") << 15 << 248 << int(ResultMismatch) << 0;
        QTest::newRow("function 16 is not a data block") << 16 << 10 << int(ResultNotSent) << 0;
    }
    void dataBlock()
    {
        QFETCH(int, function);
        QFETCH(int, length);
        QFETCH(int, result);
        QFETCH(int, frameSize);
        QByteArray bytes(300, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i);
        QByteArray received;
        sim.onDataBlock([&](int, quint32, const QByteArray& b) {
            received = b;
            return true;
        });
        QCOMPARE(
            int(command.writeDataBlock(quint16(function), 0x08001234,
                                       reinterpret_cast<const quint8*>(bytes.constData()), length)),
            result);
        const auto log = sim.requests();
        if (frameSize) {
            QCOMPARE(fragments(log), 1); // the preamble goes out for data blocks always
            QCOMPARE(log.last().raw.size(), frameSize);
            QCOMPARE(log.last().blockAddress, quint32(0x08001234));
            QCOMPARE(received, bytes.left(length));
        } else {
            QCOMPARE(log.size(), 0);
        }
        sim.onDataBlock(nullptr);
    }

    void rangeSearch()
    {
        quint32 seenStart = 0, seenStop = 0;
        sim.onRangeSearch([&](quint32 start, quint32 stop) {
            seenStart = start;
            seenStop = stop;
            return std::make_pair(quint32(0x00010203), quint32(70000));
        });
        QCOMPARE(int(command.findArchiveRange(20, 0x11223344, 0x55667788)), int(ResultOk));
        QCOMPARE(seenStart, quint32(0x11223344));
        QCOMPARE(seenStop, quint32(0x55667788));
        QCOMPARE(archiveRangeFirst, quint32(0x00010203));
        QCOMPARE(archiveRangeLast, quint32(70000));
        sim.onRangeSearch(nullptr);
    }

    // The slow path of the range search, with its 10 s time-out shortened.
    void silentRangeSearch()
    {
        command.modelCode = ModelT2Classic;
        layoutTold();
        sim.addFault(SimFault(SimFault::Silence, 20));
        {
            // Shortened, yet long enough that the simulator has read the first attempt before
            // the second one clears the line.
            const TimeoutOverride quick(TimeoutRangeFirstReply, SilentAttemptsReplyMs);
            QCOMPARE(int(command.findArchiveRange(20, 1, 2)), int(ResultNoReply));
        }
        // The last, unanswered attempt may reach the log after the program gave up on it.
        QVERIFY(sim.waitForFrames(2));
        const auto log = sim.requests();
        QCOMPARE(frameCount(log), 2);
        QCOMPARE(fragments(log), 2); // before each attempt for the classic T2
    }
};

QTEST_GUILESS_MAIN(TestExchange)
#include "test_exchange.moc"
