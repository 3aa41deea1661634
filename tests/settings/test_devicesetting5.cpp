// The device options page: what the boxes show, what edits store, and the two
// registers it writes at once, against the simulated detector.

#include "command.h"
#include "commandstate.h"
#include "devicesetting_5_window.h"
#include "dialogs.h"
#include "fieldguards.h"
#include "simdetector.h"
#include "simsequence.h"
#include "widgetlookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace
{

// Returns the check box in column 0 of the GNSS table at the given row. qobject_cast yields null
// if that cell holds some other widget, so callers rely on the page placing one box in each of the
// 19 rows.
QCheckBox* gnssBox(QWidget& page, int row)
{
    return qobject_cast<QCheckBox*>(child<QTableWidget>(page, "myTableGPS")->cellWidget(row, 0));
}

// Puts the image into a known layout before a page is built. The map and model are set first,
// layoutTold() is called with them, and channelCount is set last. The defaults give an extended T8
// Max with four channels.
void prepare(quint16 map, quint16 model = ModelT8M, quint16 channels = 4)
{
    clearImage();
    command.registerMap = map;
    command.modelCode = model;
    layoutTold();
    command.channelCount = channels;
}

quint32 deviceFlags()
{
    // Reads the flag word from the block that matches the current register map, so flagBoxes can
    // check one expected value on both layouts. For example, ClassicMap reads
    // classicDevice.deviceFlags even though extendedDevice also holds a flag word.
    return command.registerMap == ClassicMap ? command.classicDevice.deviceFlags
                                             : command.extendedDevice.deviceFlags;
}

// The fields the page fills from the image, by layout (the GNSS rows apart).
QStringList imageFields(bool classic)
{
    // The seven fields listed first exist on both layouts. The extended layout adds the LoRa, GPS,
    // display, receipt, LED timing, battery and restart-mode fields. Loops over this list
    // therefore reach every image-backed field of the layout except the 19 GNSS rows, which the
    // tests walk on their own.
    QStringList fields{"checkBoxBlockSound", "checkBoxTurnStateLed", "checkBoxBlockCalib",
                       "checkBoxBleTurnOn",  "checkBoxBlockTurn",    "checkBoxTestSoundTurnOn",
                       "spinBoxPwmSound"};
    if (!classic)
        fields << "checkBoxLoraTurnOn"
               << "checkBoxGpsTurnOn"
               << "checkBoxLcdUnitTurn"
               << "checkBoxReceiptLimit"
               << "spinBoxTimeLedStatePulse"
               << "spinBoxTimeLedStatePeriod"
               << "spinBoxBattery_max"
               << "spinBoxBattery_min"
               << "spinBoxBattery_lim_1"
               << "spinBoxBattery_lim_2"
               << "spinBoxPeriodTimeLora"
               << "spinBoxPeriodTimeLora_Alarm"
               << "spinBoxTypeLcd"
               << "comboBoxTypeStartGPS";
    return fields;
}

// A device of two channels with the sound and menu-calibration locks, the green LED,
// GPS and the unit on the display on (and the classic T6 Max with the locks and the
// LED), the buzzer at 400, the LED on 2 s of every 30 s, battery levels 4150, 3300,
// 3500 and 3400 mV, LoRa messages every 60 s (alarms every 10 s), display type 2,
// GNSS rows 0 and 3 with a warm restart, and receipt on both channels.
void setUpToldDevice(bool classic)
{
    // Two channels means the receipt box depends only on channels 0 and 1, whose flags are both
    // set below. The classic case uses model T6 Max and the extended case T8 Max.
    prepare(classic ? ClassicMap : ExtendedMap, classic ? ModelT6M : ModelT8M, 2);
    // Classic flags, using the bit meanings from flagBoxes_data: bit 1 is the sound lock, bit 3
    // the menu-calibration lock, and bit 11 the green LED.
    command.classicDevice.deviceFlags = (1u << 1) | (1u << 3) | (1u << 11);
    command.classicDevice.pwmSound = 400;
    ExtendedDeviceBlock& d = command.extendedDevice;
    // The extended flags add bit 9 (display unit) and bit 13 (GPS). Bit 15 (LoRa) stays clear, so
    // once the device is told the LoRa box must show unchecked.
    d.deviceFlags = (1u << 1) | (1u << 3) | (1u << 9) | (1u << 11) | (1u << 13);
    d.pwmSound = 400;
    d.ledPulseTime = 2;
    d.ledPeriod = 30;
    d.batteryLevels[0] = 4150;
    d.batteryLevels[1] = 3300;
    d.batteryLevels[2] = 3500;
    d.batteryLevels[3] = 3400;
    d.loraPeriod = 60;
    d.loraAlarmPeriod = 10;
    d.lcdType = 2;
    // The low bits 0x9 tick GNSS rows 0 and 3. Bits 24-25 hold the restart mode, here 2, which is
    // Warm: in restartMode, choosing Warm turns 0xFD00ABCD into 0xFE00ABCD.
    d.gnssConfig = 0x02000009u;
    // Bit 13 of a channel's flags is its receipt bit. Setting it on both counted channels makes
    // the receipt box show checked once the device is told.
    command.extendedChannels[0].channelFlags = 1u << 13;
    command.extendedChannels[1].channelFlags = 1u << 13;
}

void fillRandom(void* p, size_t n, QRandomGenerator& random)
{
    // Overwrites every byte of the block with the low byte of each 32-bit draw. A fixed seed makes
    // each data row rebuild exactly the same image.
    auto* bytes = static_cast<quint8*>(p);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = quint8(random.generate());
}

} // namespace

class TestDeviceSetting5 : public QObject
{
    Q_OBJECT

    SimDetector sim;

