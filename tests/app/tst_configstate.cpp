// A configuration file carries a detector's settings, never its state: loaded into a
// detector (by "Загрузить конфигурацию в прибор", or on the production pages followed by
// the factory save) it leaves the device's status words, its measurements, its alarm
// switches, its bump-test result and running test, and its channels' calibration request
// and mode bits as the device told them just before, whatever the file holds there. The
// configuration itself (limits, units, the configuration bits of the flag words) comes from
// the file. Every expected register below is worked out by hand from the register maps:
// extended device flags 544-545 and status 546-547 (device page), channel flags 548-549,
// status 550-551; classic device flags 544 and status 545, channel flags 546 and status 547,
// reported by the classic T6 in its device page's input registers 48 + 2 k and 49 + 2 k and
// by the classic T6 Max in its channel page's input registers 34 and 35. A detector whose
// image is not wholly told (after a failed read) takes no file at all.

#include "devicesettingallwindow.h"
#include "devicesettingallwindow_1.h"
#include "roadsfixture.h"
#include "shard.h"

#include <QDir>
#include <QTemporaryDir>

namespace
{

const QString success = "Успешная передача данных";
const QString untold = "Параметры этого прибора не считаны, ничего не записано. "
                       "Считайте параметры прибора и повторите запись.";
QString levelOnly(const QString& user)
{
    return "Из файла конфигурации в прибор записаны только параметры уровня доступа " + user;
}

// One raw register of the simulator: page, register, value.
struct Reg {
    int page;
    int reg;
    int value;
};

// What a detector holds in the registers these tests look at. The words of two registers
// travel low half first: extended flags and status as u32, classic ones in the low half.
struct Detector {
    quint32 serial;
    quint32 deviceFlags;
    quint32 deviceStatus;
    quint16 format;         // 259: bits 0-1 the display unit
    quint16 classicLimit1;  // 261
    quint16 extendedLimit1; // the high half (265) of the f32 at 264-265, the low half 0
    quint16 classicMeasured;
    quint16 extendedMeasured; // the high half of the f32, the low half 0
    quint32 flags[6];         // channel flag words
    quint32 status[6];        // channel status words
};

// Detector A as it is when its configuration is saved: device flags with the alarm
// switched off (bit 0), the alarm blocked during calibration (bit 1), bits 4, 6 and 12,
// the last bump test passed (bit 7) and a test running (bit 8); the configuration bits 2,
// 10 and 15 of the file's mask. Serial number 123456 (0x0001E240). Units mg/m3, limit 1
// 125 (classic) or 12.5 (0x41480000).
constexpr Detector detectorA = {
    0x0001E240,
    0x000395D7,
    0x00020011,
    0x0001,
    125,
    0x4148,
    25,
    0x4020,
    {0x0000002B, 0x00000501, 0x00002222, 0x00011088, 0x00000813, 0x00000120},
    {0x00000180, 0x00010000, 0x00000080, 0x00000100, 0x00020004, 0x00000181},
};

// Detector A just before the load, read since: the alarm switches still on (bits 0 and 1),
// bit 6, bit 7 clear (the last bump test failed) and bit 8 set (a test running), bit 9 (the
// extended map's display unit, the classic map's state), and on the configuration side
// bits 3, 10 and 11 (bits 2 and 15 gone); other status words, other calibration requests
// and modes; units %LEL, limit 1 300 (classic) or 50.0 (0x42480000); the concentration
// 3.5 (0x40600000) or 35.
constexpr Detector detectorNow = {
    0x0001E240,
    0x00040F4B,
    0x00010306,
    0x0002,
    300,
    0x4248,
    35,
    0x4060,
    {0x00020112, 0x00000002, 0x00000103, 0x00000041, 0x00000000, 0x00000003},
    {0x00000080, 0x00000100, 0x00040006, 0x00000181, 0x00000008, 0x00010010},
};

// Detector B, another one of the same model: serial number 654321 (0x0009FBF1), the
// configuration bits 3, 9, 11, 13 and 14, state bits 0, 6 and 7, units %VOL, limit 1 200
// (classic) or 20.0 (0x41A00000); its channels' request bits mostly clear.
constexpr Detector detectorB = {
    0x0009FBF1,
    0x00086AC9,
    0x00000002,
    0x0003,
    200,
    0x41A0,
    80,
    0x4100,
    {0x00000301, 0x00001C02, 0x00000080, 0x00020203, 0x00000108, 0x00002010},
    {0x00000100, 0x00000080, 0x00000000, 0x00030000, 0x00000180, 0x00000001},
};

// The channel flag words after a load into the device in detectorNow's state: bits 0, 1
// and 8 of detectorNow's words, every other bit (the high half too) of the file's.
//   file A: 0x0102|0x0028, 0x0002|0x0400, 0x0103|0x2220, 0x0001|0x00011088, 0|0x0810,
//           0x0003|0x0020
//   file B: 0x0102|0x0200, 0x0002|0x1C00, 0x0103|0x0080, 0x0001|0x00020200, 0|0x0008,
//           0x0003|0x2010
constexpr quint32 flagsAfterA[6] = {0x0000012A, 0x00000402, 0x00002323,
                                    0x00011089, 0x00000810, 0x00000023};
constexpr quint32 flagsAfterB[6] = {0x00000302, 0x00001C02, 0x00000183,
                                    0x00020201, 0x00000008, 0x00002013};

// The device flags after a load whose level writes them: detectorNow's bits outside the
// file's mask and its bit 7 (extended 0x00040F4B & ~0xEE0C = 0x00040143, classic
// 0x0F4B & ~0xEC0C = 0x0343), the file's bits inside the mask but bit 7, bit 5 set.
//   extended, file A: 0x95D7 & 0xEE8C = 0x8484 -> 0x8404 | 0x00040143 | 0x20 = 0x00048567
//   extended, file B: 0x6AC9 & 0xEE8C = 0x6A88 -> 0x6A08 | 0x00040143 | 0x20 = 0x00046B6B
//   classic,  file A: 0x95D7 & 0xEC8C = 0x8484 -> 0x8404 | 0x0343 | 0x20 = 0x8767
//   classic,  file B: 0x6AC9 & 0xEC8C = 0x6888 -> 0x6808 | 0x0343 | 0x20 = 0x6B6B
constexpr quint32 extendedDeviceFlagsAfterA = 0x00048567;
constexpr quint32 extendedDeviceFlagsAfterB = 0x00046B6B;
constexpr quint32 classicDeviceFlagsAfterA = 0x8767;
constexpr quint32 classicDeviceFlagsAfterB = 0x6B6B;

} // namespace

