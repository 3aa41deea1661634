// Configuration files saved from a detector and loaded into one, on the simulated
// detector: firmware that lacks the optional blocks, a file of another detector loaded
// below the production level, and the one-channel file of the T2 models in the extended
// map. Every expected frame, register and file byte below is worked out from the register
// maps and the file layout (header 88 bytes classic, 112 extended; then the channel
// records, 232 bytes classic, 272 with the zero table on a T6 Max, 420 extended).

#include "appsettings.h"
#include "archivewindow.h"
#include "devicesetting_1_window.h"
#include "modeltraits.h"
#include "roadsfixture.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTemporaryDir>

namespace
{

const QString success = "Успешная передача данных";

// One register of the simulator as a test sets it: page, register, value.
struct Reg {
    int page;
    int reg;
    int value;
};

// The file's bytes from `offset` as upper-case hexadecimal digits.
QByteArray hexAt(const QByteArray& bytes, int offset, int count)
{
    return bytes.mid(offset, count).toHex().toUpper();
}

// A file byte range and the digits it must hold.
struct FileBytes {
    int offset;
    QByteArray hex;
};

} // namespace

Q_DECLARE_METATYPE(QVector<Reg>)
Q_DECLARE_METATYPE(QVector<FileBytes>)

class TestConfigLoad : public RoadsTest
{
    Q_OBJECT

    QTemporaryDir dir;