    // The page talks to the simulator as `layout`; the device page's PWM register holds `pwm`.
    void online(SimDetector::Layout layout, quint16 pwm)
    {
        // Drops any injected fault first, so the connect below sees none.
        sim.clearFaults();
        sim.setProfile(layout, command.modelCode);
        // Register 512 of the device page holds the buzzer PWM value and 598 the temperature
        // calibration word, as the tests read them back. Both start at known values so later reads
        // of the simulator compare against fixed numbers.
        sim.setHolding(SimDetector::DevicePage, 512, pwm);
        sim.setHolding(SimDetector::DevicePage, 598, 0);
        QVERIFY(connectToSimulator(sim));
        // layoutTold runs again after connecting, and the log is cleared last, so frames from the
        // connect itself never show up in a test's frameSequence.
        layoutTold();
        sim.clearLog();
    }

private slots:
    // Starts the simulator once for every test. If it fails, the run stops and reports the
    // simulator's error text.
    void initTestCase() { QVERIFY2(sim.start(), qPrintable(sim.errorString())); }
    // Runs after every test row. It closes the port and resets connected, so the next row starts
    // offline unless it calls online(), and it drops injected faults.
    void cleanup()
    {
        if (command.serialPort.isOpen())
            command.serialPort.close();
        command.connected = 0;
        sim.clearFaults();
    }