Q_DECLARE_METATYPE(QVector<Reg>)

class Test_configstate : public RoadsTest
{
    Q_OBJECT

    QTemporaryDir dir;

    static bool isClassic(int layout) { return layout == int(SimDetector::Layout::Classic); }

    // The detector's registers in the simulator. A classic device reports its channel
    // flag and status words in its input registers too, and its concentrations there.
    void seed(const Detector& d, int layout, int model, int channels)
    {
        const bool classic = isClassic(layout);
        const bool paged = model == ModelT6M;
        for (int ch = 0; ch < channels; ++ch) {
            sim.setHolding(ch, 259, d.format);
            if (classic) {
                sim.setHolding32(ch, 285, d.serial);
                sim.setHolding(ch, 261, d.classicLimit1);
                sim.setHolding(ch, 546, quint16(d.flags[ch]));
                sim.setHolding(ch, 547, quint16(d.status[ch]));
                sim.setInput(paged ? ch : 10, paged ? 34 : 48 + 2 * ch, quint16(d.flags[ch]));
                sim.setInput(paged ? ch : 10, paged ? 35 : 49 + 2 * ch, quint16(d.status[ch]));
                sim.setInput(paged ? ch : 10, paged ? 40 : 261 + 7 * ch, d.classicMeasured);
            } else {
                sim.setHolding32(ch, 299, d.serial);
                sim.setHolding(ch, 264, 0);
                sim.setHolding(ch, 265, d.extendedLimit1);
                sim.setHolding32(ch, 548, d.flags[ch]);
                sim.setHolding32(ch, 550, d.status[ch]);
                sim.setInput(ch, 45, 0);
                sim.setInput(ch, 46, d.extendedMeasured);
            }
        }
        if (classic) {
            sim.setHolding(10, 544, quint16(d.deviceFlags));
            sim.setHolding(10, 545, quint16(d.deviceStatus));
        } else {
            sim.setHolding32(10, 544, d.deviceFlags);
            sim.setHolding32(10, 546, d.deviceStatus);
        }
    }