    // The holding registers of the channel pages and the device page that a load may
    // change, but for the clock (254-257 of every page), which every write and read
    // road sets to the PC's time.
    QVector<int> pagesOf(int channels) const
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
                if (!isClock(reg))
                    regs << sim.holding(page, reg);
        return regs;
    }
    // The registers that changed since `before`, as "page/register: 0xOLD -> 0xNEW".
    QStringList changes(const QVector<quint16>& before, int channels) const
    {
        const QVector<quint16> after = holdingStore(channels);
        QStringList changed;
        int i = 0;
        for (int page : pagesOf(channels))
            for (int reg = 0; reg < 2100; ++reg) {
                if (isClock(reg))
                    continue;
                if (before[i] != after[i])
                    changed << change(page, reg, before[i], after[i]);
                ++i;
            }
        return changed;
    }
    static QString change(int page, int reg, quint16 from, quint16 to)
    {
        return QString("%1/%2: 0x%3 -> 0x%4")
            .arg(page)
            .arg(reg)
            .arg(from, 4, 16, QChar('0'))
            .arg(to, 4, 16, QChar('0'))
            .toUpper()
            .replace("0X", "0x");
    }

    void setRegisters(const QVector<Reg>& regs)
    {
        for (const Reg& r : regs)
            sim.setHolding(r.page, r.reg, quint16(r.value));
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

    // Loads `file` through "Загрузить конфигурацию в прибор"; no box may come up.
    void loadConfiguration(const QString& file)
    {
        dialogs::Script script;
        script.accept(file);
        click("pushButtonLoadConfigDevice");
        QCOMPARE(script.shown.size(), 1); // the file dialog alone
    }

    // The device now on the line connected anew (the interface rebuilt, which reads it
    // whole), at the level logged in.
    void reconnect(quint16 model)
    {
        QVERIFY(connectToSimulator(sim));
        window->setDeviceModel(model);
        window->rebuildDeviceUi();
        sim.clearLog();
    }

    bool languageShown(const char* button) const { return find<QRadioButton>(button)->isChecked(); }

private slots:
    ROADS_TEST_FIXTURE_SLOTS

    // Firmware without the optional blocks (the sensor's serial number 400-406, the GNSS
    // and LoRa block 784-786, the display type 519 and the BLE and LoRa identification
    // in the extended map; the sensor-type word 514 of the classic T6 Max): every read and
    // write of them is answered with exception 2. The production level saves the
    // configuration and loads it back: the full write leaves those blocks out, commits
    // once and ends in success, and the device gets the file's values back.
    void firmwareWithoutOptionalBlocks_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("size"); // characters of the file
        QTest::addColumn<QStringList>("write");
        const int ext = int(SimDetector::Layout::Extended);
        const int cls = int(SimDetector::Layout::Classic);
        auto extended = [](int channels) {
            return QStringList{"3/0/299/2", "16/0/254/4"} +
                   perChannel(channels,
                              {"16/ch/258/55", "16/ch/336/60", "16/ch/548/5", "16/ch/768/2"}) +
                   QStringList{"16/10/512/7", "3/10/529/4", "16/10/528/6", "16/10/544/4", commit};
        };
        auto classic = [](int channels) {
            return QStringList{"3/0/285/2", "16/0/254/4"} +
                   perChannel(channels, {"16/ch/256/82", "16/ch/352/20", "16/ch/546/2"}) +
                   QStringList{"16/10/512/1", "16/10/544/2", "3/10/529/4", "16/10/528/6", commit};
        };
        // 112 + 4 x 420 = 1792 bytes: 89 lines of 40 digits and one of 24, each with
        // "\r\n": 3764; 112 + 6 x 420 = 2632 bytes: 5528; 88 + 6 x 272 = 1720: 3612;
        // 88 + 4 x 272 = 1176: 2470.
        QTest::newRow("extended T6") << ext << int(ModelT6) << 4 << 3764 << extended(4);
        QTest::newRow("extended T6 Max") << ext << int(ModelT6M) << 6 << 5528 << extended(6);
        QTest::newRow("extended T6 Max(4)") << ext << int(ModelT6M4) << 4 << 3764 << extended(4);
        QTest::newRow("classic T6 Max") << cls << int(ModelT6M) << 6 << 3612 << classic(6);
        QTest::newRow("classic T6 Max(4)") << cls << int(ModelT6M4) << 4 << 2470 << classic(4);
    }
    void firmwareWithoutOptionalBlocks()
    {
        QFETCH(int, layout);
        QFETCH(int, model);
        QFETCH(int, channels);
        QFETCH(int, size);
        QFETCH(QStringList, write);
        QVERIFY(dir.isValid());
        const bool classic = layout == int(SimDetector::Layout::Classic);
        // Limit 1 of every channel: classic 125 in 261, extended 12.5 (0x41480000) in
        // 264-265. The device flags (bits 2, 7 and 10, all kept by a file) on the device
        // page, and on the channel pages where the classic channel reads bring them.
        // What the missing blocks would hold, were they there.
        for (int ch = 0; ch < channels; ++ch) {
            if (classic) {
                sim.setHolding(ch, 261, 125);
                sim.setHolding(ch, 544, 0x0484);
                sim.setHolding(ch, 514, 0x0003);
            } else {
                sim.setHolding(ch, 265, 0x4148);
                sim.setHoldingText(ch, 400, "SENSOR-7", 7);
            }
        }
        sim.setHolding(10, 544, 0x0484);
        sim.setHolding(10, 519, 2);
        sim.setHolding(10, 784, 3);
        sim.setHolding(10, 786, 0x0A05);
        QList<SimFault> missing;
        if (classic) {
            missing << SimFault(SimFault::Exception, 3, -1, 514)
                    << SimFault(SimFault::Exception, 16, -1, 514);
        } else {
            for (int function : {3, 16})
                missing << SimFault(SimFault::Exception, function, -1, 400)
                        << SimFault(SimFault::Exception, function, 10, 784)
                        << SimFault(SimFault::Exception, function, 10, 519);
            missing << SimFault(SimFault::Exception, 4, 10, 96)
                    << SimFault(SimFault::Exception, 4, 10, 112);
        }
        for (SimFault& fault : missing)
            sim.addFault(fault.code(2));

        connectAs(quint16(model), SimDetector::Layout(layout), "Dolen");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(command.wholeImageTold());
        const QString file = dir.filePath("no-optional.txt");
        saveConfiguration(file);
        if (QTest::currentTestFailed())
            return;
        const QByteArray text = readAll(file);
        QCOMPARE(text.size(), size);
        // What the device did not tell goes into the file as zeros.
        const QByteArray bytes = QByteArray::fromHex(text);
        for (int ch = 0; ch < channels; ++ch) {
            if (classic)
                QCOMPARE(hexAt(bytes, 88 + 272 * ch + 222, 2), QByteArray("0000"));
            else
                QCOMPARE(hexAt(bytes, 112 + 420 * ch + 396, 14), QByteArray(28, '0'));
        }
        if (!classic) {
            QCOMPARE(hexAt(bytes, 16, 2), QByteArray("0000"));         // display type
            QCOMPARE(hexAt(bytes, 92, 6), QByteArray("000000000000")); // GNSS, LoRa
        }

        // Limit 1 changed on the device since: the load gives it the file's back.
        for (int ch = 0; ch < channels; ++ch)
            sim.setHolding(ch, classic ? 261 : 265, classic ? 999 : 0x42C8);
        const QVector<quint16> before = holdingStore(channels);
        sim.clearLog();
        loadConfiguration(file);
        if (QTest::currentTestFailed())
            return;
        const QStringList seq = folded(frameSequence(sim));
        QCOMPARE(upTo(seq, commit), write);
        QCOMPARE(sim.countFrames(16, 10, RegCommit), 1);
        QCOMPARE(sim.countFrames(16, -1, 400), 0);
        QCOMPARE(sim.countFrames(16, 10, 784), 0);
        QCOMPARE(sim.countFrames(16, 10, 519), 0);
        QCOMPARE(sim.countFrames(16, -1, 514), 0);
        QCOMPARE(status(), success);

        // Limit 1 back at the file's value; the device flags as the file has them, with
        // bit 5 (a configuration was loaded) set: 0x0484 | 0x0020.
        QStringList expected;
        for (int ch = 0; ch < channels; ++ch)
            expected << (classic ? change(ch, 261, 999, 125) : change(ch, 265, 0x42C8, 0x4148));
        expected << change(10, 544, 0x0484, 0x04A4);
        QCOMPARE(changes(before, channels), expected);

        // The device read back after the load is the one the file came from: a save now
        // gives the same file, but for the device clock (classic bytes 36-39, extended
        // 52-55), set to the PC's time by every write.
        const QString again = dir.filePath("again.txt");
        saveConfiguration(again);
        if (QTest::currentTestFailed())
            return;
        QByteArray first = bytes;
        QByteArray second = QByteArray::fromHex(readAll(again));
        const int clock = classic ? 36 : 52;
        first.replace(clock, 4, QByteArray(4, '\0'));
        second.replace(clock, 4, QByteArray(4, '\0'));
        QCOMPARE(second, first);
    }

    // A file of detector F loaded into detector D at the User and the Admin level: D gets
    // the blocks the level's full write sends, and nothing else of F's. The display
    // language and every register outside the level stay D's, in the device, on the pages
    // and in the configuration saved afterwards; where D never told a value (the classic
    // display language, which no classic read brings) the file holds zeros and the page
    // shows none. D's state stays D's where the write sends it too: the device and channel
    // status words, the device flags outside the file's bits and bit 7 (the last bump test),
    // and bits 0, 1 and 8 of each channel's flag word (calibration requests and mode);
    // bit 5 of the device flags says that a configuration was loaded.
    void loadBelowProductionKeepsTheRest_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QVector<Reg>>("deviceD");
        QTest::addColumn<QVector<Reg>>("deviceF");
        QTest::addColumn<QStringList>("write");   // frames of the load up to the commit
        QTest::addColumn<QStringList>("changed"); // D's registers after the load
        QTest::addColumn<QVector<FileBytes>>("file");
        QTest::addColumn<double>("limit1");      // channel 1's limit 1 on the limits page
        QTest::addColumn<int>("archiveMinutes"); // the archive page's two intervals
        QTest::addColumn<int>("archiveSeconds");
        const int ext = int(SimDetector::Layout::Extended);
        const int cls = int(SimDetector::Layout::Classic);

        // Classic: limits 1 and 2 (261, 262), STEL (265), hysteresis (278), the serial
        // number (285-286, on every channel page), the device flags and status (544-545),
        // the channel flag and status words (546-547, mirrored in the input registers);
        // on the T6 Max the zero table's first temperature (352) and the sensor type (514).
        // The device page: buzzer PWM (512), archive intervals (528: minutes low, seconds
        // high), pointers (529-532), recording (533), device flags and status (544-545).
        auto classicDevice = [](bool f, int channels, bool t6max) {
            QVector<Reg> regs;
            for (int ch = 0; ch < channels; ++ch) {
                regs << Reg{ch, 261, quint16((f ? 150 : 100) + ch)}
                     << Reg{ch, 262, quint16((f ? 300 : 200) + ch)} << Reg{ch, 265, f ? 40 : 25}
                     << Reg{ch, 278, f ? 7 : 3} << Reg{ch, 285, f ? 0x1111 : 0x2222}
                     << Reg{ch, 286, f ? 0x0001 : 0x0002} << Reg{ch, 544, f ? 0x0C84 : 0x8008}
                     << Reg{ch, 545, f ? 0x0003 : 0x0002} << Reg{ch, 546, f ? 0x000A : 0x0029}
                     << Reg{ch, 547, f ? 0x0080 : 0x0100};
                if (t6max)
                    regs << Reg{ch, 352, f ? 2000 : 1500} << Reg{ch, 514, f ? 2 : 1};
            }
            regs << Reg{10, 512, f ? 900 : 500} << Reg{10, 528, f ? 0x1E0A : 0x0F05}
                 << Reg{10, 529, f ? 3 : 16} << Reg{10, 530, 0} << Reg{10, 531, f ? 7 : 64}
                 << Reg{10, 532, 0} << Reg{10, 533, f ? 0 : 1} << Reg{10, 544, f ? 0x0C84 : 0x8008}
                 << Reg{10, 545, f ? 0x0003 : 0x0002};
            return regs;
        };
        // Extended: limit 1 (264-265: F 15.0 = 0x41700000, D 10.0 = 0x41200000), STEL
        // (272-273: F 40.0 = 0x42200000, D 25.0 = 0x41C80000), dead zone (306-307: F 2.5 =
        // 0x40200000, D 1.5 = 0x3FC00000), formula number (311), warm-up time (312), the
        // temperature table's first temperature (336), the sensor's serial (400-406), the
        // flag, status and sensor status words (548-552), the ADC zero point (768), the
        // serial number (299-300). The device page: PWM (512), battery maximum (515),
        // display type (519), archive (528-533), device flags and status (544-547), GNSS
        // and LoRa (784-786), display language (1792).
        auto extendedDevice = [](bool f, int channels) {
            QVector<Reg> regs;
            for (int ch = 0; ch < channels; ++ch) {
                regs << Reg{ch, 265, f ? 0x4170 : 0x4120} << Reg{ch, 273, f ? 0x4220 : 0x41C8}
                     << Reg{ch, 307, f ? 0x4020 : 0x3FC0} << Reg{ch, 311, f ? 12 : 7}
                     << Reg{ch, 312, f ? 90 : 60} << Reg{ch, 336, f ? 2000 : 1500}
                     << Reg{ch, 400, f ? 0x2D46 : 0x2D44} // "F-" / "D-"
                     << Reg{ch, 401, 0x4553}              // "SE"
                     << Reg{ch, 402, 0x534E}              // "NS"
                     << Reg{ch, 403, 0x524F}              // "OR"
                     << Reg{ch, 548, f ? 0x040A : 0x0029} << Reg{ch, 549, f ? 0x0000 : 0x0001}
                     << Reg{ch, 550, f ? 0x0080 : 0x0100} << Reg{ch, 552, f ? 5 : 9}
                     << Reg{ch, 768, f ? 1111 : 2222} << Reg{ch, 299, f ? 0x1111 : 0x2222}
                     << Reg{ch, 300, f ? 0x0001 : 0x0002};
            }
            regs << Reg{10, 512, f ? 900 : 500} << Reg{10, 515, f ? 4200 : 4100}
                 << Reg{10, 519, f ? 2 : 1} << Reg{10, 528, f ? 0x1E0A : 0x0F05}
                 << Reg{10, 529, f ? 3 : 16} << Reg{10, 531, f ? 7 : 64} << Reg{10, 533, f ? 0 : 1}
                 << Reg{10, 544, f ? 0x0E84 : 0x8008} << Reg{10, 546, f ? 0x0003 : 0x0002}
                 << Reg{10, 784, f ? 0x0003 : 0x0001} << Reg{10, 786, f ? 0x0A05 : 0x1E0F}
                 << Reg{10, 1792, f ? 0 : 1};
            return regs;
        };

        // --- classic T6, User: 256 x 12 (clock, page, format, gas, limits, STEL, TWA,
        // STEL interval) and the auto-zero bit 560 (bit 3 of F's flag word 0x000A: 1).
        {
            QStringList changed;
            QVector<FileBytes> file = {
                {0, "0880"},                        // D's device flags 0x8008 (all kept by a file)
                {2, "0200"},                        // D's status 2
                {10, "F401"},                       // D's PWM 500
                {24, "0100"},                       // D's recording on
                {26, "050F"},                       // D's 5 minutes, 15 seconds
                {28, "10000000"},                   // D's pointers 16 and 64
                {32, "40000000"}, {52, "22220200"}, // D's serial number 0x00022222
                {80, "00000000"},                   // the spare word: no register
                {84, "00000000"},                   // the language: no classic read tells it
            };
            for (int ch = 0; ch < 4; ++ch) {
                changed << change(ch, 261, quint16(100 + ch), quint16(150 + ch))
                        << change(ch, 262, quint16(200 + ch), quint16(300 + ch))
                        << change(ch, 265, 25, 40) << change(ch, 560, 0, 1);
                const int r = 88 + 232 * ch;
                const QByteArray limit1 = QByteArray::number(0x96 + ch, 16).toUpper() + "00";
                const QByteArray limit2 = QByteArray::number(0x2C + ch, 16).toUpper() + "01";
                file << FileBytes{r + 38, "2900"} // D's flag word
                     << FileBytes{r + 88, limit1} << FileBytes{r + 90, limit2}
                     << FileBytes{r + 96, "0300"}   // D's hysteresis
                     << FileBytes{r + 104, "2800"}; // F's STEL 40
            }
            QTest::newRow("classic T6, User")
                << cls << int(ModelT6) << 4 << "User" << classicDevice(false, 4, false)
                << classicDevice(true, 4, false)
                << (QStringList{"3/0/285/2", "16/0/254/4"} +
                    perChannel(4, {"16/ch/256/12", "16/ch/560/1"}) + QStringList{commit})
                << changed << file << 151.0 << 5 << 15;
        }
        // --- classic T6 Max, Admin: 256 x 29 and 287 x 51 (all but the serial number),
        // the zero table, the flag and status words, the sensor type; then PWM, device
        // flags and the archive block with D's own pointers.
        {
            QStringList changed;
            QVector<FileBytes> file = {
                {0, "040C"},                        // 0x0C24 of the device, bit 5 masked out again
                {2, "0200"},                        // D's status 2
                {10, "8403"},                       // F's PWM 900
                {24, "0000"},                       // F's recording off
                {26, "0A1E"},                       // F's 10 minutes, 30 seconds
                {28, "10000000"},                   // D's own pointers
                {32, "40000000"}, {52, "22220200"}, // D's serial number
                {84, "00000000"},                   // no classic read tells the language
            };
            for (int ch = 0; ch < 6; ++ch) {
                changed << change(ch, 261, quint16(100 + ch), quint16(150 + ch))
                        << change(ch, 262, quint16(200 + ch), quint16(300 + ch))
                        << change(ch, 265, 25, 40) << change(ch, 278, 3, 7)
                        << change(ch, 352, 1500, 2000)
                        << change(ch, 514, 1, 2)
                        // F's flag word 0x000A with D's bits 0, 1 and 8 (0x0029: bit 0); the
                        // status word 547 stays D's 0x0100.
                        << change(ch, 546, 0x0029, 0x0009);
                const int r = 88 + 272 * ch;
                const QByteArray limit1 = QByteArray::number(0x96 + ch, 16).toUpper() + "00";
                file << FileBytes{r + 88, limit1} << FileBytes{r + 96, "0700"}
                     << FileBytes{r + 104, "2800"} << FileBytes{r + 222, "0200"}
                     << FileBytes{r + 232, "D007"}; // the zero table's first temperature
            }
            changed << change(10, 512, 500, 900) << change(10, 528, 0x0F05, 0x1E0A)
                    << change(10, 533, 1, 0)
                    // F's bits of the file's mask 0xEC8C (0x0C04), D's bit 7 (0) and every
                    // bit outside the mask (none set), bit 5: 0x0C24. The status 545 stays
                    // D's 2.
                    << change(10, 544, 0x8008, 0x0C24);
            QTest::newRow("classic T6 Max, Admin")
                << cls << int(ModelT6M) << 6 << "Admin" << classicDevice(false, 6, true)
                << classicDevice(true, 6, true)
                << (QStringList{"3/0/285/2", "16/0/254/4"} +
                    perChannel(6, {"16/ch/256/29", "16/ch/287/51", "16/ch/352/20", "16/ch/546/2",
                                   "16/ch/514/1"}) +
                    QStringList{"16/10/512/1", "16/10/544/2", "3/10/529/4", "16/10/528/6", commit})
                << changed << file << 151.0 << 10 << 30;
        }
        // --- extended T6, Admin: 258 x 41 (to the gain resistor, 298), the formula number,
        // the sensor's serial, the tables, the flag words; the device flags and status.
        {
            QStringList changed;
            QVector<FileBytes> file = {
                {0, "040E0000"},                     // 0x0E24 of the device, bit 5 masked out
                {4, "02000000"},                     // D's status 2
                {8, "F401"},                         // D's PWM 500
                {16, "0100"},                        // D's display type
                {30, "0410"},                        // D's battery maximum 4100
                {38, "0100"},                        // D's recording on
                {40, "050F"},                        // D's 5 minutes, 15 seconds
                {44, "10000000"},                    // D's pointers
                {48, "40000000"},  {76, "22220200"}, // D's serial number
                {92, "01000000"},                    // D's GNSS
                {96, "0F1E"},                        // D's LoRa periods
                {108, "01000000"},                   // D's display language: English
            };
            for (int ch = 0; ch < 4; ++ch) {
                changed << change(ch, 265, 0x4120, 0x4170) << change(ch, 273, 0x41C8, 0x4220)
                        << change(ch, 311, 7, 12) << change(ch, 336, 1500, 2000)
                        << change(ch, 400, 0x2D44, 0x2D46)
                        // F's flag word 0x0000040A with D's bits 0, 1 and 8 (0x00010029:
                        // bit 0); the status word 550-551 stays D's 0x00000100, the sensor
                        // status 552 D's 9.
                        << change(ch, 548, 0x0029, 0x0409) << change(ch, 549, 0x0001, 0x0000);
                const int r = 112 + 420 * ch;
                file << FileBytes{r + 48, "09040000"}          // the flag word as written
                     << FileBytes{r + 56, "0900"}              // D's sensor status
                     << FileBytes{r + 58, "AE08"}              // D's ADC zero 2222
                     << FileBytes{r + 104, "0000C03F"}         // D's dead zone 1.5
                     << FileBytes{r + 112, "00007041"}         // F's limit 1 15.0
                     << FileBytes{r + 132, "00002042"}         // F's STEL 40.0
                     << FileBytes{r + 212, "D007"}             // F's first temperature
                     << FileBytes{r + 376, "0C00"}             // F's formula number
                     << FileBytes{r + 380, "3C00"}             // D's warm-up 60 s
                     << FileBytes{r + 396, "462D53454E534F52"} // "F-SENSOR"
                     << FileBytes{r + 404, "000000000000"};
            }
            // F's bits of the file's mask 0xEE8C (0x0E04), D's bit 7 (0) and every bit
            // outside the mask (none set), bit 5: 0x0E24. The status 546 stays D's 2.
            changed << change(10, 544, 0x8008, 0x0E24);
            QTest::newRow("extended T6, Admin")
                << ext << int(ModelT6) << 4 << "Admin" << extendedDevice(false, 4)
                << extendedDevice(true, 4)
                << (QStringList{"3/0/299/2", "16/0/254/4"} +
                    perChannel(4, {"16/ch/258/41", "16/ch/311/1", "16/ch/400/7", "16/ch/336/60",
                                   "16/ch/548/5"}) +
                    QStringList{"16/10/544/4", commit})
                << changed << file << 15.0 << 5 << 15;
        }
    }
    void loadBelowProductionKeepsTheRest()
    {
        QFETCH(int, layout);
        QFETCH(int, model);
        QFETCH(int, channels);
        QFETCH(QString, user);
        QFETCH(QVector<Reg>, deviceD);
        QFETCH(QVector<Reg>, deviceF);
        QFETCH(QStringList, write);
        QFETCH(QStringList, changed);
        QFETCH(QVector<FileBytes>, file);
        QFETCH(double, limit1);
        QFETCH(int, archiveMinutes);
        QFETCH(int, archiveSeconds);
        QVERIFY(dir.isValid());
        const bool classic = layout == int(SimDetector::Layout::Classic);
        // A classic device reports its channel flag and status words in its input
        // registers too (the device page's 48 + 2 k on a T6, the channel page's 34 on a
        // T6 Max), an extended one its ADC zero point (input 44).
        auto mirrorInputs = [&] {
            for (int ch = 0; ch < channels; ++ch) {
                const bool paged = model == ModelT6M;
                if (!classic) {
                    sim.setInput(ch, 44, sim.holding(ch, 768));
                    continue;
                }
                sim.setInput(paged ? ch : 10, paged ? 34 : 48 + 2 * ch, sim.holding(ch, 546));
                sim.setInput(paged ? ch : 10, paged ? 35 : 49 + 2 * ch, sim.holding(ch, 547));
            }
        };

        // Detector F, read whole; on a classic F the operator sets the display language
        // to English (no classic read tells it); its configuration is saved.
        setRegisters(deviceF);
        mirrorInputs();
        connectAs(quint16(model), SimDetector::Layout(layout), user);
        if (QTest::currentTestFailed())
            return;
        if (classic) {
            find<QRadioButton>("radioButtonLanguageEn_2")->click();
            QCOMPARE(status(), QString("Язык на приборе: английский"));
        }
        const QString fileF = dir.filePath("f.txt");
        saveConfiguration(fileF);
        if (QTest::currentTestFailed())
            return;
        const QByteArray savedF = QByteArray::fromHex(readAll(fileF));
        QCOMPARE(hexAt(savedF, classic ? 84 : 108, 4),
                 QByteArray(classic ? "01000000" : "00000000"));

        // Detector D put on the line in F's place (every register F was given, D has its
        // own value of), connected anew and read whole. Its log holds records 16 to 63,
        // which the archive page reads.
        sim.setLogRing(traitsOf(quint16(model)).logRecordSize, 16, 64);
        setRegisters(deviceD);
        mirrorInputs();
        reconnect(quint16(model));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(command.wholeImageTold());
        QVERIFY(classic ? !languageShown("radioButtonLanguageEn_2")
                        : languageShown("radioButtonLanguageEn_2"));
        const QVector<quint16> before = holdingStore(channels);

        loadConfiguration(fileF);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(upTo(folded(frameSequence(sim)), commit), write);
        QCOMPARE(status(),
                 QString("Из файла конфигурации в прибор записаны только параметры уровня "
                         "доступа %1")
                     .arg(user));
        QCOMPARE(changes(before, channels), changed);
        // The language shown is D's: none on a classic device, English on the extended D.
        QCOMPARE(languageShown("radioButtonLanguageEn_2"), !classic);
        QVERIFY(!languageShown("radioButtonLanguageRus_2"));

        // The configuration saved now: F's values where the level wrote them, D's (or
        // zeros, where D told nothing) everywhere else.
        const QString fileD = dir.filePath("d.txt");
        saveConfiguration(fileD);
        if (QTest::currentTestFailed())
            return;
        const QByteArray saved = QByteArray::fromHex(readAll(fileD));
        QCOMPARE(saved.size(), savedF.size());
        for (const FileBytes& b : file)
            QVERIFY2(hexAt(saved, b.offset, b.hex.size() / 2) == b.hex,
                     qPrintable(QString("offset %1: %2, expected %3")
                                    .arg(b.offset)
                                    .arg(QString(hexAt(saved, b.offset, b.hex.size() / 2)))
                                    .arg(QString(b.hex))));

        // The pages: the limits page shows channel 1's limit 1 as the load wrote it, the
        // archive page the intervals the device now holds.
        dialogs::Script script;
        window->tabWidget()->setCurrentIndex(1);
        QCOMPARE(window->tabWidget()->currentIndex(), 1);
        auto* limit = deviceSetting1Windows[1]->findChild<QDoubleSpinBox*>("doubleSpinBoxLim_1");
        QVERIFY(limit);
        QCOMPARE(limit->value(), limit1);
        window->tabWidget()->setCurrentIndex(4);
        QCOMPARE(window->tabWidget()->currentIndex(), 4);
        QVERIFY(archiveWindow);
        QCOMPARE(archiveWindow->findChild<QSpinBox*>("spinBoxIntervalArchiv")->value(),
                 archiveMinutes);
        QCOMPARE(archiveWindow->findChild<QSpinBox*>("spinBoxIntervalArchiv_2")->value(),
                 archiveSeconds);
        QVERIFY2(script.texts().isEmpty(),
                 qPrintable(script.texts().join(" / "))); // no box on the way
        QCOMPARE(languageShown("radioButtonLanguageEn_2"), !classic);
    }

    // The T2 models in the extended map keep one channel: a configuration of 112 + 420 =
    // 532 bytes, 26 lines of 40 digits and one of 24, 1118 characters with the line ends.
    // It loads back: the production level's full write goes out and is committed.
    void extendedT2Configuration_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("T2") << int(ModelT2);
        QTest::newRow("T2 Classic") << int(ModelT2Classic);
    }
    void extendedT2Configuration()
    {
        QFETCH(int, model);
        QVERIFY(dir.isValid());
        sim.setHolding(0, 265, 0x4148); // limit 1 12.5
        sim.setHoldingText(0, 400, "T2-SENSOR", 7);
        sim.setHolding(10, 544, 0x0484);
        connectAs(quint16(model), SimDetector::Layout::Extended, "Dolen");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(command.channelCount, quint16(1));
        const QString file = dir.filePath("t2.txt");
        saveConfiguration(file);
        if (QTest::currentTestFailed())
            return;
        const QByteArray text = readAll(file);
        QCOMPARE(text.size(), 1118);
        const QList<QByteArray> lines = text.split('\n');
        QCOMPARE(lines.size(), 28); // 27 lines, each ended by "\r\n"
        QCOMPARE(lines.last(), QByteArray());
        for (int i = 0; i < 26; ++i)
            QCOMPARE(lines[i].size(), 41);
        QCOMPARE(lines[26].size(), 25);
        // The sensor's serial at 112 + 396 = 508: line 25 (bytes 500-519), from its
        // ninth byte on.
        QCOMPARE(lines[25].mid(16, 18), QByteArray("54322D53454E534F52"));

        sim.setHolding(0, 265, 0x42C8); // 100.0 on the device since
        const QVector<quint16> before = holdingStore(1);
        sim.clearLog();
        loadConfiguration(file);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(upTo(folded(frameSequence(sim)), commit),
                 (QStringList{"3/0/299/2", "16/0/254/4", "16/0/258/55", "16/0/400/7", "16/0/336/60",
                              "16/0/548/5", "16/0/768/2", "16/10/512/7", "3/10/529/4",
                              "16/10/528/6", "16/10/544/4", "16/10/784/3", "16/10/519/1", commit}));
        QCOMPARE(sim.countFrames(16, 10, RegCommit), 1);
        QCOMPARE(status(), success);
        QCOMPARE(changes(before, 1),
                 (QStringList{change(0, 265, 0x42C8, 0x4148), change(10, 544, 0x0484, 0x04A4)}));
    }
};

QTEST_MAIN(TestConfigLoad)
#include "tst_configload.moc"