    void flagBoxes_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<QString>("box");
        QTest::addColumn<quint32>("stored");
        // Each row gives the flag bit a box stores when checked. Zero means the box stores nothing
        // on that layout, as with GPS, LoRa and the display unit on classic. Only rows with a
        // nonzero bit go on to test unchecking.
        QTest::newRow("extended GPS") << int(ExtendedMap) << "checkBoxGpsTurnOn" << (1u << 13);
        QTest::newRow("classic GPS") << int(ClassicMap) << "checkBoxGpsTurnOn" << 0u;
        QTest::newRow("extended LoRa") << int(ExtendedMap) << "checkBoxLoraTurnOn" << (1u << 15);
        QTest::newRow("classic LoRa") << int(ClassicMap) << "checkBoxLoraTurnOn" << 0u;
        QTest::newRow("extended display unit")
            << int(ExtendedMap) << "checkBoxLcdUnitTurn" << (1u << 9);
        QTest::newRow("classic display unit") << int(ClassicMap) << "checkBoxLcdUnitTurn" << 0u;
        // The six boxes shared by both layouts store the same bit on each: sound lock 1, power-off
        // lock 2, menu calibration 3, BLE 10, green LED 11, sound test 12.
        for (int map : {int(ClassicMap), int(ExtendedMap)}) {
            const char* name = map == ClassicMap ? "classic" : "extended";
            QTest::addRow("%s sound lock", name) << map << "checkBoxBlockSound" << (1u << 1);
            QTest::addRow("%s power-off lock", name) << map << "checkBoxBlockTurn" << (1u << 2);
            QTest::addRow("%s menu calibration lock", name)
                << map << "checkBoxBlockCalib" << (1u << 3);
            QTest::addRow("%s BLE", name) << map << "checkBoxBleTurnOn" << (1u << 10);
            QTest::addRow("%s green LED", name) << map << "checkBoxTurnStateLed" << (1u << 11);
            QTest::addRow("%s sound test", name) << map << "checkBoxTestSoundTurnOn" << (1u << 12);
        }
    }
    void flagBoxes()
    {
        QFETCH(int, map);
        QFETCH(QString, box);
        QFETCH(quint32, stored);
        // prepare clears the image, so the flags start at zero and the expected word after
        // checking is exactly one bit. For example, extended LoRa gives 1 << 15 = 0x8000.
        prepare(quint16(map));
        DeviceSetting_5_Window page(nullptr);
        page.showParameters();
        auto* check = child<QCheckBox>(page, box.toLatin1().constData());
        // setChecked emits the change signal, so the page stores the bit at once, with no collect
        // step in between.
        check->setChecked(true);
        QCOMPARE(deviceFlags(), stored);
        // The box stays checked even on a layout where it stores nothing.
        QVERIFY(check->isChecked());
        if (stored) {
            check->setChecked(false);
            QCOMPARE(deviceFlags(), 0u);
        }
    }

    // The LED box shows its state in its own text: "вкл." while on and "выкл." after it is
    // unchecked.
    void greenLedText()
    {
        prepare(ExtendedMap);
        command.extendedDevice.deviceFlags = 1u << 11;
        DeviceSetting_5_Window page(nullptr);
        page.showParameters();
        auto* led = child<QCheckBox>(page, "checkBoxTurnStateLed");
        QCOMPARE(led->text(), QString("вкл."));
        led->setChecked(false);
        QCOMPARE(led->text(), QString("выкл."));
    }

    void receiptOnEveryChannel_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<quint32>("mixed"); // channels with bit 13 before, bit i = channel i
        QTest::newRow("4 channels, none") << 4 << 0u;
        // 0x5 gives bit 13 to channels 0 and 2 only, so the counted channels disagree.
        QTest::newRow("4 channels, some") << 4 << 0x5u;
        QTest::newRow("1 channel") << 1 << 0u;
    }
    void receiptOnEveryChannel()
    {
        QFETCH(int, channels);
        QFETCH(quint32, mixed);
        prepare(ExtendedMap, ModelT8M, quint16(channels));
        // Rewrites every one of the ChannelSlots channels, including those past the channel count.
        // Bit 0 is always set and bit 13 follows the mixed mask, so the checks can see bit 0
        // survive and uncounted channels stay as seeded.
        auto seedFlags = [mixed] {
            for (int ch = 0; ch < ChannelSlots; ++ch)
                command.extendedChannels[ch].channelFlags = (mixed >> ch & 1u) ? 0x2001u : 0x1u;
        };
        DeviceSetting_5_Window page(nullptr);
        auto* receipt = child<QCheckBox>(page, "checkBoxReceiptLimit");
        receipt->setChecked(true); // shown checked before: the refresh unchecks it
        // The flags are seeded after the page is built but before the refresh. The snapshot is
        // taken after seeding, so it matches what the refresh reads.
        seedFlags();
        const QByteArray before = imageSnapshot();
        page.showParameters();
        // In every row the refresh leaves the box unchecked, whether some counted channels have
        // bit 13 or none do, and the image stays byte for byte the same.
        QVERIFY(!receipt->isChecked());
        QCOMPARE(imageSnapshot(), before);
        // click() toggles the box and emits, so the store happens at once: every counted channel
        // goes from 0x1 to 0x2001. Channels at or past the count keep their seeded value; with one
        // channel, only channel 0 changes.
        receipt->click();
        for (int ch = 0; ch < ChannelSlots; ++ch)
            QCOMPARE(command.extendedChannels[ch].channelFlags,
                     ch < channels ? 0x2001u : ((mixed >> ch & 1u) ? 0x2001u : 0x1u));
        // The second click clears bit 13 on the counted channels only. Bit 0 stays set, so the
        // store touches just the one bit.
        receipt->click();
        for (int ch = 0; ch < channels; ++ch)
            QCOMPARE(command.extendedChannels[ch].channelFlags, 0x1u);
    }

    void gnssRowsCollected_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<bool>("refreshed");
        QTest::addColumn<quint32>("before");
        QTest::addColumn<quint32>("after");
        // Bits 0-18 of gnssConfig are the 19 table rows. Ticking rows 0 and 3 adds 0x9 to the
        // word: 0x03000000 becomes 0x03000009, and the restart bits are kept.
        QTest::newRow("extended, rows 0 and 3")
            << int(ExtendedMap) << true << 0x03000000u << 0x03000009u;
        // 0x02400020 has row 5 (bit 5) and bit 22, which lies beyond the rows. After the refresh,
        // row 5 shows ticked, so the collect gives 0x20 | 0x9 with bit 22 and the restart bits
        // kept, which is 0x02400029.
        QTest::newRow("extended, rows 0 and 3, others kept")
            << int(ExtendedMap) << true << 0x02400020u << 0x02400029u;
        // Without a refresh the rows start unticked, and the collect still keeps the upper bits:
        // 0x01000000 becomes 0x01000009.
        QTest::newRow("extended, never shown")
            << int(ExtendedMap) << false << 0x01000000u << 0x01000009u;
        // On the classic map the collect leaves gnssConfig exactly as it was.
        QTest::newRow("classic stores nothing")
            << int(ClassicMap) << true << 0x03000000u << 0x03000000u;
    }
    void gnssRowsCollected()
    {
        QFETCH(int, map);
        QFETCH(bool, refreshed);
        QFETCH(quint32, before);
        QFETCH(quint32, after);
        prepare(quint16(map));
        command.extendedDevice.gnssConfig = before;
        DeviceSetting_5_Window page(nullptr);
        if (refreshed)
            page.showParameters();
        // Ticking a box by itself stores nothing; the collect does.
        gnssBox(page, 0)->setChecked(true);
        gnssBox(page, 3)->setChecked(true);
        // This check after ticking proves the boxes stored nothing by themselves.
        QCOMPARE(command.extendedDevice.gnssConfig, before);
        page.collectTables();
        QCOMPARE(command.extendedDevice.gnssConfig, after);
        // A second collect with no further change yields the same word.
        page.collectTables();
        QCOMPARE(command.extendedDevice.gnssConfig, after);
    }

    // A refresh shows the bits; a collect with no row changed leaves bits it could not show.
    void gnssCollectWithoutEdits()
    {
        prepare(ExtendedMap);
        // With all 32 bits set, the refresh ticks all 19 rows, and the restart bits 24-25 read 3,
        // the last of the four combo entries.
        command.extendedDevice.gnssConfig = 0xFFFFFFFFu;
        DeviceSetting_5_Window page(nullptr);
        page.showParameters();
        for (int row = 0; row < 19; ++row)
            QVERIFY(gnssBox(page, row)->isChecked());
        QCOMPARE(child<QComboBox>(page, "comboBoxTypeStartGPS")->currentIndex(), 3);
        command.extendedDevice.gnssConfig = 0x12345678u; // read since, page not refreshed
        // No row changed since the refresh, so the collect does not rewrite the word from the rows
        // it shows. The value read since then, 0x12345678, stays whole, including the bits no row
        // covers.
        page.collectTables();
        QCOMPARE(command.extendedDevice.gnssConfig, 0x12345678u);
    }

    void restartMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<quint32>("after");
        // Only bits 24-25 follow the mode (Reset 0, Cold 1, Warm 2, Hot 3). The upper six bits,
        // all ones here, and the low half 0xABCD stay, so Hot gives 0xFF00ABCD.
        QTest::newRow("Reset") << "Reset" << 0xFC00ABCDu;
        QTest::newRow("Cold") << "Cold" << 0xFD00ABCDu;
        QTest::newRow("Warm") << "Warm" << 0xFE00ABCDu;
        QTest::newRow("Hot") << "Hot" << 0xFF00ABCDu;
    }
    void restartMode()
    {
        QFETCH(QString, mode);
        QFETCH(quint32, after);
        prepare(ExtendedMap);
        command.extendedDevice.gnssConfig = 0xFD00ABCDu;
        DeviceSetting_5_Window page(nullptr);
        page.showParameters();
        auto* combo = child<QComboBox>(page, "comboBoxTypeStartGPS");
        QCOMPARE(combo->count(), 4);
        const int index = combo->findText(mode);
        QVERIFY(index >= 0);
        // setCurrentIndex changes the selection without emitting activated, and the check after it
        // shows that a change made by the program stores nothing. Emitting activated directly
        // plays the part of a user's choice, which does store.
        combo->setCurrentIndex(index);
        QCOMPARE(command.extendedDevice.gnssConfig, 0xFD00ABCDu); // not by the program
        emit combo->activated(index);
        QCOMPARE(command.extendedDevice.gnssConfig, after);
    }

    void pwmWritesAtOnce_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("extended") << int(SimDetector::Layout::Extended);
        QTest::newRow("classic") << int(SimDetector::Layout::Classic);
    }
    void pwmWritesAtOnce()
    {
        QFETCH(int, layout);
        const bool classic = layout == int(SimDetector::Layout::Classic);
        // The classic case here uses model T6, which has its serial number at register 285, while
        // the extended case reads it at 299.
        prepare(classic ? ClassicMap : ExtendedMap, classic ? ModelT6 : ModelT8M);
        command.classicDevice.pwmSound = 400;
        command.extendedDevice.pwmSound = 400;
        // The PWM value is 400 in both the image and the simulator, so the refresh shows 400 and
        // later writes start from a known base.
        online(SimDetector::Layout(layout), 400);
        DeviceSetting_5_Window page(nullptr);
        page.showParameters();
        auto* pwm = child<QSpinBox>(page, "spinBoxPwmSound");
        QCOMPARE(pwm->value(), 400);
        // Every step is a command of its own: the detector on the line is checked by its
        // serial number in front of each write.
        const QString serial = classic ? "3/0/285/2" : "3/0/299/2";
        sim.clearLog();
        pwm->stepUp();
        QCOMPARE(frameSequence(sim), (QStringList{serial, "16/10/512/1"}));
        QCOMPARE(sim.holding(SimDetector::DevicePage, 512), quint16(401));
        QCOMPARE(classic ? command.classicDevice.pwmSound : command.extendedDevice.pwmSound,
                 quint16(401));
        sim.clearLog();
        pwm->stepUp();
        // Two steps give two full check-and-write pairs, none merged, so the register ends at 403.
        pwm->stepUp();
        QCOMPARE(frameSequence(sim), (QStringList{serial, "16/10/512/1", serial, "16/10/512/1"}));
        QCOMPARE(sim.holding(SimDetector::DevicePage, 512), quint16(403));
    }

    void temperatureCalibration_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<quint16>("sent");
        // The value sent is the typed degrees times 100: 23.5 gives 2350, 0.01 gives 1, and 327.67
        // gives 32767, the largest positive signed word.
        QTest::newRow("23.5") << 23.5 << quint16(2350);
        QTest::newRow("0.01") << 0.01 << quint16(1);
        QTest::newRow("327.67") << 327.67 << quint16(32767);
        QTest::newRow("0") << 0.0 << quint16(0);
        // Below zero the device gets the hundredths as a signed word, like its other
        // temperatures.
        QTest::newRow("-23.5") << -23.5 << quint16(65536 - 2350);
        QTest::newRow("-80") << -80.0 << quint16(65536 - 8000);
    }
    void temperatureCalibration()
    {
        QFETCH(double, typed);
        QFETCH(quint16, sent);
        prepare(ExtendedMap);
        // Channel 0 as any read of its page leaves it (format 0 shows whole units): the
        // serial-number check in front of the write reads that page.
        command.extendedChannels[0].displayDivisor[0] = 1;
        command.extendedChannels[0].displayDivisor[1] = 1;
        online(SimDetector::Layout::Extended, 0);
        DeviceSetting_5_Window page(nullptr);
        page.showParameters();
        const QByteArray before = imageSnapshot();
        // setValue only edits the box; the write to the device starts at the button press.
        child<QDoubleSpinBox>(page, "doubleSpinBoxTemp")->setValue(typed);
        sim.clearLog();
        child<QPushButton>(page, "pushButton_TempsensorCalib")->click();
        // The press stores the typed value in command as a float and writes register 598 after the
        // serial check. The image snapshot must stay equal, which depends on the divisors preset
        // above.
        QCOMPARE(command.tempSensorCalibration, float(typed));
        QCOMPARE(frameSequence(sim), (QStringList{"3/0/299/2", "16/10/598/1"}));
        QCOMPARE(sim.holding(SimDetector::DevicePage, 598), sent);
        QCOMPARE(imageSnapshot(), before);
    }

    // The box holds only what the register carries: hundredths in a signed 16-bit word
    // (from the lowest ambient temperature the page offers).
    void temperatureBoxBounds_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("held");
        // The box clamps what is typed: 1000 becomes 327.67 and -100 becomes -80. -80 itself is
        // the minimum, and 21.25 fits as typed.
        QTest::newRow("above") << 1000.0 << 327.67;
        QTest::newRow("below") << -100.0 << -80.0;
        QTest::newRow("lowest") << -80.0 << -80.0;
        QTest::newRow("inside") << 21.25 << 21.25;
    }
    void temperatureBoxBounds()
    {
        QFETCH(double, typed);
        QFETCH(double, held);
        prepare(ExtendedMap);
        DeviceSetting_5_Window page(nullptr);
        auto* box = child<QDoubleSpinBox>(page, "doubleSpinBoxTemp");
        // Two decimals, and both bounds times 100 within -32768..32767, mean every value the box
        // can hold turns into one signed word without overflow.
        QCOMPARE(box->decimals(), 2);
        QVERIFY(box->minimum() * 100 >= -32768.0);
        QVERIFY(box->maximum() * 100 <= 32767.0);
        box->setValue(typed);
        QCOMPARE(box->value(), held);
    }

    void failedWriteIsShown_data()
    {
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("shown");
        // Each register gets exception codes 1 to 4, and only codes 2 and 3 expect the error
        // dialog.
        for (int reg : {512, 598})
            for (int code : {1, 2, 3, 4})
                QTest::addRow("%d, exception %d", reg, code)
                    << reg << code << (code == 2 || code == 3);
    }
    void failedWriteIsShown()
    {
        QFETCH(int, reg);
        QFETCH(int, code);
        QFETCH(bool, shown);
        prepare(ExtendedMap);
        online(SimDetector::Layout::Extended, 400);
        DeviceSetting_5_Window page(nullptr);
        page.showParameters();
        sim.clearLog();
        // Makes the simulator answer function 16 writes to this register on the device page with a
        // Modbus exception of the given code.
        sim.addFault(SimFault(SimFault::Exception, 16, SimDetector::DevicePage, reg).code(code));
        // script.texts() later gives the texts of the dialogs raised during the write.
        dialogs::Script script;
        if (reg == 512)
            child<QSpinBox>(page, "spinBoxPwmSound")->setValue(401);
        else
            child<QPushButton>(page, "pushButton_TempsensorCalib")->click();
        // A refused write is tried again: one request, whatever its retries, behind the
        // check of the detector on the line.
        QCOMPARE(folded(frameSequence(sim)),
                 (QStringList{"3/0/299/2", QString("16/10/%1/1").arg(reg)}));
        // Codes 2 and 3 show the data-exchange error text; codes 1 and 4 show no dialog at all.
        QCOMPARE(script.texts(), shown ? QStringList{"Ошибка обмена данными"} : QStringList());
    }

    void modelVisibility_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("powerOffLock");
        QTest::addColumn<bool>("ble");
        QTest::addColumn<bool>("displayType");
        QTest::addColumn<bool>("navigation");
        // The columns say whether the power-off lock box, the BLE box, the display-type spin box
        // with its label, and navigation tab 2 show. Only the plain T2 shows the display type,
        // both T2 models hide the lock and BLE, and navigation is on for T6B, T6 Max, T6 Max 4 and
        // T8 Max.
        QTest::newRow("T2") << int(ModelT2) << false << false << true << false;
        QTest::newRow("T2 classic") << int(ModelT2Classic) << false << false << false << false;
        QTest::newRow("T6") << int(ModelT6) << true << true << false << false;
        QTest::newRow("T6 Mini") << int(ModelT6Mini) << true << true << false << false;
        QTest::newRow("T6B") << int(ModelT6B) << true << true << false << true;
        QTest::newRow("T6 Max") << int(ModelT6M) << true << true << false << true;
        QTest::newRow("T6 Max 4") << int(ModelT6M4) << true << true << false << true;
        QTest::newRow("T8 Max") << int(ModelT8M) << true << true << false << true;
    }
    void modelVisibility()
    {
        QFETCH(int, model);
        QFETCH(bool, powerOffLock);
        QFETCH(bool, ble);
        QFETCH(bool, displayType);
        QFETCH(bool, navigation);
        prepare(ExtendedMap, quint16(model));
        DeviceSetting_5_Window page(nullptr);
        page.showParameters();
        QCOMPARE(!child<QCheckBox>(page, "checkBoxBlockTurn")->isHidden(), powerOffLock);
        QCOMPARE(!child<QCheckBox>(page, "checkBoxBleTurnOn")->isHidden(), ble);
        QCOMPARE(!child<QSpinBox>(page, "spinBoxTypeLcd")->isHidden(), displayType);
        QCOMPARE(!child<QLabel>(page, "label_20")->isHidden(), displayType);
        auto* tabs = child<QTabWidget>(page, "tabWidget");
        QCOMPARE(tabs->isTabEnabled(2), navigation);
        // Whichever tabs are enabled, the page opens on tab 0.
        QCOMPARE(tabs->currentIndex(), 0);
        auto* table = child<QTableWidget>(page, "myTableGPS");
        // The GNSS table has 19 rows on every model, with row 0 labelled GPS_L1 and row 18
        // QZSS_L5.
        QCOMPARE(table->rowCount(), 19);
        QCOMPARE(gnssBox(page, 0)->text(), QString("GPS_L1"));
        QCOMPARE(gnssBox(page, 18)->text(), QString("QZSS_L5"));
    }

    void layoutRows_data()
    {
        QTest::addColumn<int>("map");
        QTest::newRow("classic") << int(ClassicMap);
        QTest::newRow("extended") << int(ExtendedMap);
    }
    void layoutRows()
    {
        QFETCH(int, map);
        prepare(quint16(map));
        DeviceSetting_5_Window page(nullptr);
        page.showParameters();
        const bool extended = map == ExtendedMap;
        // The SettingDev widget, the receipt box and the display-unit box show only on the
        // extended map.
        QCOMPARE(!child<QWidget>(page, "SettingDev")->isHidden(), extended);
        QCOMPARE(!child<QCheckBox>(page, "checkBoxReceiptLimit")->isHidden(), extended);
        QCOMPARE(!child<QCheckBox>(page, "checkBoxLcdUnitTurn")->isHidden(), extended);
    }

    // A refresh over boxes that show another image: every box changes, and
    // still nothing is stored and nothing is sent (the classic PWM value too comes
    // from the tab's read road, not from the refresh).
    void refreshLeavesTheImage_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("seed");
        // Three seeds for each layout give six rows, each with a different random image.
        for (int seed = 1; seed <= 3; ++seed) {
            QTest::addRow("extended %d", seed) << int(SimDetector::Layout::Extended) << seed;
            QTest::addRow("classic %d", seed) << int(SimDetector::Layout::Classic) << seed;
        }
    }
    void refreshLeavesTheImage()
    {
        QFETCH(int, layout);
        QFETCH(int, seed);
        const bool classic = layout == int(SimDetector::Layout::Classic);
        prepare(classic ? ClassicMap : ExtendedMap, classic ? ModelT6M : ModelT8M);
        online(SimDetector::Layout(layout), 0);
        DeviceSetting_5_Window page(nullptr);
        page.showParameters();
        // The rows alternate and receipt is ticked so the boxes differ from the random image, and
        // the refresh must change every one of them.
        for (int row = 0; row < 19; ++row)
            gnssBox(page, row)->setChecked(row % 2);
        child<QCheckBox>(page, "checkBoxReceiptLimit")->setChecked(true);

        QRandomGenerator random{quint32(seed)};
        fillRandom(command.classicChannels, sizeof command.classicChannels, random);
        fillRandom(&command.classicDevice, sizeof command.classicDevice, random);
        fillRandom(command.extendedChannels, sizeof command.extendedChannels, random);
        fillRandom(&command.extendedDevice, sizeof command.extendedDevice, random);
        // Values no box can show, and channels of which only some have the receipt bit.
        command.extendedDevice.lcdType = 7;
        command.extendedDevice.pwmSound = 60000;
        command.classicDevice.pwmSound = 60000;
        // Channel 0 has the receipt bit and channel 1 lacks it, so the refresh shows a mixed state
        // that must not be written back.
        command.extendedChannels[0].channelFlags |= 1u << 13;
        command.extendedChannels[1].channelFlags &= ~(1u << 13);
        const QByteArray before = imageSnapshot();
        sim.clearLog();
        page.showParameters();
        // The image must be unchanged after both the refresh and the collect, with no frame sent
        // at all and no function 16 write.
        QCOMPARE(imageSnapshot(), before);
        page.collectTables();
        QCOMPARE(imageSnapshot(), before);
        QCOMPARE(frameSequence(sim), QStringList());
        QCOMPARE(sim.countFrames(16), 0);
    }

    // A device that has told nothing: every field blank and read-only, the refresh
    // stores nothing and sends nothing. The classic PWM value, which the device sends
    // only when asked for it alone, is read by the tab's read road: answered, it alone
    // shows; refused, it stays blank. Once told, the same page shows the device's values,
    // editable as the layout makes them.
    void showsOnlyWhatWasTold_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("pwmRead");     // the road's read of 3/10/512/1 made
        QTest::addColumn<bool>("pwmAnswered"); // and answered
        QTest::newRow("extended") << int(SimDetector::Layout::Extended) << false << false;
        QTest::newRow("classic") << int(SimDetector::Layout::Classic) << false << false;
        QTest::newRow("classic, PWM read") << int(SimDetector::Layout::Classic) << true << true;
        QTest::newRow("classic, PWM read refused")
            << int(SimDetector::Layout::Classic) << true << false;
    }
    void showsOnlyWhatWasTold()
    {
        QFETCH(int, layout);
        QFETCH(bool, pwmRead);
        QFETCH(bool, pwmAnswered);
        const bool classic = layout == int(SimDetector::Layout::Classic);
        setUpToldDevice(classic);
        online(SimDetector::Layout(layout), 400);
        if (pwmRead && !pwmAnswered)
            sim.addFault(SimFault(SimFault::Exception, 3, SimDetector::DevicePage, 512).code(2));
        // Forgets everything told after online(), so nothing is known when the page is built. The
        // PWM read just after this, if made, is the only thing told again.
        CommandTestAccess::forgetWhatWasTold();
        if (pwmRead)
            QCOMPARE(int(command.transact(3, DevicePage, 512, 1)) == int(ResultOk), pwmAnswered);
        sim.clearLog();
        DeviceSetting_5_Window page(nullptr);
        const QByteArray before = imageSnapshot();
        page.showParameters();
        QCOMPARE(imageSnapshot(), before);
        page.collectTables();
        QCOMPARE(imageSnapshot(), before);
        // The untold refresh and collect send no frame, so the page never reads the device itself.
        QCOMPARE(frameSequence(sim), QStringList());
        for (const QString& name : imageFields(classic)) {
            QWidget* w = child<QWidget>(page, name.toLatin1().constData());
            // Only the PWM box, and only when its own read was answered, is expected filled and
            // editable; every other image field stays blank and read-only.
            const bool shown = pwmAnswered && name == "spinBoxPwmSound";
            QVERIFY2(fieldShowsUntold(w) == !shown, qPrintable(name));
            QVERIFY2(fieldEditable(w) == shown, qPrintable(name));
        }
        auto* pwm = child<QSpinBox>(page, "spinBoxPwmSound");
        // A blank field shows an em dash as its text.
        QCOMPARE(pwm->text(), pwmAnswered ? QString("400") : QString("—"));
        auto* led = child<QCheckBox>(page, "checkBoxTurnStateLed");
        // An untold check box sits partially checked, with a dash in place of its label.
        QCOMPARE(led->checkState(), Qt::PartiallyChecked);
        QCOMPARE(led->text(), QString("—"));
        if (!classic) {
            QCOMPARE(child<QSpinBox>(page, "spinBoxBattery_max")->text(), QString("—"));
            // An untold combo has no current entry, index -1.
            QCOMPARE(child<QComboBox>(page, "comboBoxTypeStartGPS")->currentIndex(), -1);
            for (int row = 0; row < 19; ++row) {
                QCOMPARE(gnssBox(page, row)->checkState(), Qt::PartiallyChecked);
                QVERIFY(!fieldEditable(gnssBox(page, row)));
            }
        }

        sim.clearFaults();
        // After tellEverything, the same page is refreshed again and fills from the unchanged
        // image, still without any write.
        CommandTestAccess::tellEverything();
        sim.clearLog();
        page.showParameters();
        QCOMPARE(imageSnapshot(), before);
        page.collectTables();
        QCOMPARE(imageSnapshot(), before);
        QCOMPARE(sim.countFrames(16), 0);
        for (const QString& name : imageFields(classic)) {
            QWidget* w = child<QWidget>(page, name.toLatin1().constData());
            QVERIFY2(!fieldShowsUntold(w), qPrintable(name));
            QVERIFY2(fieldEditable(w), qPrintable(name));
        }
        const auto checked = [&page](const char* name) {
            return child<QCheckBox>(page, name)->checkState();
        };
        QCOMPARE(checked("checkBoxBlockSound"), Qt::Checked);
        QCOMPARE(checked("checkBoxBlockCalib"), Qt::Checked);
        QCOMPARE(checked("checkBoxBlockTurn"), Qt::Unchecked);
        QCOMPARE(checked("checkBoxBleTurnOn"), Qt::Unchecked);
        QCOMPARE(checked("checkBoxTestSoundTurnOn"), Qt::Unchecked);
        QCOMPARE(led->checkState(), Qt::Checked);
        QCOMPARE(led->text(), QString("вкл."));
        // Once told, the LED box leaves tristate mode, so a click gives only on or off.
        QVERIFY(!led->isTristate());
        QCOMPARE(pwm->value(), 400);
        QCOMPARE(pwm->text(), QString("400"));
        // The spin box arrows come back once the value is told.
        QCOMPARE(pwm->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
        if (!classic) {
            QCOMPARE(checked("checkBoxGpsTurnOn"), Qt::Checked);
            QCOMPARE(checked("checkBoxLoraTurnOn"), Qt::Unchecked);
            QCOMPARE(checked("checkBoxLcdUnitTurn"), Qt::Checked);
            // The receipt box is checked because both counted channels carry bit 13.
            QCOMPARE(checked("checkBoxReceiptLimit"), Qt::Checked);
            const auto value = [&page](const char* name) {
                return child<QSpinBox>(page, name)->value();
            };
            QCOMPARE(value("spinBoxTimeLedStatePulse"), 2);
            QCOMPARE(value("spinBoxTimeLedStatePeriod"), 30);
            QCOMPARE(value("spinBoxBattery_max"), 4150);
            QCOMPARE(value("spinBoxBattery_min"), 3300);
            QCOMPARE(value("spinBoxBattery_lim_1"), 3500);
            QCOMPARE(value("spinBoxBattery_lim_2"), 3400);
            QCOMPARE(value("spinBoxPeriodTimeLora"), 60);
            QCOMPARE(value("spinBoxPeriodTimeLora_Alarm"), 10);
            QCOMPARE(value("spinBoxTypeLcd"), 2);
            QCOMPARE(child<QComboBox>(page, "comboBoxTypeStartGPS")->currentText(),
                     QString("Warm"));
            for (int row = 0; row < 19; ++row) {
                QCOMPARE(gnssBox(page, row)->checkState(),
                         row == 0 || row == 3 ? Qt::Checked : Qt::Unchecked);
                QVERIFY(fieldEditable(gnssBox(page, row)));
            }
            // And the rows collect again.
            gnssBox(page, 5)->setChecked(true);
            page.collectTables();
            QCOMPARE(command.extendedDevice.gnssConfig, 0x02000029u);
        } else {
            // The classic device has no LoRa, GNSS or display-type registers.
            QVERIFY(!fieldEditable(child<QWidget>(page, "checkBoxGpsTurnOn")));
            QVERIFY(!fieldEditable(child<QWidget>(page, "comboBoxTypeStartGPS")));
            QVERIFY(!fieldEditable(gnssBox(page, 0)));
        }
    }

    // The blocks later firmware added (the display type; the GNSS configuration with
    // the LoRa periods), and other single words, untold among told ones: only their
    // fields blank, and a collect stores nothing from a blank GNSS row.
    void oneBlockUntold_data()
    {
        // Each row marks one stretch of the image untold and names the fields that must go blank,
        // while every other field stays filled.
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("blank");
        QTest::addColumn<bool>("gnssBlank");
        QTest::newRow("display type") << "lcdType" << QStringList{"spinBoxTypeLcd"} << false;
        QTest::newRow("GNSS and LoRa periods")
            << "gnss"
            << QStringList{"spinBoxPeriodTimeLora", "spinBoxPeriodTimeLora_Alarm",
                           "comboBoxTypeStartGPS"}
            << true;
        QTest::newRow("second channel's flags")
            << "channel1" << QStringList{"checkBoxReceiptLimit"} << false;
        QTest::newRow("battery minimum")
            << "batteryMin" << QStringList{"spinBoxBattery_min"} << false;
    }
    void oneBlockUntold()
    {
        QFETCH(QString, block);
        QFETCH(QStringList, blank);
        QFETCH(bool, gnssBlank);
        setUpToldDevice(false);
        command.connected = 1; // no port: the extended refresh sends nothing
        ExtendedDeviceBlock& d = command.extendedDevice;
        if (block == "lcdType")
            command.markUntold(&d.lcdType, sizeof d.lcdType);
        else if (block == "gnss")
            command.markUntold(&d.gnssConfig, 6); // registers 784-786
        else if (block == "channel1")
            command.markUntold(&command.extendedChannels[1].channelFlags, 4);
        else
            command.markUntold(&d.batteryLevels[1], 2);
        DeviceSetting_5_Window page(nullptr);
        const QByteArray before = imageSnapshot();
        page.showParameters();
        QCOMPARE(imageSnapshot(), before);
        for (const QString& name : imageFields(false)) {
            QWidget* w = child<QWidget>(page, name.toLatin1().constData());
            QVERIFY2(fieldShowsUntold(w) == blank.contains(name), qPrintable(name));
            QVERIFY2(fieldEditable(w) == !blank.contains(name), qPrintable(name));
        }
        for (int row = 0; row < 19; ++row)
            QCOMPARE(fieldShowsUntold(gnssBox(page, row)), gnssBlank);
        // A collect over blank GNSS rows must store nothing into the image.
        page.collectTables();
        QCOMPARE(imageSnapshot(), before);
        QCOMPARE(child<QSpinBox>(page, "spinBoxBattery_max")->value(), 4150);
    }

    // The classic device has no LoRa, GNSS, display-type, display-unit, LED, battery or
    // receipt registers. What the extended image holds there (an earlier extended device's
    // LoRa and GPS on, messages every 60 s and 10 s, display type 2, GNSS row 0 with a warm
    // restart) shows nowhere as the classic device's: not before it told anything, not after,
    // and not offline, where everything else counts as told. Its own PWM value and switches
    // show once told. The extended device's own values, told, show in the same boxes.
    void extendedOnlyFieldsOnAClassicDevice_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("online");
        // LoRa, GPS, LoRa period, LoRa alarm period, display type, restart mode, GNSS rows 0
        // and 1, display unit, receipt, LED on-time, battery maximum: before and after the
        // device told its image.
        QTest::addColumn<QStringList>("untold");
        QTest::addColumn<QStringList>("told");
        // The PWM box before the device told its image: blank online (the refresh reads
        // nothing, the tab's read road does), the image's value offline.
        QTest::addColumn<QString>("pwmFirst");
        // Twelve dashes, one for each entry that shown() returns, in the same order.
        const QStringList blank{"—", "—", "—", "—", "—", "—", "—", "—", "—", "—", "—", "—"};
        QTest::newRow("classic T6 Max")
            << int(ClassicMap) << int(ModelT6M) << true << blank << blank << "—";
        QTest::newRow("classic T2")
            << int(ClassicMap) << int(ModelT2) << true << blank << blank << "—";
        // Offline, everything except the extended-only fields counts as told, so the PWM box shows
        // 400 from the image while the extended-only fields stay blank.
        QTest::newRow("classic T6, offline")
            << int(ClassicMap) << int(ModelT6) << false << blank << blank << "400";
        QTest::newRow("extended T8 Max")
            << int(ExtendedMap) << int(ModelT8M) << true << blank
            << QStringList{"on", "on",  "60 с", "10 с", "2",   "Warm",
                           "on", "off", "on",   "on",   "2 с", "4150 мВ"}
            << "—";
    }
    void extendedOnlyFieldsOnAClassicDevice()
    {
        QFETCH(int, map);
        QFETCH(int, model);
        QFETCH(bool, online);
        QFETCH(QStringList, untold);
        QFETCH(QStringList, told);
        QFETCH(QString, pwmFirst);
        const bool classic = map == ClassicMap;
        setUpToldDevice(classic);
        command.extendedDevice.deviceFlags |= 1u << 15; // LoRa on
        // 0x02000001 ticks only row 0 and selects the Warm restart.
        command.extendedDevice.gnssConfig = 0x02000001u;
        command.modelCode = quint16(model);
        // layoutTold runs again because the model was changed after setUpToldDevice.
        layoutTold();
        if (online)
            this->online(classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended,
                         400);
        sim.clearLog();
        // Everything is forgotten after online(), so the first refresh sees nothing told.
        CommandTestAccess::forgetWhatWasTold();
        DeviceSetting_5_Window page(nullptr);
        // Reads the twelve watched fields as text. A check box gives "—" when partially checked
        // and "on" or "off" otherwise, and the combo gives "—" when it has no current entry.
        const auto shown = [&page]() {
            QStringList texts;
            const auto box = [](QCheckBox* b) {
                return b->checkState() == Qt::PartiallyChecked ? QString("—")
                       : b->isChecked()                        ? QString("on")
                                                               : QString("off");
            };
            texts << box(child<QCheckBox>(page, "checkBoxLoraTurnOn"))
                  << box(child<QCheckBox>(page, "checkBoxGpsTurnOn"))
                  << child<QSpinBox>(page, "spinBoxPeriodTimeLora")->text()
                  << child<QSpinBox>(page, "spinBoxPeriodTimeLora_Alarm")->text()
                  << child<QSpinBox>(page, "spinBoxTypeLcd")->text();
            auto* restart = child<QComboBox>(page, "comboBoxTypeStartGPS");
            texts << (restart->currentIndex() < 0 ? QString("—") : restart->currentText())
                  << box(gnssBox(page, 0)) << box(gnssBox(page, 1))
                  << box(child<QCheckBox>(page, "checkBoxLcdUnitTurn"))
                  << box(child<QCheckBox>(page, "checkBoxReceiptLimit"))
                  << child<QSpinBox>(page, "spinBoxTimeLedStatePulse")->text()
                  << child<QSpinBox>(page, "spinBoxBattery_max")->text();
            return texts;
        };
        const QStringList extendedOnly{
            "checkBoxLoraTurnOn",          "checkBoxGpsTurnOn",    "spinBoxPeriodTimeLora",
            "spinBoxPeriodTimeLora_Alarm", "spinBoxTypeLcd",       "comboBoxTypeStartGPS",
            "checkBoxLcdUnitTurn",         "checkBoxReceiptLimit", "spinBoxTimeLedStatePulse",
            "spinBoxTimeLedStatePeriod",   "spinBoxBattery_max",   "spinBoxBattery_min",
            "spinBoxBattery_lim_1",        "spinBoxBattery_lim_2"};
        const QByteArray before = imageSnapshot();
        page.showParameters();
        QCOMPARE(imageSnapshot(), before);
        QCOMPARE(shown(), untold);
        QCOMPARE(child<QSpinBox>(page, "spinBoxPwmSound")->text(), pwmFirst);
        for (const QString& name : extendedOnly) {
            QWidget* w = child<QWidget>(page, name.toLatin1().constData());
            QVERIFY2(fieldShowsUntold(w), qPrintable(name));
            QVERIFY2(!fieldEditable(w), qPrintable(name));
        }
        for (int row = 0; row < 19; ++row)
            QVERIFY(fieldShowsUntold(gnssBox(page, row)));

        // After everything is told, a refresh and a collect still leave the image equal. A classic
        // device still blanks the extended-only fields, while an extended device fills them.
        CommandTestAccess::tellEverything();
        page.showParameters();
        page.collectTables();
        QCOMPARE(imageSnapshot(), before);
        QCOMPARE(shown(), told);
        QCOMPARE(child<QSpinBox>(page, "spinBoxPwmSound")->text(), QString("400"));
        QCOMPARE(child<QCheckBox>(page, "checkBoxBlockSound")->checkState(), Qt::Checked);
        QCOMPARE(child<QCheckBox>(page, "checkBoxBlockTurn")->checkState(), Qt::Unchecked);
        for (const QString& name : extendedOnly) {
            QWidget* w = child<QWidget>(page, name.toLatin1().constData());
            QVERIFY2(fieldShowsUntold(w) == classic, qPrintable(name));
            QVERIFY2(fieldEditable(w) == !classic, qPrintable(name));
        }
        for (int row = 0; row < 19; ++row)
            QCOMPARE(fieldShowsUntold(gnssBox(page, row)), classic);
        // No function 16 write happens at any point in this test.
        QCOMPARE(sim.countFrames(16), 0);
    }

    // Pressing Escape on the shown page must leave it visible.
    void escapeIsSwallowed()
    {
        prepare(ExtendedMap);
        DeviceSetting_5_Window page(nullptr);
        page.show();
        QTest::keyClick(&page, Qt::Key_Escape);
        QVERIFY(page.isVisible());
    }
};

// Creates the application object and runs every private slot in turn, feeding each test the rows
// from its _data slot and calling cleanup after every row.
QTEST_MAIN(TestDeviceSetting5)
#include "test_devicesetting5.moc"