    // The holding registers of the channel pages and the device page, but for the clock
    // (254-257), which every write and read road sets to the PC's time.
    static QVector<int> pagesOf(int channels)
    {
        QVector<int> pages;
        for (int page = 0; page < channels; ++page)
            pages << page;
        return pages << 10;
    }
    static bool isClock(int reg) { return reg >= 254 && reg <= 257; }
    QVector<quint16> holdingStore(int channels) const
    {
        QVector<quint16> regs;
        for (int page : pagesOf(channels))
            for (int reg = 0; reg < 2100; ++reg)
                regs << (isClock(reg) ? quint16(0) : sim.holding(page, reg));
        return regs;
    }
    QVector<quint16> inputStore(int channels) const
    {
        QVector<quint16> regs;
        for (int page : pagesOf(channels))
            for (int reg = 0; reg < 2500; ++reg)
                regs << sim.input(page, reg);
        return regs;
    }
    static QString text(int page, int reg, quint16 value)
    {
        return QString("%1/%2=0x%3")
            .arg(page)
            .arg(reg)
            .arg(QString::number(value, 16).rightJustified(4, '0').toUpper());
    }

    // The registers in `expected` hold their values, and no other register changed since
    // `before`.
    void checkRegisters(const QVector<quint16>& before, const QVector<Reg>& expected,
                        int channels) const
    {
        QStringList wrong;
        for (const Reg& r : expected)
            if (sim.holding(r.page, r.reg) != quint16(r.value))
                wrong << text(r.page, r.reg, sim.holding(r.page, r.reg)) + " expected " +
                             text(r.page, r.reg, quint16(r.value));
        const QVector<quint16> after = holdingStore(channels);
        int i = 0;
        for (int page : pagesOf(channels))
            for (int reg = 0; reg < 2100; ++reg, ++i) {
                const bool watched =
                    std::any_of(expected.begin(), expected.end(),
                                [&](const Reg& r) { return r.page == page && r.reg == reg; });
                if (!watched && before[i] != after[i])
                    wrong << text(page, reg, before[i]) + " changed to " +
                                 text(page, reg, after[i]);
            }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
    }

    // Saves the configuration through "Сохранить конфигурацию на ПК" into `file`.
    void saveConfiguration(const QString& file)
    {
        QFile::remove(file);
        dialogs::Script script;
        script.accept(file);
        click("pushButtonSaveConfigPC");
        QCOMPARE(script.shown.size(), 1); // the file dialog alone
        QCOMPARE(status(),
                 QString("Конфигурация сохранена в файл %1").arg(QDir::toNativeSeparators(file)));
    }

    // "Считать параметры" on the current tab, which ends in success.
    void readDevice()
    {
        click("pushButton_Read_Param");
        QCOMPARE(status(), success);
        QVERIFY(command.wholeImageTold());
    }

    // The device now on the line connected anew (the interface rebuilt, which reads it
    // whole), at the level logged in.
    void reconnect(quint16 model)
    {
        QVERIFY(connectToSimulator(sim));
        window->setDeviceModel(model);
        window->rebuildDeviceUi();
        QVERIFY(command.wholeImageTold());
    }

