// Whole read and write sequences against the simulated detector. The expected
// request lists are written out here from the device's documented blocks.

#include "command.h"
#include "commandstate.h"
#include "simdetector.h"
#include "simsequence.h"

#include <QDateTime>
#include <QtTest>

#include <algorithm>

Q_DECLARE_METATYPE(SimFault)
Q_DECLARE_METATYPE(QVector<SimFault>)

class TestComposite : public QObject
{
    Q_OBJECT

    SimDetector sim;

    // The program's image and the simulator both on `model` in `map`.
    void useModel(int map, int model)
    {
        command.registerMap = quint16(map);
        command.modelCode = quint16(model);
        layoutTold();
        sim.setProfile(simLayoutOf(map), quint16(model));
    }

private slots:
    void initTestCase() { QVERIFY2(startSimulator(sim), qPrintable(sim.errorString())); }

    void init()
    {
        resetExtendedSimulator(sim, ModelT8M);
        command.channelCount = 2;
        command.userName = "Dolen";
        for (int ch = 0; ch < 10; ++ch)
            sim.setHolding(ch, 258, quint16(ch)); // every channel on
    }

    void cleanupTestCase() { closeProgramPort(); }

    void readAll_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("measurementsOnly");
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("expected");
        const QStringList channel = {"3/ch/258/55", "3/ch/336/60", "3/ch/400/7",
                                     "3/ch/768/2",  "3/ch/548/5",  "4/ch/32/28"};
        const QStringList status = {"4/10/96/3", "4/10/112/4", "3/10/784/3", "3/10/519/1"};
        QTest::newRow("mode 1, four channels")
            << 1 << false << int(ModelT8M)
            << (QStringList{"16/10/254/4"} + perChannel(4, channel) +
                QStringList{"3/10/512/7", "3/10/528/6", "3/10/544/4", "4/10/17/9"} + status);
        // Without the settings blocks the serial number is read alone (299-300 of page 0).
        QTest::newRow("mode 1, measurements only")
            << 1 << true << int(ModelT8M)
            << (QStringList{"16/10/254/4", "3/0/299/2"} + perChannel(4, {"4/ch/32/28"}) +
                QStringList{"3/10/512/7", "3/10/528/6", "3/10/544/4", "4/10/17/9"} + status);
        QTest::newRow("mode 1, short version block")
            << 1 << true << int(ModelNone)
            << (QStringList{"16/10/254/4", "3/0/299/2"} + perChannel(4, {"4/ch/32/28"}) +
                QStringList{"3/10/512/7", "3/10/528/6", "3/10/544/4", "4/10/17/7"} + status);
        QTest::newRow("mode 2 poll") << 2 << true << int(ModelT8M)
                                     << (QStringList{"3/0/299/2"} + perChannel(4, {"4/ch/32/28"}) +
                                         QStringList{"4/10/17/9"});
        QTest::newRow("mode 0 image")
            << 0 << false << int(ModelT8M)
            << (perChannel(4, channel) +
                QStringList{"3/10/254/4", "3/10/512/7", "3/10/528/6", "3/10/544/4", "4/10/17/9"} +
                status);
    }
    void readAll()
    {
        QFETCH(int, mode);
        QFETCH(bool, measurementsOnly);
        QFETCH(int, model);
        QFETCH(QStringList, expected);
        command.channelCount = 4;
        command.modelCode = quint16(model);
        layoutTold();
        for (int ch = 0; ch < 4; ++ch)
            command.extendedChannels[ch].channelPage = quint16(ch);
        QVERIFY(command.readAllParameters(mode, measurementsOnly));
        QCOMPARE(frameSequence(sim), expected);
    }

    void readAllWritesTheClock()
    {
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        QVERIFY(command.readAllParameters(1, true));
        const qint64 clock = sim.holding32(10, 256);
        QVERIFY(clock >= before && clock <= before + 2);
        QCOMPARE(qint32(sim.holding32(10, 254)), QDateTime::currentDateTime().offsetFromUtc());
    }

    void readAllStopsAtFirstFailure()
    {
        sim.addFault(SimFault(SimFault::Exception, 3, 1, 336).code(2));
        QVERIFY(!command.readAllParameters(1, false));
        QCOMPARE(folded(frameSequence(sim)),
                 (QStringList{"16/10/254/4", "3/0/258/55", "3/0/336/60", "3/0/400/7", "3/0/768/2",
                              "3/0/548/5", "4/0/32/28", "3/1/258/55", "3/1/336/60"}));
    }

    void failedSerialReadClearsItAndGoesOn()
    {
        memset(command.extendedChannels[1].sensorSerial, 'x', 14);
        sim.addFault(SimFault(SimFault::Exception, 3, 1, 400).code(2));
        QVERIFY(command.readAllParameters(1, false));
        QCOMPARE(QByteArray(command.extendedChannels[1].sensorSerial, 14), QByteArray(14, '\0'));
        QVERIFY(frameSequence(sim).contains("3/1/768/2"));
    }

    void pollSkipsChannelsThatAreOff()
    {
        command.channelCount = 3;
        command.extendedChannels[0].channelPage = 0;
        command.extendedChannels[1].channelPage = 170;
        command.extendedChannels[2].channelPage = 2;
        QVERIFY(command.readAllParameters(2, true));
        QCOMPARE(frameSequence(sim),
                 (QStringList{"3/0/299/2", "4/0/32/28", "4/2/32/28", "4/10/17/9"}));
    }

    // The image keeps the device's raw pointers however often it is read; the
    // oldest index is derived from them.
    void archivePointersStayRaw_data()
    {
        QTest::addColumn<quint32>("start");
        QTest::addColumn<quint32>("current");
        QTest::addColumn<qint64>("oldest");
        QTest::newRow("ahead") << quint32(33000) << quint32(100) << qint64(233);
        QTest::newRow("equal") << quint32(500) << quint32(500) << qint64(500);
        QTest::newRow("empty") << quint32(0) << quint32(0) << qint64(0);
        QTest::newRow("below") << quint32(100) << quint32(33000) << qint64(100);
    }
    void archivePointersStayRaw()
    {
        QFETCH(quint32, start);
        QFETCH(quint32, current);
        QFETCH(qint64, oldest);
        sim.setHolding32(10, 529, start);
        sim.setHolding32(10, 531, current);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(command.readAllParameters(1, true));
            QCOMPARE(command.extendedDevice.archiveStartAddress, start);
            QCOMPARE(command.extendedDevice.archiveCurrentAddress, current);
            QCOMPARE(command.archiveOldestIndex(), oldest);
        }
    }

    // The map probe: a reply is the extended device's answer, an exception (of any
    // code) the classic device's, asked once; silence and CRC errors are asked again,
    // and after every attempt they decide nothing.
    void mapProbe_data()
    {
        using Faults = QVector<SimFault>;
        QTest::addColumn<bool>("answers");
        QTest::addColumn<Faults>("faults");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("frames");
        const int extended = int(Command::MapProbe::Extended);
        const int classic = int(Command::MapProbe::Classic);
        const int unanswered = int(Command::MapProbe::Unanswered);
        QTest::newRow("classic, exception 2") << false << Faults() << classic << 1;
        QTest::newRow("exception 4")
            << true << Faults{SimFault(SimFault::Exception, 4, 10, RegMapProbe).code(4)} << classic
            << 1;
        QTest::newRow("extended") << true << Faults() << extended << 1;
        QTest::newRow("silent once, then extended")
            << true << Faults{SimFault(SimFault::Silence, 4, 10, RegMapProbe).attempts(1, 1)}
            << extended << 2;
        QTest::newRow("always silent")
            << true << Faults{SimFault(SimFault::Silence, 4, 10, RegMapProbe)} << unanswered << 10;
        QTest::newRow("classic, CRC error, then silent")
            << false
            << Faults{SimFault(SimFault::BadCrc, 4, 10, RegMapProbe).attempts(1, 1),
                      SimFault(SimFault::Silence, 4, 10, RegMapProbe)}
            << unanswered << 10;
    }
    void mapProbe()
    {
        QFETCH(bool, answers);
        QFETCH(QVector<SimFault>, faults);
        QFETCH(int, answer);
        QFETCH(int, frames);
        sim.setAnswersMapProbe(answers);
        for (const SimFault& f : faults)
            sim.addFault(f);
        CommandTestAccess::layoutProbed() = false;
        CommandTestAccess::probedModel() = 0;
        command.registerMap = ExtendedMap;
        int got = -1;
        {
            // The answered rows keep a patient time-out, so that a loaded machine does not
            // turn a late reply into silence; where attempts go unanswered each costs the
            // whole time-out, shortened then, yet long enough that the simulator has read an
            // attempt before the next one clears the line (which would drop it unread).
            const bool silenceFirst =
                std::any_of(faults.begin(), faults.end(),
                            [](const SimFault& f) { return f.kind == SimFault::Silence; });
            const TimeoutOverride quick(TimeoutFirstReply,
                                        silenceFirst ? SilentAttemptsReplyMs : PatientReplyMs);
            got = int(command.probeExtendedMap());
        }
        // An unanswered last attempt may reach the log after the program gave up on it, and is
        // to find its fault still there.
        QVERIFY(sim.waitForFrames(frames));
        sim.clearFaults();
        QCOMPARE(got, answer);
        QCOMPARE(sim.countFrames(4, 10, RegMapProbe), frames);
        const bool probed = answer != int(Command::MapProbe::Unanswered);
        QCOMPARE(CommandTestAccess::layoutProbed(), probed);
        QCOMPARE(CommandTestAccess::probedModel(), quint16(probed ? ModelT8M : 0));
        QCOMPARE(int(command.registerMap), int(ExtendedMap)); // the caller decides
    }

    // A save sends the device's own pointers, read right before it, and keeps the
    // operator's switch and intervals; after a clear it sends the zeros once.
    void archiveBlockWrite()
    {
        sim.setHolding32(10, 529, 33000);
        sim.setHolding32(10, 531, 100);
        QCOMPARE(int(command.transact(3, DevicePage, 528, 6)), int(ResultOk));
        sim.setHolding32(10, 531, 110); // the device logged ten records since
        command.extendedDevice.archiveEnabled = 1;
        command.extendedDevice.archiveIntervals[0] = 7;
        QCOMPARE(int(command.writeArchiveBlock()), int(ResultOk));
        QCOMPARE(sim.holding32(10, 529), quint32(33000));
        QCOMPARE(sim.holding32(10, 531), quint32(110));
        QCOMPARE(sim.holding(10, 533), quint16(1)); // the switch as edited
        QCOMPARE(sim.holding(10, 528) & 0xFF, 7);   // the minutes as edited
        QCOMPARE(command.extendedDevice.archiveIntervals[0], quint8(7));

        command.clearArchivePointers();
        QCOMPARE(command.extendedDevice.archiveStartAddress, 0u);
        QCOMPARE(command.extendedDevice.archiveCurrentAddress, 0u);
        QCOMPARE(int(command.writeArchiveBlock()), int(ResultOk));
        QCOMPARE(sim.holding32(10, 529), quint32(0));
        QCOMPARE(sim.holding32(10, 531), quint32(0));
        QVERIFY(!command.archiveClearPending());
    }

    void writeAll_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("adc");
        QTest::addColumn<QStringList>("expected");
        // In front of the first write, the serial number of the detector on the line
        // (299-300 of channel page 0): no command runs around the write, the write is its own.
        const QString serial = "3/0/299/2";
        const QString clock = "16/0/254/4";
        QTest::newRow("User") << "User" << 2 << false
                              << (QStringList{serial, clock} +
                                  perChannel(2, {"16/ch/258/19", "16/ch/548/2"}));
        QTest::newRow("Admin") << "Admin" << 2 << false
                               << (QStringList{serial, clock} +
                                   perChannel(2, {"16/ch/258/41", "16/ch/311/1", "16/ch/400/7",
                                                  "16/ch/336/60", "16/ch/548/5"}) +
                                   QStringList{"16/10/544/4"});
        QTest::newRow("Admin, no channels")
            << "Admin" << 0 << false << QStringList{serial, clock, "16/10/544/4"};
        const QStringList industry = {"16/ch/258/55", "16/ch/400/7", "16/ch/336/60", "16/ch/548/5"};
        // The archive pointers are read right before the archive block goes out.
        const QStringList industryDevice = {"16/10/512/7", "3/10/529/4",  "16/10/528/6",
                                            "16/10/544/4", "16/10/784/3", "16/10/519/1"};
        QTest::newRow("Dolen") << "Dolen" << 2 << false
                               << (QStringList{serial, clock} + perChannel(2, industry) +
                                   industryDevice);
        QTest::newRow("Dolen with ADC points")
            << "Dolen" << 1 << true
            << (QStringList{serial, clock} + perChannel(1, industry + QStringList{"16/ch/768/2"}) +
                industryDevice);
        QTest::newRow("Noname") << "Noname" << 2 << false << QStringList{serial, clock};
        QTest::newRow("lower-case user") << "user" << 2 << false << QStringList{serial, clock};
    }
    void writeAll()
    {
        QFETCH(QString, user);
        QFETCH(int, channels);
        QFETCH(bool, adc);
        QFETCH(QStringList, expected);
        command.userName = user;
        command.channelCount = quint16(channels);
        QVERIFY(command.writeAllParameters(adc));
        QCOMPARE(frameSequence(sim), expected);
    }

    // The User block carries the limits, STEL, TWA and the STEL interval whole.
    void userWriteCarriesStelAndTwa()
    {
        command.userName = "User";
        command.channelCount = 1;
        auto& ch = command.extendedChannels[0];
        ch.limit4 = 100.5f;
        ch.stel = 12.25f;
        ch.twa = 3.5f;
        ch.stelInterval = 15;
        QVERIFY(command.writeAllParameters(false));
        QCOMPARE(sim.holdingFloat(0, 270), 100.5f);
        QCOMPARE(sim.holdingFloat(0, 272), 12.25f);
        QCOMPARE(sim.holdingFloat(0, 274), 3.5f);
        QCOMPARE(sim.holding(0, 276), quint16(15));
    }

    void writeAllStopsAtCountedFailure_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("failReg");
        QTest::addColumn<bool>("result");
        QTest::newRow("Admin table write") << "Admin" << 336 << false;
        // The sensor serial, once sent (this device told it), counts like any other block.
        QTest::newRow("Admin serial write") << "Admin" << 400 << false;
        QTest::newRow("Dolen flags") << "Dolen" << 548 << false;
    }
    void writeAllStopsAtCountedFailure()
    {
        QFETCH(QString, user);
        QFETCH(int, failReg);
        QFETCH(bool, result);
        command.userName = user;
        command.channelCount = 2;
        sim.addFault(SimFault(SimFault::Exception, 16, 0, failReg).code(2));
        QCOMPARE(command.writeAllParameters(false), result);
        const QStringList seq = folded(frameSequence(sim));
        QCOMPARE(seq.contains(QString("16/1/258/%1").arg(user == "Admin" ? 41 : 55)), result);
    }

    void settingsBlocks_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("expected");
        // The serial number of the detector on the line read first (classic 285-286,
        // extended 299-300, of channel page 0); the settings blocks and the channel's flag
        // word (546 classic, 548-549 extended), and on the T6 Max the sub-kind and cell
        // position (514); nothing of the device level.
        QTest::newRow("classic T6 Max")
            << int(ClassicMap) << int(ModelT6M)
            << QStringList{"3/0/285/2",  "16/2/256/82", "16/2/352/20", "16/2/546/1",
                           "16/2/514/1", "4/2/32/13",   "16/10/576/1", "3/2/256/82",
                           "3/2/352/20", "3/2/514/1",   "3/2/546/1"};
        QTest::newRow("classic T6")
            << int(ClassicMap) << int(ModelT6)
            << QStringList{"3/0/285/2",   "16/2/256/82", "16/2/546/1", "4/10/32/8",
                           "16/10/576/1", "3/2/256/82",  "3/2/546/1"};
        QTest::newRow("classic T2")
            << int(ClassicMap) << int(ModelT2Classic)
            << QStringList{"3/0/285/2",   "16/2/256/82", "16/2/546/1", "4/10/32/2",
                           "16/10/576/1", "3/2/256/82",  "3/2/546/1"};
        QTest::newRow("classic T8 Max")
            << int(ClassicMap) << int(ModelT8M)
            << QStringList{"16/2/256/82", "16/2/546/1", "16/10/576/1", "3/2/256/82", "3/2/546/1"};
        QTest::newRow("extended") << int(ExtendedMap) << int(ModelT8M)
                                  << QStringList{"3/0/299/2",  "16/2/258/55", "16/2/336/60",
                                                 "16/2/400/7", "16/2/768/2",  "16/2/548/2",
                                                 "4/2/32/21",  "16/10/576/1", "3/2/258/55",
                                                 "3/2/336/60", "3/2/768/2",   "3/2/548/2"};
    }
    void settingsBlocks()
    {
        QFETCH(int, map);
        QFETCH(int, model);
        QFETCH(QStringList, expected);
        useModel(map, model);
        command.currentChannel = 2;
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        QVERIFY(command.writeSettingsBlocks());
        QCOMPARE(frameSequence(sim), expected);
        if (map == ClassicMap) {
            // The classic block starts at the clock: it must carry now, not the image's old value.
            const qint64 clock = sim.holding32(2, 256);
            QVERIFY(clock >= before && clock <= before + 2);
        }
    }

    // The channel's flag word goes out as the image holds it, whole: limit directions,
    // auto-zero, range limit, sensor protection, receipt and calibration unit.
    void settingsBlocksCarryTheFlagWord()
    {
        command.currentChannel = 1;
        command.extendedChannels[1].channelFlags = 0x00023C98;
        QVERIFY(command.writeSettingsBlocks());
        QCOMPARE(sim.holding32(1, 548), 0x00023C98u);

        useModel(ClassicMap, ModelT6M);
        command.classicChannels[1].channelFlags = 0x0288;
        command.classicChannels[1].sensorType = 0x5003; // cell 5, sub-kind bits 0 and 1
        QVERIFY(command.writeSettingsBlocks());
        QCOMPARE(sim.holding(1, 546), quint16(0x0288));
        QCOMPARE(sim.holding(1, 514), quint16(0x5003));
    }

    // A refused block stops the write before the commit; the blocks whose answer
    // does not count (the sensor serial, the T6 Max sub-kind) do not.
    void settingsBlocksStopBeforeTheCommit_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("failReg");
        QTest::addColumn<bool>("committed");
        QTest::newRow("classic settings") << int(ClassicMap) << int(ModelT6M) << 256 << false;
        QTest::newRow("classic zero table") << int(ClassicMap) << int(ModelT6M) << 352 << false;
        QTest::newRow("classic flags") << int(ClassicMap) << int(ModelT6) << 546 << false;
        // Blocks some firmware lacks: left out when untold, but once sent their answer counts.
        QTest::newRow("classic sub-kind") << int(ClassicMap) << int(ModelT6M) << 514 << false;
        QTest::newRow("extended settings") << int(ExtendedMap) << int(ModelT6) << 258 << false;
        QTest::newRow("extended tables") << int(ExtendedMap) << int(ModelT6) << 336 << false;
        QTest::newRow("extended serial") << int(ExtendedMap) << int(ModelT6) << 400 << false;
        QTest::newRow("extended ADC points") << int(ExtendedMap) << int(ModelT6) << 768 << false;
        QTest::newRow("extended flags") << int(ExtendedMap) << int(ModelT6) << 548 << false;
    }
    void settingsBlocksStopBeforeTheCommit()
    {
        QFETCH(int, map);
        QFETCH(int, model);
        QFETCH(int, failReg);
        QFETCH(bool, committed);
        useModel(map, model);
        command.currentChannel = 2;
        sim.addFault(SimFault(SimFault::Exception, 16, 2, failReg).code(2));
        QCOMPARE(command.writeSettingsBlocks(), committed);
        QCOMPARE(sim.countFrames(16, 10, 576), committed ? 1 : 0);
    }

    void settingsBlocksCommitFailure()
    {
        command.currentChannel = 1;
        sim.addFault(SimFault(SimFault::Exception, 16, 10, 576).code(3));
        QVERIFY(!command.writeSettingsBlocks());
        QCOMPARE(folded(frameSequence(sim)).last(), QString("16/10/576/1"));
    }

    // A read that brings the archive pointers in replaces a pending clear;
    // reads of other registers leave it.
    void pointerReadDropsAPendingClear()
    {
        for (quint16 map : {quint16(ClassicMap), quint16(ExtendedMap)}) {
            command.registerMap = map;
            sim.setProfile(simLayoutOf(map), ModelT6);
            command.clearArchivePointers();
            QCOMPARE(command.transact(3, DevicePage, 528, 1), TransactionResult(ResultOk));
            QCOMPARE(command.transact(3, DevicePage, 533, 1), TransactionResult(ResultOk));
            QCOMPARE(command.transact(3, DevicePage, 544, 2), TransactionResult(ResultOk));
            QVERIFY(command.archiveClearPending());
            QCOMPARE(command.transact(3, DevicePage, 528, 6), TransactionResult(ResultOk));
            QVERIFY(!command.archiveClearPending());
            command.clearArchivePointers();
            QCOMPARE(command.transact(3, DevicePage, 531, 2), TransactionResult(ResultOk));
            QVERIFY(!command.archiveClearPending());
        }
    }

    void calibrationMode()
    {
        command.channelCount = 3;
        for (int i = 0; i < 3; ++i) {
            command.extendedChannels[i].channelPage = quint16(i);
            command.extendedChannels[i].format = FormatBits::CalibrationModeChannel;
        }
        command.extendedChannels[1].format = 0;        // takes no part
        command.extendedChannels[2].channelPage = 170; // off
        // The switch-on is a write like any other: the detector on the line is checked
        // first, once.
        command.setCalibrationMode(true);
        command.setCalibrationMode(true);
        QCOMPARE(frameSequence(sim), (QStringList{"3/0/299/2", "16/0/548/2"}));
        QCOMPARE(sim.holding32(0, 548) & 0x100u, 0x100u);
        // The switch-off, in a command of its own, goes out without the check: it is owed
        // to the detector that took the switch-on, whoever answers it.
        command.beginLineCommand();
        sim.clearLog();
        command.setCalibrationMode(false);
        command.setCalibrationMode(false);
        QCOMPARE(frameSequence(sim), (QStringList{"16/0/548/2", "16/0/548/2"}));
        QCOMPARE(sim.holding32(0, 548) & 0x100u, 0u);

        useModel(ClassicMap, ModelT6);
        command.classicChannels[0].channelPage = 0;
        command.classicChannels[0].format = FormatBits::CalibrationModeChannel;
        sim.clearLog();
        // A new command on the classic device: its own check, of the classic serial number.
        command.beginLineCommand();
        command.setCalibrationMode(true);
        QCOMPARE(frameSequence(sim), (QStringList{"3/0/285/2", "16/0/546/1"}));
        QCOMPARE(sim.holding(0, 546), quint16(0x100));
    }

    // Within one command the detector on the line is checked once: a read earlier in it
    // that brought channel page 0's serial number (the serial read itself, or channel 0's
    // settings block that holds it) is the check, and the write goes out alone. The copy
    // of the serial number in another channel page's block, or a read of the device page,
    // is none: the serial read goes in front of the write.
    void earlierSerialReadIsTheCheck_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<QString>("read");      // "function/page/register/count"
        QTest::addColumn<QStringList>("write"); // the frames of the commit that follows
        const int ext = ExtendedMap;
        const int cls = ClassicMap;
        const QStringList commitAlone = {"16/10/576/1"};
        QTest::newRow("extended, the serial number") << ext << "3/0/299/2" << commitAlone;
        QTest::newRow("extended, channel 0's settings") << ext << "3/0/258/55" << commitAlone;
        QTest::newRow("extended, channel 1's settings")
            << ext << "3/1/258/55" << QStringList{"3/0/299/2", "16/10/576/1"};
        QTest::newRow("extended, the device flags")
            << ext << "3/10/544/4" << QStringList{"3/0/299/2", "16/10/576/1"};
        QTest::newRow("classic, the serial number") << cls << "3/0/285/2" << commitAlone;
        QTest::newRow("classic, channel 0's settings") << cls << "3/0/256/82" << commitAlone;
        QTest::newRow("classic, channel 1's settings")
            << cls << "3/1/256/82" << QStringList{"3/0/285/2", "16/10/576/1"};
    }
    void earlierSerialReadIsTheCheck()
    {
        QFETCH(int, map);
        QFETCH(QString, read);
        QFETCH(QStringList, write);
        const bool classic = map == ClassicMap;
        useModel(map, ModelT6);
        command.channelCount = 2;
        // The same serial number 0x00054321 on both channel pages.
        const int serial = classic ? 285 : 299;
        for (int page : {0, 1}) {
            sim.setHolding(page, serial, 0x4321);
            sim.setHolding(page, serial + 1, 0x0005);
        }
        const QStringList f = read.split('/');
        const int page = f[1].toInt();
        QCOMPARE(
            int(command.transact(quint16(f[0].toInt()), page == 10 ? DevicePage : quint16(page),
                                 quint16(f[2].toInt()), quint16(f[3].toInt()))),
            int(ResultOk));
        sim.clearLog();
        QCOMPARE(int(command.transact(16, DevicePage, RegCommit, 1)), int(ResultOk));
        QCOMPARE(frameSequence(sim), write);
        QCOMPARE(classic ? command.classicDevice.serialNumber : command.extendedDevice.serialNumber,
                 0x00054321u);
    }

    // Calibration mode is on only where the device took the switch-on: a refused, failed
    // or unanswered one leaves the image and the link as they were, so that the next write
    // of the flag word clears bit 8 again. A bit the image shows without a switch-on of
    // this link (a lagging input copy) is sent. A switch-off counts whatever the answer.
    void switchOnOnlyWhereTheDeviceTookIt_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<quint32>("imageBefore");
        QTest::addColumn<bool>("on");
        QTest::addColumn<quint32>("deviceAfter"); // 548-549 after the switch-on
        QTest::newRow("accepted") << "ok" << 0x00010005u << true << 0x00010105u;
        QTest::newRow("image already shows the bit") << "ok" << 0x00010105u << true << 0x00010105u;
        QTest::newRow("exception 2") << "exception" << 0x00010005u << false << 0x00010005u;
        // The request was carried out, the reply lost: the link cannot know it took.
        QTest::newRow("no answer") << "silence" << 0x00010005u << false << 0x00010105u;
        QTest::newRow("layout unknown") << "layout" << 0x00010005u << false << 0x00010005u;
    }
    void switchOnOnlyWhereTheDeviceTookIt()
    {
        QFETCH(QString, answer);
        QFETCH(quint32, imageBefore);
        QFETCH(bool, on);
        QFETCH(quint32, deviceAfter);
        command.channelCount = 1;
        command.extendedChannels[0].channelPage = 0;
        command.extendedChannels[0].format = FormatBits::CalibrationModeChannel;
        command.extendedChannels[0].channelFlags = imageBefore;
        sim.setHolding32(0, 548, 0x00010005u);
        if (answer == "exception")
            sim.addFault(SimFault(SimFault::Exception, 16, 0, 548).code(2));
        else if (answer == "silence")
            sim.addFault(SimFault(SimFault::Silence, 16, 0, 548));
        else if (answer == "layout")
            command.forgetLayout(); // as after a firmware upload
        unsigned result = 0;
        {
            const TimeoutOverride quick(
                TimeoutFirstReply, answer == "silence" ? SilentAttemptsReplyMs : PatientReplyMs);
            result = command.setCalibrationMode(true);
        }
        QCOMPARE(resultsOk(result), on);
        // An exception or silence costs the exchange's every attempt.
        const int frames = answer == "layout" ? 0 : answer == "ok" ? 1 : 10;
        QVERIFY(sim.waitForFrames(frames));
        QCOMPARE(sim.countFrames(16, 0, 548), frames);
        QCOMPARE(command.calibrationModeOn(), on);
        QCOMPARE(command.extendedChannels[0].channelFlags, on ? 0x00010105u : imageBefore);
        QCOMPARE(sim.holding32(0, 548), deviceAfter);

        // A write of the flag word carries calibration mode only where it is on.
        sim.clearFaults();
        if (answer == "layout")
            layoutTold();
        QCOMPARE(command.transact(16, 0, 548, 2), TransactionResult(ResultOk));
        QCOMPARE(sim.holding32(0, 548), on ? 0x00010105u : 0x00010005u);

        // Off counts though the device refuses it.
        sim.addFault(SimFault(SimFault::Exception, 16, 0, 548).code(2));
        QVERIFY(!resultsOk(command.setCalibrationMode(false)));
        QVERIFY(!command.calibrationModeOn());
        QCOMPARE(command.extendedChannels[0].channelFlags, 0x00010005u);
        sim.clearFaults();
        QCOMPARE(command.transact(16, 0, 548, 2), TransactionResult(ResultOk));
        QCOMPARE(sim.holding32(0, 548), 0x00010005u);
    }

    // Until a probe of this connection has told the layout (after a firmware upload),
    // a write of the image sends nothing; the firmware transfer's command registers and
    // the pure device commands go out. A probe opens every write again.
    void writeGateBeforeProbe_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("open");
        QTest::newRow("firmware start") << int(DevicePage) << 1 << 1 << true;
        QTest::newRow("end flag and address") << int(DevicePage) << 3 << 3 << true;
        QTest::newRow("end address") << int(DevicePage) << 4 << 2 << true;
        QTest::newRow("bootloader power-off") << int(DevicePage) << 5 << 1 << true;
        QTest::newRow("update prepare") << int(DevicePage) << 16 << 1 << true;
        QTest::newRow("update cancel") << int(DevicePage) << 17 << 1 << true;
        QTest::newRow("update start") << int(DevicePage) << 18 << 1 << true;
        QTest::newRow("restore factory settings") << int(DevicePage) << 594 << 1 << true;
        QTest::newRow("end of session") << int(DevicePage) << 596 << 1 << true;
        QTest::newRow("BLE update mode") << int(DevicePage) << 1794 << 1 << true;
        QTest::newRow("power-off") << int(DevicePage) << 2048 << 1 << true;
        QTest::newRow("commit") << int(DevicePage) << 576 << 1 << false;
        QTest::newRow("save factory settings") << int(DevicePage) << 592 << 1 << false;
        QTest::newRow("display language") << int(DevicePage) << 1792 << 1 << false;
        QTest::newRow("temperature sensor") << int(DevicePage) << 598 << 1 << false;
        QTest::newRow("device flags") << int(DevicePage) << 544 << 4 << false;
        QTest::newRow("alarm lock bit") << int(DevicePage) << 561 << 1 << false;
        QTest::newRow("archive block") << int(DevicePage) << 528 << 6 << false;
        QTest::newRow("clock") << 0 << 254 << 4 << false;
        QTest::newRow("correction tables") << 1 << 336 << 60 << false;
        QTest::newRow("channel flag word") << 2 << 548 << 2 << false;
        QTest::newRow("zero point") << 0 << 768 << 1 << false;
    }
    void writeGateBeforeProbe()
    {
        QFETCH(int, page);
        QFETCH(int, reg);
        QFETCH(int, count);
        QFETCH(bool, open);
        const int wirePage = page == DevicePage ? 10 : page;
        command.forgetLayout(); // as a firmware upload leaves it
        sim.clearLog();
        const TransactionResult result =
            command.transact(16, quint16(page), quint16(reg), quint16(count));
        QCOMPARE(command.writeRefusedForLayout(), !open);
        if (open) {
            QCOMPARE(sim.countFrames(16, wirePage, reg), 1);
        } else {
            QCOMPARE(result, TransactionResult(ResultNotSent));
            QCOMPARE(sim.requests().size(), 0);
        }

        // The probe tells the layout: the refusal is over and, once a read has told the
        // image again, the write goes out.
        QVERIFY(command.adoptProbedMap());
        QVERIFY(!command.writeRefusedForLayout());
        CommandTestAccess::tellEverything();
        sim.clearLog();
        command.transact(16, quint16(page), quint16(reg), quint16(count));
        QCOMPARE(sim.countFrames(16, wirePage, reg), 1);

        // Offline the layout is the one chosen: nothing is refused.
        CommandTestAccess::layoutDecided() = false;
        command.connected = 0;
        QCOMPARE(command.transact(16, quint16(page), quint16(reg), quint16(count)),
                 TransactionResult(ResultOk));
        QVERIFY(!command.writeRefusedForLayout());
        command.connected = 1;
    }

    // A switch-on frame that went out may have been carried out, whatever came back: the
    // channel owes a switch-off from then on, though its mode counts as on only where the
    // device accepted it. A switch-on the link refused before a byte went out owes
    // nothing. The switch-off that follows pays it and leaves the device's flag word as it
    // was before the procedure.
    void switchOnThatWentOutIsOwed_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("owed");
        QTest::addColumn<quint32>("deviceOn"); // the flag word after the switch-on
        // Classic 546: bits 0 and 2 (0x0005), bit 8 calibration mode. Extended 548-549: the
        // same low word with 0x0001 in the high word.
        for (int map : {int(ClassicMap), int(ExtendedMap)}) {
            const bool classic = map == ClassicMap;
            const quint32 before = classic ? 0x0005u : 0x00010005u;
            const quint32 on = classic ? 0x0105u : 0x00010105u;
            const char* name = classic ? "classic" : "extended";
            QTest::newRow(qPrintable(QStringLiteral("%1, accepted").arg(name)))
                << map << "ok" << true << on;
            QTest::newRow(qPrintable(QStringLiteral("%1, exception 2").arg(name)))
                << map << "exception" << true << before;
            // Each costs the exchange's every attempt: one layout each keeps the test quick.
            if (!classic)
                QTest::newRow("extended, every reply lost") << map << "silence" << true << on;
            if (classic)
                QTest::newRow("classic, every reply damaged") << map << "crc" << true << on;
            QTest::newRow(qPrintable(QStringLiteral("%1, layout not told").arg(name)))
                << map << "layout" << false << before;
            QTest::newRow(qPrintable(QStringLiteral("%1, flag word not told").arg(name)))
                << map << "untold" << false << before;
        }
    }
    void switchOnThatWentOutIsOwed()
    {
        QFETCH(int, map);
        QFETCH(QString, answer);
        QFETCH(bool, owed);
        QFETCH(quint32, deviceOn);
        const bool classic = map == ClassicMap;
        useModel(map, classic ? ModelT6 : ModelT8M);
        command.channelCount = 1;
        const int reg = classic ? 546 : 548;
        const quint32 before = classic ? 0x0005u : 0x00010005u;
        auto deviceWord = [&] {
            return classic ? quint32(sim.holding(0, 546)) : sim.holding32(0, 548);
        };
        if (classic) {
            command.classicChannels[0].channelPage = 0;
            command.classicChannels[0].format = FormatBits::CalibrationModeChannel;
            command.classicChannels[0].channelFlags = quint16(before);
            sim.setHolding(0, 546, quint16(before));
        } else {
            command.extendedChannels[0].channelPage = 0;
            command.extendedChannels[0].format = FormatBits::CalibrationModeChannel;
            command.extendedChannels[0].channelFlags = before;
            sim.setHolding32(0, 548, before);
        }
        if (answer == "exception")
            sim.addFault(SimFault(SimFault::Exception, 16, 0, reg).code(2));
        else if (answer == "silence")
            sim.addFault(SimFault(SimFault::Silence, 16, 0, reg));
        else if (answer == "crc")
            sim.addFault(SimFault(SimFault::BadCrc, 16, 0, reg));
        else if (answer == "layout")
            command.forgetLayout(); // as after a firmware upload
        else if (answer == "untold")
            CommandTestAccess::forgetWhatWasTold();
        unsigned result = 0;
        {
            const bool lost = answer == "silence";
            const TimeoutOverride quick(TimeoutFirstReply,
                                        lost ? SilentAttemptsReplyMs : PatientReplyMs);
            const TimeoutOverride quickT6(TimeoutFirstReplyT6,
                                          lost ? SilentAttemptsReplyMs : PatientReplyMs);
            result = command.setCalibrationMode(true);
        }
        QCOMPARE(resultsOk(result), answer == "ok");
        QCOMPARE(command.calibrationModeOn(), answer == "ok");
        QCOMPARE(command.calibrationModeOwed(), owed);
        // Every attempt of a write that goes out is carried out unless it is refused.
        const int frames = !owed ? 0 : answer == "ok" ? 1 : 10;
        QVERIFY(sim.waitForFrames(frames));
        QCOMPARE(sim.countFrames(16, 0, reg), frames);
        QCOMPARE(deviceWord(), deviceOn);

        sim.clearFaults();
        if (answer == "layout" || answer == "untold")
            layoutTold();
        sim.clearLog();
        QCOMPARE(command.setCalibrationMode(false), unsigned(ResultOk));
        QCOMPARE(sim.countFrames(16, 0, reg), 1);
        QVERIFY(!command.calibrationModeOwed());
        QVERIFY(!command.calibrationModeOn());
        QCOMPARE(deviceWord(), before);
    }

    // What a switch-off pays: a frame of it that went out pays the channel's debt, whatever
    // came back (the failure is the caller's to report); one the link refused before a
    // byte went out does not. A channel that owes a switch-off gets it though a read since
    // shows it taking no part or switched off.
    void switchOffPaysWhatIsOwed_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("stillOwed");
        QTest::addColumn<quint32>("deviceAfter"); // the flag word after the switch-off
        QTest::newRow("extended, reply lost")
            << int(ExtendedMap) << "silence" << true << false << 0x00010005u;
        QTest::newRow("classic, exception 2")
            << int(ClassicMap) << "exception" << true << false << 0x0105u;
        QTest::newRow("extended, layout not told")
            << int(ExtendedMap) << "layout" << false << true << 0x00010105u;
        QTest::newRow("classic, takes no part any more")
            << int(ClassicMap) << "no part" << true << false << 0x0005u;
        QTest::newRow("extended, switched off since")
            << int(ExtendedMap) << "channel off" << true << false << 0x00010005u;
    }
    void switchOffPaysWhatIsOwed()
    {
        QFETCH(int, map);
        QFETCH(QString, situation);
        QFETCH(bool, sent);
        QFETCH(bool, stillOwed);
        QFETCH(quint32, deviceAfter);
        const bool classic = map == ClassicMap;
        useModel(map, classic ? ModelT6 : ModelT8M);
        command.channelCount = 1;
        const int reg = classic ? 546 : 548;
        auto deviceWord = [&] {
            return classic ? quint32(sim.holding(0, 546)) : sim.holding32(0, 548);
        };
        if (classic) {
            command.classicChannels[0].channelPage = 0;
            command.classicChannels[0].format = FormatBits::CalibrationModeChannel;
            command.classicChannels[0].channelFlags = 0x0005;
            sim.setHolding(0, 546, 0x0005);
        } else {
            command.extendedChannels[0].channelPage = 0;
            command.extendedChannels[0].format = FormatBits::CalibrationModeChannel;
            command.extendedChannels[0].channelFlags = 0x00010005u;
            sim.setHolding32(0, 548, 0x00010005u);
        }
        QCOMPARE(command.setCalibrationMode(true), unsigned(ResultOk));
        QVERIFY(command.calibrationModeOwed());
        QCOMPARE(deviceWord(), classic ? 0x0105u : 0x00010105u);

        if (situation == "silence")
            sim.addFault(SimFault(SimFault::Silence, 16, 0, reg));
        else if (situation == "exception")
            sim.addFault(SimFault(SimFault::Exception, 16, 0, reg).code(2));
        else if (situation == "layout")
            command.forgetLayout();
        else if (situation == "no part")
            command.classicChannels[0].format = 0;
        else if (situation == "channel off")
            command.extendedChannels[0].channelPage = 170;
        sim.clearLog();
        unsigned result = 0;
        {
            const TimeoutOverride quick(
                TimeoutFirstReply, situation == "silence" ? SilentAttemptsReplyMs : PatientReplyMs);
            result = command.setCalibrationMode(false);
        }
        const bool answered = situation == "no part" || situation == "channel off";
        QCOMPARE(resultsOk(result), answered);
        const int frames = !sent ? 0 : answered ? 1 : 10;
        QVERIFY(sim.waitForFrames(frames));
        QCOMPARE(sim.countFrames(16, 0, reg), frames);
        QCOMPARE(command.calibrationModeOwed(), stillOwed);
        QVERIFY(!command.calibrationModeOn());
        QCOMPARE(deviceWord(), deviceAfter);

        // Once the layout is told again, the switch-off still owed goes out.
        if (stillOwed) {
            layoutTold();
            QCOMPARE(command.setCalibrationMode(false), unsigned(ResultOk));
            QVERIFY(!command.calibrationModeOwed());
            QCOMPARE(deviceWord(), classic ? 0x0005u : 0x00010005u);
        }
    }

    // Whatever block carries a channel's flag word, calibration mode (bit 8) goes out
    // only while a procedure has switched it on, or for a channel that takes no part in
    // it; the image keeps what was sent.
    void flagWordCarriesNoCalibrationMode_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("procedure");
        QTest::addColumn<quint32>("sent");
        const int part = FormatBits::CalibrationModeChannel; // 1024
        QTest::newRow("classic, alone")
            << int(ClassicMap) << 546 << 1 << part << true << false << 0x0005u;
        QTest::newRow("classic, with the status")
            << int(ClassicMap) << 546 << 2 << part << true << false << 0x0005u;
        QTest::newRow("classic, procedure running")
            << int(ClassicMap) << 546 << 1 << part << true << true << 0x0105u;
        QTest::newRow("classic, takes no part")
            << int(ClassicMap) << 546 << 1 << 0 << true << false << 0x0105u;
        QTest::newRow("classic, channel off")
            << int(ClassicMap) << 546 << 1 << part << false << false << 0x0105u;
        QTest::newRow("extended, flag words")
            << int(ExtendedMap) << 548 << 2 << part << true << false << 0x00010005u;
        QTest::newRow("extended, flag block")
            << int(ExtendedMap) << 548 << 5 << part << true << false << 0x00010005u;
        QTest::newRow("extended, procedure running")
            << int(ExtendedMap) << 548 << 2 << part << true << true << 0x00010105u;
        QTest::newRow("extended, takes no part")
            << int(ExtendedMap) << 548 << 2 << 0 << true << false << 0x00010105u;
    }
    void flagWordCarriesNoCalibrationMode()
    {
        QFETCH(int, map);
        QFETCH(int, reg);
        QFETCH(int, count);
        QFETCH(int, format);
        QFETCH(bool, on);
        QFETCH(bool, procedure);
        QFETCH(quint32, sent);
        const bool classic = map == ClassicMap;
        useModel(map, classic ? ModelT6 : ModelT8M);
        layoutTold();
        const quint16 page = on ? 1 : 170;
        if (classic) {
            command.classicChannels[1] = {};
            command.classicChannels[1].channelPage = page;
            command.classicChannels[1].format = quint16(format);
            command.classicChannels[1].channelFlags = 0x0105;
        } else {
            command.extendedChannels[1].channelPage = page;
            command.extendedChannels[1].format = quint16(format);
            command.extendedChannels[1].channelFlags = 0x00010105;
        }
        if (procedure) {
            // The procedure's own switch-on, accepted: it already sends the bit.
            command.setCalibrationMode(true);
            QVERIFY(command.calibrationModeOn());
            sim.setHolding(1, 546, 0);
            sim.setHolding(1, 547, 0);
            sim.setHolding(1, 548, 0);
            sim.setHolding(1, 549, 0);
        }
        QCOMPARE(command.transact(16, 1, quint16(reg), quint16(count)),
                 TransactionResult(ResultOk));
        QCOMPARE(classic ? quint32(sim.holding(1, 546)) : sim.holding32(1, 548), sent);
        QCOMPARE(classic ? quint32(command.classicChannels[1].channelFlags)
                         : command.extendedChannels[1].channelFlags,
                 sent);
    }

    // Bit 8 of the extended device page's status word (546) is no channel's flag word.
    void deviceStatusKeepsItsBits()
    {
        command.channelCount = 2;
        command.extendedChannels[0].format = FormatBits::CalibrationModeChannel;
        command.extendedDevice.deviceStatus = 0x0105;
        QCOMPARE(command.transact(16, DevicePage, 546, 2), TransactionResult(ResultOk));
        QCOMPARE(sim.holding32(10, 546), 0x0105u);
    }
    // A write carries only what the device now connected told: what a read brought, what
    // the program sets itself (the clock), the command registers and the operator's own
    // choices. Anything else is refused before a byte goes out; a block some firmware
    // lacks is left out when untold, and that is no failure.
    void writeGateUntold_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("before");  // "read f/page/reg/count", "clock" or ""
        QTest::addColumn<QString>("outcome"); // sent, refused, skipped
        const int ext = ExtendedMap;
        const int cls = ClassicMap;
        const int dev = DevicePage;
        QTest::newRow("channel block untold") << ext << 1 << 258 << 19 << ""
                                              << "refused";
        QTest::newRow("channel block after its read") << ext << 1 << 258 << 19 << "read 3/1/258/55"
                                                      << "sent";
        QTest::newRow("a read of another channel tells nothing here")
            << ext << 1 << 258 << 19 << "read 3/2/258/55"
            << "refused";
        QTest::newRow("correction tables untold") << ext << 0 << 336 << 60 << ""
                                                  << "refused";
        QTest::newRow("flag word after the flag block's read")
            << ext << 2 << 548 << 2 << "read 3/2/548/5"
            << "sent";
        QTest::newRow("device flags untold") << ext << dev << 544 << 4 << ""
                                             << "refused";
        QTest::newRow("alarm lock bit untold") << ext << dev << 561 << 1 << ""
                                               << "refused";
        QTest::newRow("alarm lock bit after the flags' read")
            << ext << dev << 561 << 1 << "read 3/10/544/4"
            << "sent";
        QTest::newRow("clock untold") << ext << 0 << 254 << 4 << ""
                                      << "refused";
        QTest::newRow("clock set by the program") << ext << 0 << 254 << 4 << "clock"
                                                  << "sent";
        QTest::newRow("sensor serial untold") << ext << 1 << 400 << 7 << ""
                                              << "skipped";
        QTest::newRow("sensor serial after its read") << ext << 1 << 400 << 7 << "read 3/1/400/7"
                                                      << "sent";
        QTest::newRow("GNSS untold") << ext << dev << 784 << 3 << ""
                                     << "skipped";
        QTest::newRow("display type untold") << ext << dev << 519 << 1 << ""
                                             << "skipped";
        QTest::newRow("commit") << ext << dev << 576 << 1 << ""
                                << "sent";
        QTest::newRow("factory save") << ext << dev << 592 << 1 << ""
                                      << "sent";
        QTest::newRow("display language, the operator's choice") << ext << dev << 1792 << 1 << ""
                                                                 << "sent";
        QTest::newRow("temperature sensor, the operator's value") << ext << dev << 598 << 1 << ""
                                                                  << "sent";
        QTest::newRow("classic channel flags untold") << cls << 1 << 546 << 1 << ""
                                                      << "refused";
        QTest::newRow("classic channel flags after the input copy")
            << cls << 1 << 546 << 1 << "read 4/1/32/13"
            << "sent";
        QTest::newRow("classic sensor type untold") << cls << 1 << 514 << 1 << ""
                                                    << "skipped";
        QTest::newRow("classic zero table untold") << cls << 1 << 352 << 20 << ""
                                                   << "refused";
    }
    void writeGateUntold()
    {
        QFETCH(int, map);
        QFETCH(int, page);
        QFETCH(int, reg);
        QFETCH(int, count);
        QFETCH(QString, before);
        QFETCH(QString, outcome);
        useModel(map, ModelT6M);
        command.channelCount = 4;
        CommandTestAccess::forgetWhatWasTold();
        if (before == "clock") {
            command.setClockFieldsNow(quint16(map));
        } else if (before.startsWith("read ")) {
            const QStringList f = before.mid(5).split('/');
            const int readPage = f[1].toInt();
            QCOMPARE(int(command.transact(quint16(f[0].toInt()),
                                          readPage == 10 ? DevicePage : quint16(readPage),
                                          quint16(f[2].toInt()), quint16(f[3].toInt()))),
                     int(ResultOk));
        }
        sim.clearLog();
        const TransactionResult result =
            command.transact(16, quint16(page), quint16(reg), quint16(count));
        const int wirePage = page == DevicePage ? 10 : page;
        QCOMPARE(sim.countFrames(16, wirePage, reg), outcome == "sent" ? 1 : 0);
        QCOMPARE(int(result), int(outcome == "refused" ? ResultNotSent : ResultOk));
        QCOMPARE(command.writeRefusedForUntold(), outcome == "refused");
        QCOMPARE(command.lastWriteSkipped(), outcome == "skipped");
        QVERIFY(!command.writeRefusedForLayout());

        // Offline everything is the operator's own: nothing is refused.
        command.connected = 0;
        QCOMPARE(int(command.transact(16, quint16(page), quint16(reg), quint16(count))),
                 int(ResultOk));
        QVERIFY(!command.writeRefusedForUntold());
        command.connected = 1;
    }

    // A save, a full write and the set-up page's write send nothing at all, not even the
    // clock, when one of their blocks would carry an untold value; an untold optional block
    // is only left out.
    void writeRoadsRefuseAsAWhole_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("untold"); // the one field not told
        QTest::addColumn<QStringList>("expected");
        const QString clock = "16/0/254/4";
        QTest::newRow("User, a limit") << "User"
                                       << "limit" << QStringList();
        QTest::newRow("Dolen, the device flags") << "Dolen"
                                                 << "flags" << QStringList();
        QTest::newRow("Admin, the sensor serial")
            << "Admin"
            << "serial"
            << (QStringList{"3/0/299/2", clock} +
                perChannel(1, {"16/ch/258/41", "16/ch/311/1", "16/ch/336/60", "16/ch/548/5"}) +
                QStringList{"16/1/258/41", "16/1/311/1", "16/1/400/7", "16/1/336/60", "16/1/548/5",
                            "16/10/544/4"});
        QTest::newRow("Dolen, the display type")
            << "Dolen"
            << "lcd"
            << (QStringList{"3/0/299/2", clock} +
                perChannel(2, {"16/ch/258/55", "16/ch/400/7", "16/ch/336/60", "16/ch/548/5"}) +
                QStringList{"16/10/512/7", "3/10/529/4", "16/10/528/6", "16/10/544/4",
                            "16/10/784/3"});
    }
    void writeRoadsRefuseAsAWhole()
    {
        QFETCH(QString, user);
        QFETCH(QString, untold);
        QFETCH(QStringList, expected);
        command.userName = user;
        command.channelCount = 2;
        auto& ch0 = command.extendedChannels[0];
        if (untold == "limit")
            command.markUntold(&command.extendedChannels[1].limit2, 4);
        else if (untold == "flags")
            command.markUntold(&command.extendedDevice.deviceFlags, 4);
        else if (untold == "serial")
            command.markUntold(ch0.sensorSerial, sizeof ch0.sensorSerial);
        else if (untold == "lcd")
            command.markUntold(&command.extendedDevice.lcdType,
                               sizeof command.extendedDevice.lcdType);
        QCOMPARE(command.writeAllParameters(false), expected.size() > 0);
        QCOMPARE(frameSequence(sim), expected);
        QCOMPARE(command.writeRefusedForUntold(), expected.isEmpty());

        // The set-up page's write of a channel: the same rule.
        sim.clearLog();
        command.currentChannel = untold == "limit" ? 1 : 0;
        const bool channelUntold = untold == "limit";
        QCOMPARE(command.writeSettingsBlocks(), !channelUntold);
        QCOMPARE(frameCount(sim) == 0, channelUntold);
    }

    // The blocks of a read reach the image together: a read that fails part-way leaves
    // the image and the operator's edits in it as they were, and nothing of it told: the
    // device that failed may not be the one that told it.
    void readTakesAllOrNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("read road") << 1;
        QTest::newRow("whole image") << 0;
    }
    void readTakesAllOrNothing()
    {
        QFETCH(int, mode);
        command.channelCount = 2;
        for (int ch = 0; ch < 2; ++ch) {
            sim.setHoldingFloat(ch, 264, 20.5f + float(ch)); // limit 1
            sim.setHolding(ch, 336, quint16(1000 + ch));     // first table word
        }
        sim.setHolding32(10, 544, 0x0000000C);
        // A device that told everything once, and an edit of channel 0's limit 1.
        QVERIFY(command.readAllParameters(mode, false));
        QVERIFY(command.wholeImageTold());
        command.extendedChannels[0].limit1 = 33.25f;
        // The device changed meanwhile; the read fails at channel 1's tables.
        for (int ch = 0; ch < 2; ++ch)
            sim.setHoldingFloat(ch, 264, 40.0f);
        sim.setHolding32(10, 544, 0);
        sim.addFault(SimFault(SimFault::Exception, 3, 1, 336).code(2));
        const QByteArray before = imageSnapshot();
        QVERIFY(!command.readAllParameters(mode, false));
        QVERIFY(imageSnapshot() == before);
        QCOMPARE(command.extendedChannels[0].limit1, 33.25f);
        QCOMPARE(command.extendedChannels[1].limit1, 21.5f);
        QCOMPARE(command.extendedDevice.deviceFlags, 0x0000000Cu);
        QVERIFY(!command.wholeImageTold());
        QVERIFY(!command.told(command.extendedChannels[0].limit1));
        QVERIFY(!command.told(command.extendedDevice.deviceFlags));

        // A device whose first read failed has told nothing.
        CommandTestAccess::forgetWhatWasTold();
        QVERIFY(!command.readAllParameters(mode, false));
        QVERIFY(!command.told(command.extendedChannels[0].limit1));
        QVERIFY(!command.wholeImageTold());
        sim.clearFaults();
        QVERIFY(command.readAllParameters(mode, false));
        QCOMPARE(command.extendedChannels[0].limit1, 40.0f);
        QVERIFY(command.wholeImageTold());
    }

    // Another model code read is another device; another layout probed too. The same
    // model read again forgets nothing.
    void anotherDeviceForgetsWhatWasTold()
    {
        QVERIFY(command.told(command.extendedChannels[0].limit1));
        QCOMPARE(int(command.transact(4, DevicePage, RegModelCode, 1)), int(ResultOk));
        QVERIFY(command.told(command.extendedChannels[0].limit1));
        sim.setProfile(SimDetector::Layout::Extended, ModelT6M);
        QCOMPARE(int(command.transact(4, DevicePage, RegModelCode, 1)), int(ResultOk));
        QCOMPARE(command.modelCode, quint16(ModelT6M));
        QVERIFY(!command.told(command.extendedChannels[0].limit1));
        QVERIFY(command.told(command.modelCode));

        CommandTestAccess::tellEverything();
        sim.setAnswersMapProbe(false);
        QVERIFY(command.adoptProbedMap());
        QCOMPARE(int(command.registerMap), int(ClassicMap));
        QVERIFY(!command.told(command.classicChannels[0].limit1));

        CommandTestAccess::tellEverything();
        command.forgetLayout(); // a new connection, an upload
        QVERIFY(!command.told(command.classicChannels[0].limit1));
    }

    // A reply with another serial number than this connection's reads told is another
    // detector on the same line: of what was told before, only that reply's own fields
    // count, and within a read road what the road brought before it. The first serial
    // number of a connection and the same one again forget nothing.
    void anotherSerialNumberForgetsWhatWasTold_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("block"); // the channel block that carries the serial number
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("serial"); // its first register
        QTest::newRow("extended") << int(ExtendedMap) << 258 << 55 << 299;
        QTest::newRow("classic") << int(ClassicMap) << 256 << 82 << 285;
    }
    void anotherSerialNumberForgetsWhatWasTold()
    {
        QFETCH(int, map);
        QFETCH(int, block);
        QFETCH(int, count);
        QFETCH(int, serial);
        const bool classic = map == ClassicMap;
        useModel(map, ModelT6M);
        auto limitTold = [&](int ch) {
            return classic ? command.told(command.classicChannels[ch].limit1)
                           : command.told(command.extendedChannels[ch].limit1);
        };
        auto serialNumber = [&] {
            return classic ? command.classicDevice.serialNumber
                           : command.extendedDevice.serialNumber;
        };
        for (int page : {0, 1, 10}) {
            sim.setHolding(page, serial, 0x0001);
            sim.setHolding(page, serial + 1, 0x0002);
        }
        // The first serial number of the connection, then the same again.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(int(command.transact(3, 0, quint16(block), quint16(count))), int(ResultOk));
            QVERIFY(limitTold(1));
        }
        const quint32 first = serialNumber();

        // Another detector: its block is told, the rest no longer.
        for (int page : {0, 1, 10})
            sim.setHolding(page, serial, 0x0003);
        QCOMPARE(int(command.transact(3, 0, quint16(block), quint16(count))), int(ResultOk));
        QVERIFY(serialNumber() != first);
        QVERIFY(limitTold(0));
        QVERIFY(!limitTold(1));
        QVERIFY(command.told(command.modelCode));
        QVERIFY(!command.wholeImageTold());

        // Inside a read road the blocks it read before the serial number stay told.
        CommandTestAccess::tellEverything();
        for (int page : {0, 1, 10})
            sim.setHolding(page, serial, 0x0004);
        {
            Command::ImageRead road(command);
            QCOMPARE(int(command.transact(4, 1, RegCalibrationConcentration, classic ? 13 : 28)),
                     int(ResultOk));
            QCOMPARE(int(command.transact(3, 0, quint16(block), quint16(count))), int(ResultOk));
            road.keep();
        }
        QVERIFY(limitTold(0));
        QVERIFY(!limitTold(1));
        if (classic)
            QVERIFY(command.told(command.classicChannels[1].measuredValue));
        else
            QVERIFY(command.told(command.extendedChannels[1].measuredValue));
    }

    // A configuration file reaches the image only where the level's full write sends it: the
    // classic User write sends 256-267 of each channel and, of the flag word 546, bit 3 alone
    // (register 560). Everything else keeps the device's value and told state; offline the
    // whole file is taken.
    void configurationTakesOnlyWhatTheLevelWrites_data()
    {
        QTest::addColumn<bool>("online");
        QTest::newRow("connected") << true;
        QTest::newRow("offline") << false;
    }
    void configurationTakesOnlyWhatTheLevelWrites()
    {
        QFETCH(bool, online);
        useModel(ClassicMap, ModelT6);
        command.channelCount = 1;
        command.userName = "User";
        ClassicChannelRecord& r = command.classicChannels[0];
        r.limit1 = 100;
        r.hysteresis = 7;
        r.channelFlags = 0x0005;
        command.classicDevice.pwmSound = 300;
        command.classicLanguage = 0;
        command.markUntold(&command.classicLanguage, sizeof command.classicLanguage);
        command.connected = online ? 1 : 0;
        command.takeConfiguration([&r] {
            r.limit1 = 250;
            r.hysteresis = 9;
            r.channelFlags = 0x00F8; // bit 3 set, bits 0 and 2 clear
            command.classicDevice.pwmSound = 900;
            command.classicLanguage = 1;
        });
        command.connected = 1;
        QCOMPARE(r.limit1, quint16(250));
        QVERIFY(command.told(r.limit1));
        QCOMPARE(r.hysteresis, quint16(online ? 7 : 9));
        QCOMPARE(r.channelFlags, quint16(online ? 0x000D : 0x00F8));
        QCOMPARE(command.classicDevice.pwmSound, quint16(online ? 300 : 900));
        QCOMPARE(command.classicLanguage, online ? 0u : 1u);
        if (online)
            QVERIFY(!command.told(command.classicLanguage));
    }

    // Every read of the image that fails leaves nothing told: the device that failed may
    // be another one. A block some firmware lacks, and the display language, lose only
    // their own fields; the map probe's refusal is the classic device's answer.
    void failedReadForgetsWhatWasTold_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("forgetsAll");
        QTest::newRow("limits") << 3 << 1 << 258 << 55 << true;
        QTest::newRow("measurements") << 4 << 0 << 32 << 28 << true;
        QTest::newRow("archive settings") << 3 << 10 << 528 << 6 << true;
        QTest::newRow("sensor serial") << 3 << 1 << 400 << 7 << false;
        QTest::newRow("GNSS") << 3 << 10 << 784 << 3 << false;
        QTest::newRow("display type") << 3 << 10 << 519 << 1 << false;
        QTest::newRow("display language") << 3 << 10 << 1792 << 1 << false;
        QTest::newRow("BLE address") << 4 << 10 << 96 << 3 << false;
    }
    void failedReadForgetsWhatWasTold()
    {
        QFETCH(int, function);
        QFETCH(int, page);
        QFETCH(int, reg);
        QFETCH(int, count);
        QFETCH(bool, forgetsAll);
        sim.addFault(SimFault(SimFault::Exception, function, page, reg).code(2));
        // Page 10 on the wire is the device page.
        const quint16 programPage = page == 10 ? quint16(DevicePage) : quint16(page);
        QVERIFY(command.transact(quint16(function), programPage, quint16(reg), quint16(count)) !=
                ResultOk);
        QCOMPARE(sim.countFrames(function, page, reg), 10); // every attempt went out
        QCOMPARE(command.told(command.extendedChannels[0].limit1), !forgetsAll);
        QCOMPARE(command.told(command.extendedDevice.serialNumber), !forgetsAll);
        if (reg == 400)
            QVERIFY(!command.told(command.extendedChannels[1].sensorSerial));
        if (reg == 784)
            QVERIFY(!command.told(command.extendedDevice.gnssConfig));
        if (reg == 1792)
            QVERIFY(!command.told(command.extendedLanguage));

        // The classic device's refusal of the map probe is its answer.
        CommandTestAccess::tellEverything();
        sim.setAnswersMapProbe(false);
        QCOMPARE(command.probeExtendedMap(), Command::MapProbe::Classic);
        QVERIFY(command.told(command.extendedChannels[0].limit1));
        QVERIFY(command.told(command.firmwareVersion));
    }
};

QTEST_GUILESS_MAIN(TestComposite)
#include "test_composite.moc"