    // The file saved from `source`, then the device in detectorNow's state, read: by
    // "Считать параметры" when it is the same detector, by a new connection when the file
    // is another detector's.
    void fileThenDeviceNow(const Detector& source, int layout, int model, int channels,
                           const QString& user, const QString& file)
    {
        seed(source, layout, model, channels);
        connectAs(quint16(model), SimDetector::Layout(layout), user);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(int(command.channelCount), channels);
        saveConfiguration(file);
        if (QTest::currentTestFailed())
            return;
        seed(detectorNow, layout, model, channels);
        if (source.serial == detectorNow.serial)
            readDevice();
        else
            reconnect(quint16(model));
    }

    // The frames after the write's commit: the read-back, whose only write is its clock.
    static QStringList writesAfter(const QStringList& seq, const QString& marker)
    {
        QStringList writes;
        for (const QString& frame : seq.mid(seq.indexOf(marker) + 1))
            if (frame.startsWith("16/") && frame != "16/10/254/4" && frame != "16/0/254/4")
                writes << frame;
        return writes;
    }

    // The registers a load leaves in the device in detectorNow's state: its status words,
    // the device flags `deviceFlags`, the channel flag words `flags`, the unit and limit 1
    // of the file (detector A's own or B's). The production level's blocks carry the serial
    // number too (extended 299-300, classic 285-286 of every channel page): B's, from its
    // file.
    static QVector<Reg> expectedAfter(int layout, int channels, bool ownFile, bool production,
                                      quint32 deviceFlags, const quint32* flags)
    {
        QVector<Reg> regs;
        // detectorNow's status words.
        const quint16 statusLow[6] = {0x0080, 0x0100, 0x0006, 0x0181, 0x0008, 0x0010};
        const quint16 statusHigh[6] = {0x0000, 0x0000, 0x0004, 0x0000, 0x0000, 0x0001};
        const bool serialOfB = production && !ownFile;
        if (isClassic(layout)) {
            regs << Reg{10, 544, int(deviceFlags)} << Reg{10, 545, 0x0306};
            for (int ch = 0; ch < channels; ++ch) {
                regs << Reg{ch, 259, ownFile ? 0x0001 : 0x0003} << Reg{ch, 261, ownFile ? 125 : 200}
                     << Reg{ch, 546, int(flags[ch] & 0xFFFF)} << Reg{ch, 547, statusLow[ch]};
                if (serialOfB)
                    regs << Reg{ch, 285, 0xFBF1} << Reg{ch, 286, 0x0009};
            }
        } else {
            regs << Reg{10, 544, int(deviceFlags & 0xFFFF)} << Reg{10, 545, int(deviceFlags >> 16)}
                 << Reg{10, 546, 0x0306} << Reg{10, 547, 0x0001};
            for (int ch = 0; ch < channels; ++ch) {
                regs << Reg{ch, 259, ownFile ? 0x0001 : 0x0003} << Reg{ch, 264, 0x0000}
                     << Reg{ch, 265, ownFile ? 0x4148 : 0x41A0}
                     << Reg{ch, 548, int(flags[ch] & 0xFFFF)} << Reg{ch, 549, int(flags[ch] >> 16)}
                     << Reg{ch, 550, statusLow[ch]} << Reg{ch, 551, statusHigh[ch]};
                if (serialOfB)
                    regs << Reg{ch, 299, 0xFBF1} << Reg{ch, 300, 0x0009};
            }
        }
        return regs;
    }

    // The full writes of the levels, up to their commit `end` (576, or 592 for the factory
    // save), with the serial-number read of the detector on the line in front.
    static QStringList fullWrite(int layout, int model, const QString& user, const QString& end)
    {
        if (!isClassic(layout)) {
            const int channels = model == ModelT6M ? 6 : model == ModelT2 ? 1 : 4;
            const QStringList front = {"3/0/299/2", "16/0/254/4"};
            if (user == "User")
                return front + perChannel(channels, {"16/ch/258/19", "16/ch/548/2"}) +
                       QStringList{end};
            if (user == "Admin")
                return front +
                       perChannel(channels, {"16/ch/258/41", "16/ch/311/1", "16/ch/400/7",
                                             "16/ch/336/60", "16/ch/548/5"}) +
                       QStringList{"16/10/544/4", end};
            return front +
                   perChannel(channels, {"16/ch/258/55", "16/ch/400/7", "16/ch/336/60",
                                         "16/ch/548/5", "16/ch/768/2"}) +
                   QStringList{
                       "16/10/512/7", "3/10/529/4", "16/10/528/6", "16/10/544/4", "16/10/784/3",
                       "16/10/519/1", end};
        }
        const QStringList front = {"3/0/285/2", "16/0/254/4"};
        const QStringList device = {"16/10/512/1", "16/10/544/2", "3/10/529/4", "16/10/528/6", end};
        const bool t6max = model == ModelT6M;
        const int channels = t6max ? 6 : 4;
        if (user == "Admin")
            return front +
                   perChannel(channels,
                              t6max ? QStringList{"16/ch/256/29", "16/ch/287/51", "16/ch/352/20",
                                                  "16/ch/546/2", "16/ch/514/1"}
                                    : QStringList{"16/ch/256/29", "16/ch/287/51", "16/ch/546/2"}) +
                   device;
        return front +
               perChannel(channels, t6max ? QStringList{"16/ch/256/82", "16/ch/352/20",
                                                        "16/ch/546/2", "16/ch/514/1"}
                                          : QStringList{"16/ch/256/82", "16/ch/546/2"}) +
               device;
    }

private slots:
    ROADS_TEST_FIXTURE_SLOTS

    // "Загрузить конфигурацию в прибор": the file's configuration, the device's state.
    // The file is the device's own, saved before its state and its configuration changed
    // (the alarm switches stay on in both), or another detector's, B's. At the User level
    // on the T6 Max the channel flag words keep their calibration requests: B's file has
    // the zero or span request clear where the device has it set (channels 1, 3 and 6),
    // which, sent, would start a calibration on a self-calibrating sensor.
    void loadKeepsDeviceState_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("ownFile");
        QTest::addColumn<QVector<Reg>>("after");
        QTest::addColumn<QString>("status");
        const int ext = int(SimDetector::Layout::Extended);
        const int cls = int(SimDetector::Layout::Classic);
        struct Row {
            const char* name;
            int layout;
            int model;
            int channels;
            const char* user;
            bool ownFile;
        };
        const Row rows[] = {
            {"extended T6 Max, Admin, own file", ext, ModelT6M, 6, "Admin", true},
            {"extended T6 Max, User, file of B", ext, ModelT6M, 6, "User", false},
            {"extended T6 Max, production, file of B", ext, ModelT6M, 6, "Dolen", false},
            {"extended T2, Admin, file of B", ext, ModelT2, 1, "Admin", false},
            {"extended T2, production, own file", ext, ModelT2, 1, "Dolen", true},
            {"classic T6, Admin, own file", cls, ModelT6, 4, "Admin", true},
            {"classic T6, Admin, file of B", cls, ModelT6, 4, "Admin", false},
            {"classic T6, production, file of B", cls, ModelT6, 4, "Dolen", false},
            {"classic T6 Max, Admin, file of B", cls, ModelT6M, 6, "Admin", false},
            {"classic T6 Max, production, own file", cls, ModelT6M, 6, "Dolen", true},
        };
        for (const Row& r : rows) {
            const QString user = r.user;
            const bool production = user == "Dolen";
            const bool classic = r.layout == cls;
            // The User level writes no device flags: they stay detectorNow's 0x00040F4B.
            const quint32 deviceFlags =
                user == "User" ? 0x00040F4B
                : classic      ? (r.ownFile ? classicDeviceFlagsAfterA : classicDeviceFlagsAfterB)
                          : (r.ownFile ? extendedDeviceFlagsAfterA : extendedDeviceFlagsAfterB);
            QTest::newRow(r.name) << r.layout << r.model << r.channels << user << r.ownFile
                                  << expectedAfter(r.layout, r.channels, r.ownFile, production,
                                                   deviceFlags,
                                                   r.ownFile ? flagsAfterA : flagsAfterB)
                                  << (production ? success : levelOnly(user));
        }
    }
    void loadKeepsDeviceState()
    {
        QFETCH(int, layout);
        QFETCH(int, model);
        QFETCH(int, channels);
        QFETCH(QString, user);
        QFETCH(bool, ownFile);
        QFETCH(QVector<Reg>, after);
        QFETCH(QString, status);
        if (shard::rowInOtherShard())
            QSKIP("another shard runs this row");
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("config.txt");
        fileThenDeviceNow(ownFile ? detectorA : detectorB, layout, model, channels, user, file);
        if (QTest::currentTestFailed())
            return;

        const QVector<quint16> before = holdingStore(channels);
        const QVector<quint16> inputs = inputStore(channels);
        sim.clearLog();
        dialogs::Script script;
        script.accept(file);
        click("pushButtonLoadConfigDevice");
        QCOMPARE(script.shown.size(), 1); // the file dialog alone
        const QStringList seq = folded(frameSequence(sim));
        QCOMPARE(upTo(seq, commit), fullWrite(layout, model, user, commit));
        QCOMPARE(sim.countFrames(16, 10, RegCommit), 1);
        QCOMPARE(sim.countFrames(16, 10, RegSaveFactory), 0);
        QCOMPARE(writesAfter(seq, commit), QStringList());
        QCOMPARE(this->status(), status);
        checkRegisters(before, after, channels);
        QVERIFY(inputStore(channels) == inputs); // the measurements are the device's own
    }

    // The alarm switches (device flag bits 0, "Выключить сигнализацию", and 1, "Блокировка
    // сигнализации при калибровке через прибор") are no part of a file: the file saved from
    // detector A holds them clear. Loaded straight back into A, the device keeps them set,
    // and everything else as it was: the one register that changes is the device flag
    // word, which gets bit 5 (0x95D7 -> 0x95F7).
    void ownFileKeepsAlarmSwitches_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("user");
        const int ext = int(SimDetector::Layout::Extended);
        const int cls = int(SimDetector::Layout::Classic);
        QTest::newRow("extended T2, production") << ext << int(ModelT2) << 1 << "Dolen";
        QTest::newRow("classic T6, Admin") << cls << int(ModelT6) << 4 << "Admin";
    }
    void ownFileKeepsAlarmSwitches()
    {
        QFETCH(int, layout);
        QFETCH(int, model);
        QFETCH(int, channels);
        QFETCH(QString, user);
        if (shard::rowInOtherShard())
            QSKIP("another shard runs this row");
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("own.txt");
        seed(detectorA, layout, model, channels);
        connectAs(quint16(model), SimDetector::Layout(layout), user);
        if (QTest::currentTestFailed())
            return;
        saveConfiguration(file);
        if (QTest::currentTestFailed())
            return;
        // The file's device flags: 0x95D7 & mask = 0x8484, the alarm switches clear.
        QCOMPARE(readAll(file).left(4), QByteArray("8484"));

        const QVector<quint16> before = holdingStore(channels);
        const QVector<quint16> inputs = inputStore(channels);
        sim.clearLog();
        dialogs::Script script;
        script.accept(file);
        click("pushButtonLoadConfigDevice");
        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(upTo(folded(frameSequence(sim)), commit), fullWrite(layout, model, user, commit));
        QCOMPARE(sim.countFrames(16, 10, RegCommit), 1);
        QCOMPARE(status(), user == "Dolen" ? success : levelOnly(user));
        checkRegisters(before, {{10, 544, 0x95F7}}, channels);
        QVERIFY(inputStore(channels) == inputs);
    }

    // A detector whose image is not wholly told (its last read failed: one of the read
    // road's blocks answered with exception 4, ten times) takes no file: the load is
    // refused before the file dialog, and not a byte goes out on the line.
    void loadRefusedWhileUntold_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("function"); // the failing read
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("reg");
        const int ext = int(SimDetector::Layout::Extended);
        const int cls = int(SimDetector::Layout::Classic);
        // Channel 2's flag and status words; the device flags; the classic T6's channel
        // words in its input registers; the classic T6 Max's zero tables of channel 3.
        QTest::newRow("extended T6 Max, Admin, channel words")
            << ext << int(ModelT6M) << 6 << "Admin" << 3 << 1 << 548;
        QTest::newRow("extended T2, User, device flags")
            << ext << int(ModelT2) << 1 << "User" << 3 << 10 << 544;
        QTest::newRow("classic T6, production, channel words")
            << cls << int(ModelT6) << 4 << "Dolen" << 4 << 10 << 48;
        QTest::newRow("classic T6 Max, Admin, zero table")
            << cls << int(ModelT6M) << 6 << "Admin" << 3 << 2 << 352;
    }
    void loadRefusedWhileUntold()
    {
        QFETCH(int, layout);
        QFETCH(int, model);
        QFETCH(int, channels);
        QFETCH(QString, user);
        QFETCH(int, function);
        QFETCH(int, page);
        QFETCH(int, reg);
        if (shard::rowInOtherShard())
            QSKIP("another shard runs this row");
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("told.txt");
        seed(detectorA, layout, model, channels);
        connectAs(quint16(model), SimDetector::Layout(layout), user);
        if (QTest::currentTestFailed())
            return;
        saveConfiguration(file);
        if (QTest::currentTestFailed())
            return;

        seed(detectorNow, layout, model, channels);
        sim.addFault(SimFault(SimFault::Exception, function, page, reg).code(4));
        {
            dialogs::Script script;
            click("pushButton_Read_Param");
        }
        QCOMPARE(status(), QString("Ошибка обмена данными"));
        QVERIFY(!command.wholeImageTold());
        sim.clearFaults();

        const QVector<quint16> before = holdingStore(channels);
        sim.clearLog();
        dialogs::Script script;
        script.accept(file);
        click("pushButtonLoadConfigDevice");
        for (const dialogs::Request& r : script.shown)
            QVERIFY2(r.kind != dialogs::Kind::OpenFile, "a file was asked for");
        QCOMPARE(status(), untold);
        QCOMPARE(sim.requests().size(), 0);
        checkRegisters(before, {}, channels);
    }

    // The production pages: the file chosen and read on "Общие параметры" (tab 5) or
    // "Общие параметры_1" (tab 6), then "Сохранение заводских настроек": the factory save
    // (commit 592, no 576) sends the device's state as the device told it and the file's
    // configuration, as the load does at the production level.
    void factorySaveKeepsDeviceState_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("ownFile");
        const int ext = int(SimDetector::Layout::Extended);
        const int cls = int(SimDetector::Layout::Classic);
        QTest::newRow("extended T6 Max, tab 5, own file") << ext << int(ModelT6M) << 6 << 5 << true;
        QTest::newRow("extended T2, tab 6, file of B") << ext << int(ModelT2) << 1 << 6 << false;
        QTest::newRow("classic T6, tab 5, own file") << cls << int(ModelT6) << 4 << 5 << true;
        QTest::newRow("classic T6 Max, tab 6, file of B")
            << cls << int(ModelT6M) << 6 << 6 << false;
    }
    void factorySaveKeepsDeviceState()
    {
        QFETCH(int, layout);
        QFETCH(int, model);
        QFETCH(int, channels);
        QFETCH(int, tab);
        QFETCH(bool, ownFile);
        if (shard::rowInOtherShard())
            QSKIP("another shard runs this row");
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("factory.txt");
        fileThenDeviceNow(ownFile ? detectorA : detectorB, layout, model, channels, "Dolen", file);
        if (QTest::currentTestFailed())
            return;
        window->tabWidget()->setCurrentIndex(tab);
        QCOMPARE(window->tabWidget()->currentIndex(), tab);
        QWidget* host = tab == 5 ? static_cast<QWidget*>(deviceSettingAllWindow)
                                 : static_cast<QWidget*>(deviceSettingAllWindow1);
        QVERIFY(host);

        sim.clearLog();
        {
            dialogs::Script script;
            script.accept(file);
            host->findChild<QPushButton*>("pushButton_FileConfig")->click();
            QCOMPARE(script.shown.size(), 1);
            QCOMPARE(status(), QString("Выбран файл конфигурации factory.txt"));
            host->findChild<QPushButton*>("pushButton_ReadConfig")->click();
            QCOMPARE(script.shown.size(), 1); // no box
            QCOMPARE(status(), QString("Конфигурация считана из файла factory.txt"));
        }
        QCOMPARE(sim.countFrames(16), 0); // the file only went into the pages

        const QVector<quint16> before = holdingStore(channels);
        const QVector<quint16> inputs = inputStore(channels);
        sim.clearLog();
        dialogs::Script script;
        script.button(QMessageBox::Yes);
        click("pushButtonSaveFactorySettings");
        QCOMPARE(script.shown.size(), 1); // the question
        const QString factory = "16/10/592/1";
        const QStringList seq = folded(frameSequence(sim));
        QCOMPARE(upTo(seq, factory), fullWrite(layout, model, "Dolen", factory));
        QCOMPARE(sim.countFrames(16, 10, RegSaveFactory), 1);
        QCOMPARE(sim.countFrames(16, 10, RegCommit), 0);
        QCOMPARE(writesAfter(seq, factory), QStringList());
        QCOMPARE(status(), success);
        const bool classic = isClassic(layout);
        const quint32 deviceFlags =
            classic ? (ownFile ? classicDeviceFlagsAfterA : classicDeviceFlagsAfterB)
                    : (ownFile ? extendedDeviceFlagsAfterA : extendedDeviceFlagsAfterB);
        checkRegisters(before,
                       expectedAfter(layout, channels, ownFile, true, deviceFlags,
                                     ownFile ? flagsAfterA : flagsAfterB),
                       channels);
        QVERIFY(inputStore(channels) == inputs);
    }

    // After a failed read the production pages still read a file into the pages, but the
    // factory save sends nothing: the device's state was not told.
    void factorySaveRefusedWhileUntold()
    {
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("factory.txt");
        const int ext = int(SimDetector::Layout::Extended);
        seed(detectorA, ext, ModelT2, 1);
        connectAs(ModelT2, SimDetector::Layout::Extended, "Dolen");
        if (QTest::currentTestFailed())
            return;
        saveConfiguration(file);
        if (QTest::currentTestFailed())
            return;
        window->tabWidget()->setCurrentIndex(5);
        QVERIFY(deviceSettingAllWindow);
        seed(detectorNow, ext, ModelT2, 1);
        sim.addFault(SimFault(SimFault::Exception, 3, 0, 548).code(4));
        {
            dialogs::Script script;
            click("pushButton_Read_Param");
        }
        QCOMPARE(status(), QString("Ошибка обмена данными"));
        QVERIFY(!command.wholeImageTold());
        sim.clearFaults();

        const QVector<quint16> before = holdingStore(1);
        sim.clearLog();
        dialogs::Script script;
        script.accept(file).button(QMessageBox::Yes);
        deviceSettingAllWindow->findChild<QPushButton*>("pushButton_FileConfig")->click();
        deviceSettingAllWindow->findChild<QPushButton*>("pushButton_ReadConfig")->click();
        click("pushButtonSaveFactorySettings");
        QCOMPARE(status(), untold);
        QCOMPARE(sim.requests().size(), 0);
        checkRegisters(before, {}, 1);
    }
};

QTEST_MAIN(Test_configstate)
#include "tst_configstate.moc"
