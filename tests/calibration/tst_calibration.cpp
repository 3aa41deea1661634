// The calibration page against the simulated detector: confirmed zero and span
// calibrations frame by frame, the device refusing, a failed gas write, the
// bump test, the locks, the correction tables and the live chart.

#include "calibration.h"
#include "calibration_channel.h"
#include "calibration_channel_chart.h"
#include "calibrationhost.h"
#include "fieldguards.h"
#include "roadsfixture.h"
#include "shard.h"
#include "statusline.h"
#include "widgetlookup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QImage>
#include <QLCDNumber>
#include <QLabel>
#include <QScopeGuard>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QWindow>

#include <qcustomplot.h>

namespace
{
constexpr quint16 DeviceCalibrates = 1u << 11;
constexpr quint32 Selectable = 1u << 5;
constexpr quint16 CalibrationModeChannel = 1u << 10; // format: takes part in calibration mode
constexpr quint16 CalibrationModeOn = 1u << 8;       // channel flag word

QPushButton* dialogButton(QWidget* dialog, const char* name)
{
    return child<QPushButton>(*dialog, name);
}

// The function-16 frames of a sequence.
QStringList writesOf(const QStringList& seq)
{
    QStringList out;
    for (const QString& frame : seq)
        if (frame.startsWith(QLatin1String("16/")))
            out << frame;
    return out;
}
} // namespace

class TestCalibration : public RoadsTest
{
    Q_OBJECT

    Calibration* page() const { return calibrationWindow; }
    Calibration_Channel* row(int ch) const { return calibrationChannelWidgets[ch]; }

    // Channel 0 on, calibrated by the device or by the PC, ticked.
    void prepareChannel0(bool classic, bool device)
    {
        if (classic) {
            ClassicChannelRecord& r = command.classicChannels[0];
            r.channelPage = 0;
            r.format = device ? DeviceCalibrates : 0;
            r.displayDivisor[0] = r.displayDivisor[1] = 100;
            r.adcCurrent = 1234;
        } else {
            ExtendedChannelRecord& r = command.extendedChannels[0];
            r.channelPage = 0;
            r.format = device ? DeviceCalibrates : 0;
            r.channelFlags = Selectable | 3;
            r.adcCurrent = 1234;
        }
        page()->showParameters(0);
        row(0)->checkBox->setChecked(true);
    }

    // Channel 0 on, with values a test can tell from zeros: 50 PPM of CO as
    // calibration gas, threshold 20, 12.5 measured, ADC zero 1200 and now 1500,
    // interval 180 days; the alarm switched off and calibration through the menu
    // blocked, a bump test every 30 days, 22.75 °C (and 745.5 mm Hg) in the device.
    // One decimal in PPM both as base and as displayed unit: factor 1.
    void fillShownFields(bool classic)
    {
        if (classic) {
            ClassicChannelRecord& r = command.classicChannels[0];
            r.channelPage = 0;
            r.format = (1u << 4) | (1u << 6);
            r.displayDivisor[0] = r.displayDivisor[1] = 10;
            r.molecularWeight = 28.01f;
            qstrncpy(r.gasFormula, "CO", sizeof r.gasFormula);
            r.calibrationGas = 500;
            r.limit1 = 0x8000 | 200; // bit 15: the direction, no part of the value
            r.measuredValue = 12.5f;
            r.adcZeroPoint = 1200;
            r.adcCurrent = 1500;
            r.calibrationInterval = 180;
            command.classicDevice.deviceFlags = 1u | (1u << 3);
            command.classicDevice.bumpTestInterval = 30;
            command.classicDevice.deviceTemperature = 22.75f;
        } else {
            ExtendedChannelRecord& r = command.extendedChannels[0];
            r.channelPage = 0;
            r.format = 1u << 4;
            r.displayDivisor[0] = 10;
            r.displayDivisor[1] = 1;
            r.molecularWeight = 28.01f;
            qstrncpy(r.gasFormula, "CO", sizeof r.gasFormula);
            r.channelFlags = Selectable;
            r.calibrationGas = 50.0f;
            r.limit1 = 20.0f;
            r.measuredValue = 12.5f;
            r.adcZeroPoint = 1200;
            r.adcCurrent = 1500;
            r.calibrationInterval = 180;
            r.sensorTemperature = 24.25f;
            r.sensorHumidity = 41.5f;
            r.zeroCalibrationTemperature = 2150;
            r.rawConcentration = 13.0f;
            command.extendedDevice.deviceFlags = 1u | (1u << 3);
            command.extendedDevice.bumpTestInterval = 30;
            command.extendedDevice.deviceTemperature = 22.75f;
            command.extendedDevice.devicePressure = 745.5f;
        }
    }

    // What fillShownFields filled, as told by the device (the channel page and
    // flags, which decide only whether the row takes part, stay as they are).
    static void tellShownFields(bool classic)
    {
        auto tell = [](const auto& field) { command.markTold(&field, sizeof field); };
        if (classic) {
            const ClassicChannelRecord& r = command.classicChannels[0];
            tell(r.format);
            tell(r.displayDivisor);
            tell(r.molecularWeight);
            tell(r.lelCoefficient);
            tell(r.gasFormula);
            tell(r.calibrationGas);
            tell(r.limit1);
            tell(r.measuredValue);
            tell(r.adcZeroPoint);
            tell(r.adcCurrent);
            tell(r.calibrationInterval);
            tell(command.classicDevice.deviceFlags);
            tell(command.classicDevice.bumpTestInterval);
            tell(command.classicDevice.deviceTemperature);
        } else {
            const ExtendedChannelRecord& r = command.extendedChannels[0];
            tell(r.format);
            tell(r.displayDivisor);
            tell(r.molecularWeight);
            tell(r.lelCoefficient);
            tell(r.correctionCoefficient);
            tell(r.gasFormula);
            tell(r.calibrationGas);
            tell(r.limit1);
            tell(r.measuredValue);
            tell(r.adcZeroPoint);
            tell(r.adcCurrent);
            tell(r.calibrationInterval);
            tell(r.sensorTemperature);
            tell(r.sensorHumidity);
            tell(r.zeroCalibrationTemperature);
            tell(r.rawConcentration);
            tell(command.extendedDevice.deviceFlags);
            tell(command.extendedDevice.bumpTestInterval);
            tell(command.extendedDevice.deviceTemperature);
            tell(command.extendedDevice.devicePressure);
        }
    }

    // The page's and channel 0's fields that show a value of the image, with the
    // value each shows once told (NaN for the two lock boxes, which are checked).
    struct ShownField {
        QWidget* widget;
        double value;
    };
    QVector<ShownField> shownFields(bool classic, bool bump) const
    {
        Calibration_Channel* r = row(0);
        QVector<ShownField> fields = {
            {page()->checkBox_Block_Sound, qQNaN()},    {page()->checkBox_BlockCalibmenu, qQNaN()},
            {page()->spinBoxIntervalBump, 30},          {page()->doubleSpinBoxTemp, 22.75},
            {r->doubleSpinBoxChan, bump ? 20.0 : 50.0}, {r->doubleSpinBoxChan_1, 12.5},
            {r->doubleSpinBoxChan_ADC_SPAN, 300},       {r->doubleSpinBoxChan_ADC_ZERO, 1200},
            {r->doubleSpinBoxChan_ADC_CURRENT, 1500},   {r->spinBoxIntervalCalib, 180},
        };
        if (!classic)
            fields << ShownField{page()->doubleSpinBoxPressure, 745.5}
                   << ShownField{r->doubleSpinBoxChan_Temp_Chan, 24.25}
                   << ShownField{r->doubleSpinBoxChan_Humidity_Chan, 41.5}
                   << ShownField{r->doubleSpinBoxChan_Temp_Calib, 21.5}
                   << ShownField{r->doubleSpinBoxChan_2, 13.0};
        return fields;
    }

    static double shownValue(QWidget* w)
    {
        if (auto* box = qobject_cast<QDoubleSpinBox*>(w))
            return box->value();
        if (auto* box = qobject_cast<QSpinBox*>(w))
            return box->value();
        return qQNaN();
    }

    // Channel `ch` as the detector holds it, before the program reads it: on, calibrated by
    // the program (format 0) or by the device (format bit 11); calibration gas 50 (extended
    // f32 0x42480000, classic 50 steps, no decimals), zero point 1100, span point 2200, the
    // ADC now at 1234. The extended flag word 0x00000023 (no calibration requested, selectable);
    // the classic one 0x0003 and its status word still with both failure bits of an earlier
    // calibration, 0x0180 (the T6 reports both in its input registers too).
    void seedChannel(int ch, bool classic, bool device)
    {
        sim.setHolding(ch, 259, device ? DeviceCalibrates : 0);
        if (classic) {
            sim.setHolding(ch, 260, 50);
            sim.setHolding(ch, 336, 1100);
            sim.setHolding(ch, 337, 2200);
            sim.setHolding(ch, 546, 0x0003);
            sim.setHolding(ch, 547, 0x0180);
            sim.setInput(DevicePage, 48 + 2 * ch, 0x0003);
            sim.setInput(DevicePage, 49 + 2 * ch, 0x0180);
            sim.setInput(DevicePage, 259 + 7 * ch, 1234);
            sim.setInput(DevicePage, 260 + 7 * ch, 1100);
        } else {
            sim.setHolding32(ch, 548, 0x00000023u);
            sim.setHolding(ch, 262, 0x0000);
            sim.setHolding(ch, 263, 0x4248);
            sim.setHolding(ch, 768, 1100);
            sim.setHolding(ch, 769, 2200);
            sim.setInput(ch, 43, 1234);
            sim.setInput(ch, 44, 1100);
        }
    }

    // The holding registers of channel `ch` that a calibration writes: classic gas 260, points
    // 336 and 337, flag and status words 546 and 547; extended gas 262-263, flag word 548-549,
    // points 768 and 769.
    QVector<quint16> calibrationRegisters(int ch, bool classic) const
    {
        const QVector<int> regs = classic ? QVector<int>{260, 336, 337, 546, 547}
                                          : QVector<int>{262, 263, 548, 549, 768, 769};
        QVector<quint16> values;
        for (int reg : regs)
            values << sim.holding(ch, reg);
        return values;
    }
    // Those registers as seedChannel left them.
    static QVector<quint16> seededRegisters(bool classic)
    {
        return classic ? QVector<quint16>{50, 1100, 2200, 0x0003, 0x0180}
                       : QVector<quint16>{0x0000, 0x4248, 0x0023, 0x0000, 1100, 2200};
    }

    // A zero or span calibration of the ticked channels started; a span's gas typed, 12.
    QPushButton* startCalibration(bool span, const QVector<int>& channels)
    {
        for (int ch : channels)
            row(ch)->checkBox->setChecked(true);
        QPushButton* button = span ? page()->ButtoncalibrateSpan : page()->ButtoncalibrateZero;
        button->click();
        if (span)
            for (int ch : channels)
                row(ch)->doubleSpinBoxChan->setValue(12);
        return button;
    }

    // The refusal of the poll's read of the ADC readings, every attempt answered with
    // exception 4: extended input 32 of the channel page, classic T6 input 246 of the device
    // page (all channels).
    static SimFault refusedReadingRead(bool classic, int ch)
    {
        return classic ? SimFault(SimFault::Exception, 4, DevicePage, 246).code(4)
                       : SimFault(SimFault::Exception, 4, ch, 32).code(4);
    }

    static const quint16& adcCurrent(int ch, bool classic)
    {
        return classic ? command.classicChannels[ch].adcCurrent
                       : command.extendedChannels[ch].adcCurrent;
    }

    // What a calibration procedure leaves on the page: the three buttons' texts and whether
    // they can be pressed, and the label of each shown row's value box.
    QStringList procedureState() const
    {
        QStringList state;
        for (QPushButton* b : {page()->ButtoncalibrateZero, page()->ButtoncalibrateSpan,
                               page()->ButtoncalibrateBumpTest})
            state << b->text() + (b->isEnabled() ? " (enabled)" : " (disabled)");
        for (int ch = 0; ch < 4; ++ch)
            state << row(ch)->label_CHAN->text();
        return state;
    }

private slots:
    void initTestCase() { common_initTestCase(); }
    void init()
    {
        // Every test runs a whole device session: the rows run in shards side by side.
        if (shard::rowInOtherShard())
            QSKIP("another shard runs this row");
        common_init();
    }
    void cleanup() { common_cleanup(); }
    void cleanupTestCase() { common_cleanupTestCase(); }

    void confirmedCalibration_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("span");
        QTest::addColumn<bool>("device");
        QTest::addColumn<QStringList>("frames");
        // The serial number of the detector on the line is read before the first write.
        QTest::newRow("extended zero PC")
            << false << false << false << QStringList{"3/0/299/2", "16/0/768/1"};
        QTest::newRow("extended span PC")
            << false << true << false << QStringList{"3/0/299/2", "16/0/262/2", "16/0/769/1"};
        QTest::newRow("extended span device")
            << false << true << true
            << QStringList{"3/0/299/2", "16/0/262/2", "16/0/548/2", "3/0/548/4"};
        QTest::newRow("classic zero PC")
            << true << false << false << QStringList{"3/0/285/2", "16/0/336/1", "16/0/547/1"};
        QTest::newRow("classic span PC")
            << true << true << false
            << QStringList{"3/0/285/2", "16/0/260/1", "16/0/337/1", "16/0/547/1"};
        QTest::newRow("classic zero device")
            << true << false << true
            << QStringList{"3/0/285/2", "16/0/546/1", "3/0/546/2", "16/0/547/1"};
    }

    void confirmedCalibration()
    {
        QFETCH(bool, classic);
        QFETCH(bool, span);
        QFETCH(bool, device);
        QFETCH(QStringList, frames);
        connectAs(classic ? ModelT6 : ModelT8M,
                  classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended, "Admin");
        if (device)
            sim.setChannelCalibration(200, false);
        prepareChannel0(classic, device);
        QPushButton* button = span ? page()->ButtoncalibrateSpan : page()->ButtoncalibrateZero;
        button->click();
        QCOMPARE(button->text(), QString("Подтвердить калибровку"));
        QVERIFY(calibrationTimers.poll->isActive());
        if (span)
            row(0)->doubleSpinBoxChan->setValue(12);
        sim.clearLog();
        button->click();
        const QStringList seq = frameSequence(sim);
        QCOMPARE(seq.mid(0, frames.size()), frames);
        QCOMPARE(seq.value(frames.size()), commit);
        QCOMPARE(row(0)->labelErrChan->text(), QString("Выполнено"));
        QVERIFY(!calibrationTimers.poll->isActive());
        QVERIFY(!calibrationTimers.chart->isActive());
        QCOMPARE(button->text(),
                 span ? QString("Калибровать диапазон") : QString("Калибровать ноль"));
        if (!device) {
            const int reg = classic ? (span ? 337 : 336) : (span ? 769 : 768);
            QCOMPARE(sim.holding(0, reg), quint16(1234));
        }
        if (device) {
            // The device ended its calibration: request bit back, no failure bit.
            const int bit = span ? 1 : 0;
            QCOMPARE(sim.holding(0, classic ? 546 : 548) & (1u << bit), 1u << bit);
            QCOMPARE(sim.holding(0, classic ? 547 : 550) & (1u << (7 + bit)), 0u);
        }
        if (span && classic)
            QCOMPARE(sim.holding(0, 260), quint16(1200));
        if (span && !classic)
            QCOMPARE(sim.holding(0, 262) == 0 && sim.holding(0, 263) == 0, false);
    }

    void deviceRefuses_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("span");
        QTest::addColumn<QStringList>("frames");
        QTest::newRow("classic zero")
            << true << false << QStringList{"3/0/285/2", "16/0/546/1", "3/0/546/2", commit};
        QTest::newRow("extended span")
            << false << true
            << QStringList{"3/0/299/2", "16/0/262/2", "16/0/548/2", "3/0/548/4", commit};
    }

    void deviceRefuses()
    {
        QFETCH(bool, classic);
        QFETCH(bool, span);
        QFETCH(QStringList, frames);
        connectAs(classic ? ModelT6 : ModelT8M,
                  classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended, "Admin");
        // The device takes 200 ms over its calibration and then reports it failed.
        sim.setChannelCalibration(200, true);
        prepareChannel0(classic, true);
        QPushButton* button = span ? page()->ButtoncalibrateSpan : page()->ButtoncalibrateZero;
        button->click();
        sim.clearLog();
        button->click();
        const QStringList seq = frameSequence(sim);
        QCOMPARE(seq.mid(0, frames.size()), frames);
        QVERIFY(!seq.contains("16/0/547/1"));
        QCOMPARE(row(0)->labelErrChan->text(), QString("Ошибка"));
        const int statusReg = classic ? 547 : 550;
        QCOMPARE(sim.holding(0, statusReg) & (1u << (span ? 8 : 7)), 1u << (span ? 8 : 7));
        // The device answered every exchange, and refused: a failure naming the channel.
        const QString refused("Прибор отказал в калибровке. Не откалиброваны каналы: 1");
        QCOMPARE(status(), refused);
        QCOMPARE(page()->labelStatusInfo->text(), refused);
    }

    // The refused gas write stops the row: the device is not asked to calibrate against
    // its old gas, the status word is not written back, and nothing is committed.
    void failedGasWriteStopsTheChannel()
    {
        connectAs(ModelT6, SimDetector::Layout::Classic, "Admin");
        sim.addFault(SimFault(SimFault::Exception, 16, 0, 260).code(2));
        prepareChannel0(true, true);
        page()->ButtoncalibrateSpan->click();
        sim.clearLog();
        page()->ButtoncalibrateSpan->click();
        const QStringList seq = frameSequence(sim);
        QCOMPARE(seq.value(0), QString("3/0/285/2"));
        QCOMPARE(seq.value(1), QString("16/0/260/1"));
        QCOMPARE(folded(writesOf(seq)), QStringList{"16/0/260/1"});
        QCOMPARE(row(0)->labelErrChan->text(), QString("Ошибка передачи"));
        // The error stays in view after the closing poll.
        const QString notSaved("Не откалиброваны каналы: 1. Ошибка обмена данными, калибровка в "
                               "приборе не сохранена");
        QCOMPARE(page()->labelStatusInfo->text(), notSaved);
        QCOMPARE(status(), notSaved);
    }

    void failedCommitShowsNoSuccess()
    {
        connectAs(ModelT8M, SimDetector::Layout::Extended, "Admin");
        sim.addFault(SimFault(SimFault::Exception, 16, 10, 576).code(2));
        prepareChannel0(false, false);
        page()->ButtoncalibrateZero->click();
        sim.clearLog();
        page()->ButtoncalibrateZero->click();
        QCOMPARE(folded(upTo(frameSequence(sim), commit)),
                 (QStringList{"3/0/299/2", "16/0/768/1", commit}));
        QCOMPARE(row(0)->labelErrChan->text(), QString("Ошибка передачи"));
        const QString notSaved("Не откалиброваны каналы: 1. Ошибка обмена данными, калибровка в "
                               "приборе не сохранена");
        QCOMPARE(page()->labelStatusInfo->text(), notSaved);
        QCOMPARE(status(), notSaved);
    }

    void bumpTest_data()
    {
        QTest::addColumn<bool>("passed");
        QTest::newRow("passed") << true;
        QTest::newRow("failed") << false;
    }

    void bumpTest()
    {
        QFETCH(bool, passed);
        // Channel 0 takes part in calibration mode; its flag word 0x00010023 (bit 8 off).
        sim.setHolding(0, 259, CalibrationModeChannel);
        sim.setHolding32(0, 548, 0x00010023u);
        connectAs(ModelT8M, SimDetector::Layout::Extended, "Admin");
        sim.setBumpTest(2, passed);
        page()->showParameters(0);
        sim.clearLog();
        page()->ButtoncalibrateBumpTest->click();
        QCOMPARE(frameSequence(sim).mid(0, 2), (QStringList{"3/0/299/2", "16/10/544/2"}));
        QCOMPARE(sim.holding(10, 544) & (1u << 8), 1u << 8);
        QCOMPARE(page()->ButtoncalibrateBumpTest->text(), QString("BUMP Test stop"));
        QVERIFY(calibrationTimers.poll->isActive());
        QCOMPARE(sim.holding32(0, 548), 0x00010123u);
        // The device ends its test at the second look: bit 8 cleared, bit 7 its verdict.
        page()->pollDevice();
        QCOMPARE(page()->ButtoncalibrateBumpTest->text(), QString("BUMP Test stop"));
        sim.clearLog();
        page()->pollDevice();
        QCOMPARE(page()->labelStatusInfo->text(),
                 passed ? QString("Успешное выполнение") : QString("Ошибка выполнения"));
        QCOMPARE(status(), passed ? QString("BUMP тест пройден") : QString("BUMP тест не пройден"));
        // The procedure is over as after a confirmation: timers stopped, every button
        // back at its start, calibration mode switched off once.
        QVERIFY(!calibrationTimers.poll->isActive());
        QVERIFY(!calibrationTimers.chart->isActive());
        QCOMPARE(page()->ButtoncalibrateBumpTest->text(), QString("BUMP Test start"));
        QCOMPARE(page()->ButtoncalibrateZero->text(), QString("Калибровать ноль"));
        QVERIFY(page()->ButtoncalibrateZero->isEnabled());
        QVERIFY(page()->ButtoncalibrateSpan->isEnabled());
        QCOMPARE(frameSequence(sim).count("16/0/548/2"), 1);
        QCOMPARE(sim.holding32(0, 548), 0x00010023u);
        QVERIFY(!command.calibrationModeOwed());
        // Cancel finds nothing running: the verdict stays in view.
        page()->pushButton_CancelCalibrate->click();
        QVERIFY(!calibrationTimers.poll->isActive());
        QCOMPARE(status(), passed ? QString("BUMP тест пройден") : QString("BUMP тест не пройден"));
    }

    // After "Подтвердить калибровку" the procedure is over: calibration mode goes off
    // before the calibration is written, and the closing poll refreshes the rows and
    // switches nothing on again.
    void confirmationSwitchesNothingOnAgain_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<QStringList>("start");  // the start's first frames
        QTest::addColumn<QStringList>("writes"); // of the confirmation, up to the commit
        QTest::addColumn<quint32>("flagsOff");   // channel 0's flag word at the end
        // The start's switch-on is a write of its click, the serial number read in front of
        // it. The confirmation's switch-off goes to the detector that took the switch-on,
        // unchecked; the serial number is read before the calibration's first write.
        QTest::newRow("extended") << false << QStringList{"3/0/299/2", "16/0/548/2"}
                                  << QStringList{"16/0/548/2", "3/0/299/2", "16/0/768/1", commit}
                                  << 0x00010023u;
        QTest::newRow("classic") << true << QStringList{"3/0/285/2", "16/0/546/1"}
                                 << QStringList{"16/0/546/1", "3/0/285/2", "16/0/336/1",
                                                "16/0/547/1", commit}
                                 << 0x0023u;
    }
    void confirmationSwitchesNothingOnAgain()
    {
        QFETCH(bool, classic);
        QFETCH(QStringList, start);
        QFETCH(QStringList, writes);
        QFETCH(quint32, flagsOff);
        // Channel 0 takes part in calibration mode and is calibrated by the program.
        sim.setHolding(0, 259, CalibrationModeChannel);
        // A classic T6 also reports the word in its input registers (device page, 48).
        if (classic) {
            sim.setHolding(0, 546, quint16(flagsOff));
            sim.setInput(DevicePage, 48, quint16(flagsOff));
        } else {
            sim.setHolding32(0, 548, flagsOff);
        }
        connectAs(classic ? ModelT6 : ModelT8M,
                  classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended, "Admin");
        page()->showParameters(0);
        row(0)->checkBox->setChecked(true);
        sim.clearLog();
        page()->ButtoncalibrateZero->click();
        QCOMPARE(frameSequence(sim), start);
        page()->pollDevice();
        QVERIFY(sim.calibrationMode(0));
        sim.clearLog();
        page()->ButtoncalibrateZero->click();
        const QStringList seq = frameSequence(sim);
        QCOMPARE(upTo(seq, commit), writes);
        const QString flagWrite = writes.first();
        QVERIFY2(!seq.mid(writes.size()).contains(flagWrite), qPrintable(seq.join(' ')));
        QCOMPARE(classic ? quint32(sim.holding(0, 546)) : sim.holding32(0, 548), flagsOff);
        QVERIFY(!command.calibrationModeOwed());
        QCOMPARE(row(0)->labelErrChan->text(), QString("Выполнено"));
        QCOMPARE(status(), QString("Калибровка записана в прибор"));
        QVERIFY(!calibrationTimers.poll->isActive());
    }

    // Each command of the page says how it ended, over what an earlier one said.
    void eachCommandReportsItsOwnOutcome_data()
    {
        const QString left("Прибор не подтвердил выход из режима калибровки: прибор может "
                           "остаться в режиме калибровки");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<QString>("label");
        QTest::addColumn<quint32>("flags"); // channel 0's flag word at the end
        QTest::newRow("zero start") << "zero start"
                                    << "Подайте нулевой газ"
                                    << "Подайте нулевой газ" << 0x00010123u;
        QTest::newRow("span start") << "span start"
                                    << "Подайте калибровочный газ"
                                    << "Подайте калибровочный газ" << 0x00010123u;
        // The device refuses the switch-on; the procedure goes on and tries again.
        QTest::newRow("zero start, switch-on refused") << "zero start, switch-on refused"
                                                       << "Ошибка обмена данными"
                                                       << "Подайте нулевой газ" << 0x00010023u;
        QTest::newRow("cancel of a zero calibration") << "zero cancel"
                                                      << "Калибровка отменена"
                                                      << " " << 0x00010023u;
        QTest::newRow("cancel of a bump test") << "bump cancel"
                                               << "Ожидание результата BUMP теста отменено"
                                               << " " << 0x00010023u;
        // The device refuses the switch-off: it is still in calibration mode.
        QTest::newRow("cancel, switch-off refused")
            << "zero cancel, switch-off refused" << left << left << 0x00010123u;
        QTest::newRow("confirmation, switch-off refused")
            << "confirmation, switch-off refused" << left << left << 0x00010123u;
        QTest::newRow("bump test passed") << "bump passed"
                                          << "BUMP тест пройден"
                                          << "Успешное выполнение" << 0x00010023u;
        QTest::newRow("bump test failed") << "bump failed"
                                          << "BUMP тест не пройден"
                                          << "Ошибка выполнения" << 0x00010023u;
    }
    void eachCommandReportsItsOwnOutcome()
    {
        QFETCH(QString, action);
        QFETCH(QString, statusText);
        QFETCH(QString, label);
        QFETCH(quint32, flags);
        sim.setHolding(0, 259, CalibrationModeChannel);
        sim.setHolding32(0, 548, 0x00010023u);
        connectAs(ModelT8M, SimDetector::Layout::Extended, "Admin");
        page()->showParameters(0);
        auto earlierSuccess = [] { statusline::succeed("Калибровка записана в прибор"); };
        // Every attempt of the write refused (exception 2), from the given 548 write on.
        auto refuse548 = [this](int first) {
            sim.addFault(
                SimFault(SimFault::Exception, 16, 0, 548).code(2).attempts(first, first + 9));
        };
        if (action.startsWith("zero") || action.startsWith("confirmation")) {
            if (action.contains("switch-on refused"))
                refuse548(1);
            if (action.contains("switch-off refused"))
                refuse548(2);
            if (!action.contains("start"))
                page()->ButtoncalibrateZero->click();
        } else if (action.startsWith("bump")) {
            sim.setBumpTest(1, action == "bump passed");
            page()->ButtoncalibrateBumpTest->click();
            QCOMPARE(status(), QString("BUMP тест запущен"));
        }
        earlierSuccess();
        if (action.startsWith("zero start")) {
            page()->ButtoncalibrateZero->click();
        } else if (action == "span start") {
            page()->ButtoncalibrateSpan->click();
        } else if (action.contains("cancel")) {
            page()->pushButton_CancelCalibrate->click();
        } else if (action.startsWith("confirmation")) {
            page()->ButtoncalibrateZero->click();
        } else if (action == "bump passed" || action == "bump failed") {
            page()->pollDevice();
        }
        QCOMPARE(status(), statusText);
        QCOMPARE(page()->labelStatusInfo->text(), label);
        QCOMPARE(sim.holding32(0, 548), flags);
    }

    void failedBumpStartLeavesTheImage()
    {
        connectAs(ModelT8M, SimDetector::Layout::Extended, "Admin");
        page()->showParameters(0);
        sim.addFault(SimFault(SimFault::Exception, 16, 10, 544).code(2));
        page()->ButtoncalibrateBumpTest->click();
        QCOMPARE(command.extendedDevice.deviceFlags & (1u << 8), 0u);
        QCOMPARE(page()->labelStatusInfo->text(), QString("Ошибка обмена данными"));
        QVERIFY(!calibrationTimers.poll->isActive());
    }

    void refreshWritesNoLock()
    {
        connectAs(ModelT8M, SimDetector::Layout::Extended, "Admin");
        command.extendedDevice.deviceFlags = 1u | (1u << 3);
        sim.clearLog();
        page()->showParameters(0);
        QVERIFY(page()->checkBox_Block_Sound->isChecked());
        QVERIFY(!frameSequence(sim).contains("16/10/544/2"));
        // The operator's click writes; a refused write puts box and image back.
        sim.addFault(SimFault(SimFault::Exception, 16, 10, 544).code(2));
        dialogs::Script script;
        script.button(QMessageBox::Ok);
        page()->checkBox_Block_Sound->click();
        QVERIFY(page()->checkBox_Block_Sound->isChecked());
        QCOMPARE(command.extendedDevice.deviceFlags & 1u, 1u);
        QCOMPARE(script.texts(), QStringList{"Ошибка обмена данными"});
    }

    void leavingTheTabEndsTheProcedure()
    {
        connectAs(ModelT8M, SimDetector::Layout::Extended, "Admin");
        window->tabWidget()->setCurrentIndex(2);
        prepareChannel0(false, false);
        // Channel 0 takes part in calibration mode, in the image and on the device (the read
        // of tab 0 on the way out reads the format word again).
        command.extendedChannels[0].format |= 1u << 10;
        sim.setHolding(0, 259, command.extendedChannels[0].format);
        sim.setMeasurementRamp(0, 10.0f, 1000.0f);
        page()->ButtoncalibrateZero->click();
        QVERIFY(calibrationTimers.poll->isActive());
        // Each poll switches the mode on and shows the device's current concentration.
        page()->pollDevice();
        QVERIFY(sim.calibrationMode(0));
        const double first = row(0)->doubleSpinBoxChan_1->value();
        QVERIFY2(first >= 10.0, qPrintable(QString::number(first)));
        QTest::qWait(20);
        page()->pollDevice();
        QVERIFY(row(0)->doubleSpinBoxChan_1->value() > first);
        window->tabWidget()->setCurrentIndex(0);
        QTRY_VERIFY_WITH_TIMEOUT(!calibrationTimers.poll->isActive(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!calibrationTimers.chart->isActive(), 15000);
        QCOMPARE(page()->ButtoncalibrateZero->text(), QString("Калибровать ноль"));
        QVERIFY(!sim.calibrationMode(0));
        // No zero point was written.
        QVERIFY(!frameSequence(sim).contains("16/0/768/1"));
    }

    // A device left in calibration mode (a crash, a pulled cable) is switched
    // off whenever the page is built: every channel that takes part, each time.
    void buildingThePageSwitchesCalibrationModeOff_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::newRow("extended") << false;
        QTest::newRow("classic") << true;
    }
    void buildingThePageSwitchesCalibrationModeOff()
    {
        QFETCH(bool, classic);
        const int flags = classic ? 546 : 548;
        const QString write = classic ? "16/%1/546/1" : "16/%1/548/2";
        auto leaveInCalibrationMode = [&] {
            for (int ch = 0; ch < 3; ++ch)
                sim.setHolding(ch, flags, CalibrationModeOn | 0x000B); // no calibration requested
        };
        // Channels 0 and 1 take part in calibration mode, channel 2 does not.
        sim.setHolding(0, 259, CalibrationModeChannel);
        sim.setHolding(1, 259, CalibrationModeChannel);
        leaveInCalibrationMode();
        sim.setProfile(classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended,
                       ModelT6);
        QVERIFY(connectToSimulator(sim));
        command.userName = "Admin";
        command.authorized = 1;
        window->setDeviceModel(ModelT6);
        command.registerMap = classic ? ClassicMap : ExtendedMap;
        for (int build = 0; build < 2; ++build) {
            sim.clearLog();
            window->rebuildDeviceUi();
            processDeferredDeletes();
            const QStringList seq = frameSequence(sim);
            QCOMPARE(seq.count(write.arg(0)), 1);
            QCOMPARE(seq.count(write.arg(1)), 1);
            QCOMPARE(seq.count(write.arg(2)), 0);
            QVERIFY(!sim.calibrationMode(0));
            QVERIFY(!sim.calibrationMode(1));
            QVERIFY(sim.calibrationMode(2));
            // The rest of the word stays as the device had it.
            QCOMPARE(sim.holding(0, flags), quint16(0x000B));
            leaveInCalibrationMode();
        }
    }

    // Every way out of a running procedure switches calibration mode off while
    // the device can still hear it: the ones that close the port, hand it to
    // another model or switch it off first. So also where every reply to the
    // switch-on was lost or damaged: the device carried it out all the same, and the
    // way out owes it the switch-off, which goes out once (a rebuild's new page
    // switches every channel off once more, as any page it builds does).
    void exitPathsEndCalibrationMode_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("answer"); // to every attempt of the switch-on
        QTest::addColumn<int>("switchOffs");
        // Channel 0's flag word: bits 0, 1 and 5, and in the extended map 0x0001 in its
        // high word; bit 8 is calibration mode.
        QTest::addColumn<quint32>("flagsOn");
        QTest::addColumn<quint32>("flagsOff");
        // After the switch-on a read of the image fails (the poll's measurement read is
        // refused), which leaves nothing of the device told, and the device's word has
        // changed meanwhile to its own: bits 0 and 1 (no calibration requested) and 3
        // (auto-zero), in the extended map 0x0002 in its high word, calibration mode on.
        // flagsOff is then that word with bit 8 clear, not the image's 0x0023.
        QTest::addColumn<bool>("readFails");
        const char* const paths[] = {"cancel",
                                     "confirmation",
                                     "tables tab",
                                     "main tab",
                                     "rebuild",
                                     "window closed",
                                     "disconnect and offline model",
                                     "another port",
                                     "device lost",
                                     "power-off",
                                     "firmware upload"};
        // The classic map for the ways that end with the port closed or the
        // program gone; the rest take the same road in either map.
        const QStringList classicToo = {"window closed", "disconnect and offline model",
                                        "another port", "device lost"};
        auto add = [](bool classic, const char* path, const char* answer, bool readFails) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2, switch-on %3%4")
                                         .arg(QLatin1String(classic ? "classic" : "extended"),
                                              QLatin1String(path), QLatin1String(answer),
                                              QLatin1String(readFails ? ", a read fails" : ""))))
                << classic << QString::fromLatin1(path) << QString::fromLatin1(answer)
                << (QLatin1String(path) == QLatin1String("rebuild") ? 2 : 1)
                << (classic ? 0x0123u : 0x00010123u)
                << (readFails ? (classic ? 0x000Bu : 0x0002000Bu)
                              : (classic ? 0x0023u : 0x00010023u))
                << readFails;
        };
        for (bool classic : {false, true})
            for (const char* path : paths)
                if (!classic || classicToo.contains(QLatin1String(path)))
                    add(classic, path, "accepted", false);
        // Every way out in both maps after a lost switch-on, the reply lost (silence) or
        // damaged (CRC) in turn.
        int turn = 0;
        for (bool classic : {false, true})
            for (const char* path : paths)
                add(classic, path, turn++ % 2 == 0 ? "lost" : "damaged", false);
        // Every way out in both maps after a read of the image failed, and the procedure's
        // own next tick, whose switch-on then has nothing of the device told to go on.
        for (bool classic : {false, true}) {
            for (const char* path : paths)
                add(classic, path, "accepted", true);
            add(classic, "next tick", "accepted", true);
        }
    }

    void exitPathsEndCalibrationMode()
    {
        QFETCH(bool, classic);
        QFETCH(QString, path);
        QFETCH(QString, answer);
        QFETCH(int, switchOffs);
        QFETCH(quint32, flagsOn);
        QFETCH(quint32, flagsOff);
        QFETCH(bool, readFails);
        const int flagReg = classic ? 546 : 548;
        auto deviceFlags = [&] {
            return classic ? quint32(sim.holding(0, 546)) : sim.holding32(0, 548);
        };
        sim.setHolding(0, 259, CalibrationModeChannel);
        // A classic T6 also reports the word in its input registers (device page, 48).
        const quint32 flagsBefore = flagsOn & ~quint32(CalibrationModeOn);
        if (classic) {
            sim.setHolding(0, 546, quint16(flagsBefore));
            sim.setInput(DevicePage, 48, quint16(flagsBefore));
        } else {
            sim.setHolding32(0, 548, flagsBefore);
        }
        connectAs(ModelT6, classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended,
                  "Admin");
        command.portName = sim.portPath();
        window->tabWidget()->setCurrentIndex(2);
        QCOMPARE(window->tabWidget()->currentIndex(), 2);
        sim.clearLog();
        if (answer == "accepted") {
            page()->ButtoncalibrateZero->click();
            QVERIFY(calibrationTimers.poll->isActive());
            page()->pollDevice();
            QVERIFY(command.calibrationModeOn());
        } else {
            // The start switches the mode on at once: every one of its ten attempts is
            // carried out, and no reply to them arrives whole.
            sim.addFault(
                SimFault(answer == "lost" ? SimFault::Silence : SimFault::BadCrc, 16, 0, flagReg)
                    .attempts(1, 10));
            {
                const TimeoutOverride quick(TimeoutFirstReplyT6, SilentAttemptsReplyMs);
                page()->ButtoncalibrateZero->click();
            }
            QVERIFY(calibrationTimers.poll->isActive());
            QVERIFY(sim.waitForFrames(10));
            QCOMPARE(sim.countFrames(16, 0, flagReg), 10);
            QVERIFY(!command.calibrationModeOn());
            QCOMPARE(status(), QString("Ошибка обмена данными"));
        }
        QVERIFY(command.calibrationModeOwed());
        QCOMPARE(deviceFlags(), flagsOn);
        if (readFails) {
            // The next poll's measurement read is refused (classic T6 input 48 of the
            // device page, extended input 32 of channel 0): nothing of the device counts
            // as told any more.
            sim.addFault(classic ? SimFault(SimFault::Exception, 4, DevicePage, 48).code(2)
                                 : SimFault(SimFault::Exception, 4, 0, 32).code(2));
            page()->pollDevice();
            sim.clearFaults();
            QVERIFY(classic ? !command.told(command.classicChannels[0].channelFlags)
                            : !command.told(command.extendedChannels[0].channelFlags));
            QVERIFY(command.calibrationModeOwed());
            // Meanwhile the device's own word is another than the image holds, calibration
            // mode on (a classic T6 reports it in its input registers too).
            const quint32 own = flagsOff | CalibrationModeOn;
            if (classic) {
                sim.setHolding(0, 546, quint16(own));
                sim.setInput(DevicePage, 48, quint16(own));
            } else {
                sim.setHolding32(0, 548, own);
            }
        }
        sim.clearLog();

        dialogs::Script script;
        if (path == "next tick") {
            // The switch-on is refused and the procedure ends, saying why.
            page()->pollDevice();
            const QString untold("Параметры этого прибора не считаны, ничего не записано. "
                                 "Считайте параметры прибора и повторите запись.");
            QCOMPARE(status(), untold);
            QCOMPARE(page()->labelStatusInfo->text(), untold);
            QCOMPARE(page()->ButtoncalibrateZero->text(), QString("Калибровать ноль"));
        } else if (path == "cancel") {
            page()->pushButton_CancelCalibrate->click();
        } else if (path == "confirmation") {
            page()->ButtoncalibrateZero->click();
        } else if (path == "tables tab") {
            page()->tabWidget->setCurrentIndex(1);
        } else if (path == "main tab") {
            window->tabWidget()->setCurrentIndex(0);
            QTRY_VERIFY_WITH_TIMEOUT(!sim.calibrationMode(0), 15000);
            QTRY_VERIFY_WITH_TIMEOUT(!calibrationTimers.chart->isActive(), 15000);
        } else if (path == "rebuild") {
            window->rebuildDeviceUi();
        } else if (path == "window closed") {
            window->close();
        } else if (path == "disconnect and offline model") {
            // "Подключиться к устройству", "Disconnect", "Выход", an offline model.
            script
                .act([](QDialog& connection) {
                    dialogButton(&connection, "Button_connect")->click();
                    dialogButton(&connection, "Button_Out")->click();
                })
                .accept("QIRO T6 Max v0.02");
            window->findChild<QAction*>("action_connect")->trigger();
            QCOMPARE(script.ran, QStringList{"Connect_com_port"});
            QCOMPARE(int(command.modelCode), int(ModelT6M));
        } else if (path == "another port") {
            extraPortNames = QStringList{sim.portPath(), "/dev/qiro-other"};
            script.act([](QDialog& connection) {
                QMetaObject::invokeMethod(child<QComboBox>(connection, "cb_Com"), "activated",
                                          Qt::DirectConnection,
                                          Q_ARG(QString, QString("/dev/qiro-other")));
                dialogButton(&connection, "Button_Out")->click(); // the offline list cancelled
            });
            window->findChild<QAction*>("action_connect")->trigger();
            QCOMPARE(script.ran, QStringList{"Connect_com_port"});
            QCOMPARE(int(command.modelCode), int(ModelNone));
        } else if (path == "device lost") {
            // The model-code read is refused: the read road drops the device.
            sim.addFault(SimFault(SimFault::Exception, 4, DevicePage, RegModelCode).code(2));
            click("pushButton_Read_Param");
            QCOMPARE(status(), QString("Ошибка обмена данными"));
        } else if (path == "power-off") {
            click("pushButton_TurnOffDevice");
            QCOMPARE(sim.countFrames(16, DevicePage, RegPowerOff), 1);
        } else if (path == "firmware upload") {
            // The file cannot be opened: the procedure is over all the same.
            script.accept(QStringLiteral("/nonexistent/firmware.hex")).button(QMessageBox::Yes);
            click("pushButtonBootloader");
            QCOMPARE(script.texts().value(1), QString("Загрузить в устройство?"));
        }

        // The device's flag word as it was before the procedure, and nothing owed.
        QCOMPARE(deviceFlags(), flagsOff);
        // The writes of the flag word with calibration mode clear (a tick the exit's
        // command lets run may switch it on once more before).
        int offs = 0;
        for (const SimRequest& r : sim.requests())
            if (r.crcOk && r.function == 16 && r.page == 0 && r.reg == flagReg &&
                !(r.values().value(0) & CalibrationModeOn))
                ++offs;
        QCOMPARE(offs, switchOffs);
        QVERIFY(!command.calibrationModeOwed());
        // The switch-off reached the device, so it went out before any port closed.
        QVERIFY(frameSequence(sim).contains(classic ? "16/0/546/1" : "16/0/548/2"));
        if (readFails) {
            // The device's flag word was read right before its first switch-off went out.
            const QStringList seq = frameSequence(sim);
            int firstOff = -1;
            int frame = 0;
            for (const SimRequest& r : sim.requests()) {
                if (!r.crcOk)
                    continue;
                if (firstOff < 0 && r.function == 16 && r.page == 0 && r.reg == flagReg &&
                    !(r.values().value(0) & CalibrationModeOn))
                    firstOff = frame;
                ++frame;
            }
            // Leaving the main tab, the tab's own read may bring the whole device back
            // first, the word with it.
            QVERIFY2(firstOff > 0, qPrintable(seq.join(' ')));
            const bool readAlone = seq[firstOff - 1] == (classic ? "3/0/546/1" : "3/0/548/2");
            const bool readWhole =
                path == "main tab" &&
                seq.mid(0, firstOff).contains(classic ? "3/0/544/4" : "3/0/548/5");
            QVERIFY2(readAlone || readWhole, qPrintable(seq.join(' ')));
        }
        QVERIFY(!sim.calibrationMode(0));
        QVERIFY(!calibrationTimers.poll->isActive());
        QVERIFY(!calibrationTimers.chart->isActive());
        const bool portClosed =
            path.contains("port") || path.contains("offline") || path == "device lost";
        QCOMPARE(command.serialPort.isOpen(), !portClosed);
    }

    void tablesGoToTheChannelTheyCameFrom()
    {
        connectAs(ModelT8M, SimDetector::Layout::Extended, "Admin");
        command.extendedChannels[0].displayDivisor[1] = 100;
        command.extendedChannels[0].format = 2u << 6; // two decimals
        command.extendedChannels[2].tempTableTemperature[0] = 777;
        command.currentChannel = 0;
        page()->tabWidget->setCurrentIndex(1);
        QCOMPARE(page()->tabWidget->currentIndex(), 1);
        auto box = [this](QTableWidget* t, int r, int c) {
            return qobject_cast<QDoubleSpinBox*>(t->cellWidget(r, c));
        };
        box(page()->myTableTemp, 0, 0)->setValue(20.30);
        box(page()->myTableTemp_Zero, 1, 1)->setValue(-3.21);
        box(page()->myTableSpan, 2, 0)->setValue(1.23);
        // Channel 3 shown (index 2), then saved.
        QMetaObject::invokeMethod(page()->comboBoxChannelNum, "activated", Q_ARG(int, 2));
        QCOMPARE(box(page()->myTableTemp, 0, 0)->value(), 7.77);
        sim.clearLog();
        page()->pushButton_2->click();
        QCOMPARE(qint16(sim.holding(0, 336)), qint16(2030));
        QCOMPARE(sim.holding(0, 358), quint16(123));
        QCOMPARE(qint16(sim.holding(0, 387)), qint16(-321));
        QCOMPARE(qint16(sim.holding(2, 336)), qint16(777));
        QCOMPARE(page()->labelTablesStatus->text(), QString("Выполнено"));
        QVERIFY(frameSequence(sim).contains(commit));
    }

    void failedTableWriteIsNotCommitted()
    {
        connectAs(ModelT8M, SimDetector::Layout::Extended, "Admin");
        page()->tabWidget->setCurrentIndex(1);
        sim.addFault(SimFault(SimFault::Exception, 16, 0, 336).code(2));
        sim.clearLog();
        page()->pushButton_2->click();
        QVERIFY(!frameSequence(sim).contains(commit));
        QCOMPARE(page()->labelTablesStatus->text(), QString("Ошибка обмена данными"));
    }

    void neverOpenedTablesStoreNothing()
    {
        connectAs(ModelT8M, SimDetector::Layout::Extended, "Admin");
        command.extendedChannels[0].tempTableTemperature[0] = 1111;
        page()->collectParameters();
        QCOMPARE(command.extendedChannels[0].tempTableTemperature[0], qint16(1111));
    }

    void chart()
    {
        command.registerMap = ExtendedMap;
        command.extendedChannels[1].format = 1u << 4;
        command.extendedChannels[1].measuredValue = 5.0f;
        Calibration_Channel_Chart chart(nullptr, 1);
        chart.addPoint(1);
        QCOMPARE(chart.plot()->graph(0)->dataCount(), 1);
        QCOMPARE(chart.plot()->xAxis->range().lower, 0.0);
        QCOMPARE(chart.plot()->xAxis->range().upper, 1.0);
        QCOMPARE(chart.plot()->yAxis->range().lower, 4.0);
        QCOMPARE(chart.plot()->yAxis->range().upper, 6.0);
        chart.timeWindowBox()->setValue(600);
        for (unsigned s = 2; s <= 700; ++s) {
            command.extendedChannels[1].measuredValue = float(s % 7);
            chart.addPoint(s);
        }
        QCOMPARE(chart.plot()->xAxis->range().lower, 100.0);
        QCOMPARE(chart.plot()->xAxis->range().upper, 700.0);
        // A new run starts with an empty graph.
        chart.addPoint(1);
        QCOMPARE(chart.plot()->graph(0)->dataCount(), 1);
        // A window of 0 still shows a second.
        chart.timeWindowBox()->setValue(0);
        QVERIFY(chart.plot()->xAxis->range().size() >= 1.0);
        for (unsigned s = 2; s <= 10; ++s) {
            command.extendedChannels[1].measuredValue = float(s * s);
            chart.addPoint(s);
        }
        chart.timeWindowBox()->setValue(60);
        chart.addPoint(11);
        const QString png = QStringLiteral(QIRO_ARTEFACT_DIR "/calibration_chart.png");
        QVERIFY(chart.plot()->savePng(png, 500, 300));
        QImage image(png);
        QVERIFY(!image.isNull());
        // Not blank: the graph's dark red pen shows.
        int pen = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 90 && c.green() < 80 && c.blue() < 80)
                    ++pen;
            }
        QVERIFY2(pen > 20, qPrintable(QString::number(pen)));
    }

    // A narrow range (3.6 to 3.8 with one decimal) gives ticks between the
    // channel's decimals: the labels still differ from each other.
    void chartAxisLabelsAreDistinct_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("tenths, 0.2 wide") << 1 << 3.6 << 3.8;
        QTest::newRow("whole, 0.3 wide") << 0 << 20.1 << 20.4;
        QTest::newRow("hundredths, 0.01 wide") << 2 << 0.50 << 0.51;
        QTest::newRow("tenths, wide") << 1 << 0.0 << 50.0;
    }
    void chartAxisLabelsAreDistinct()
    {
        QFETCH(int, decimals);
        QFETCH(double, low);
        QFETCH(double, high);
        command.registerMap = ExtendedMap;
        command.extendedChannels[1].format = quint16(decimals << 4);
        command.extendedChannels[1].channelPage = 1;
        Calibration_Channel_Chart chart(nullptr, 1);
        chart.resize(500, 300);
        for (unsigned s = 1; s <= 20; ++s) {
            command.extendedChannels[1].measuredValue = float(low + (high - low) * (s % 2));
            chart.addPoint(s);
        }
        chart.plot()->replot();
        const QVector<QString> labels = chart.plot()->yAxis->tickVectorLabels();
        QVERIFY(labels.size() >= 3);
        const QSet<QString> unique(labels.cbegin(), labels.cend());
        QVERIFY2(unique.size() == labels.size(), qPrintable(labels.toList().join(' ')));
        // Wide ranges keep the channel's own decimals.
        if (high - low > 10)
            QVERIFY2(labels.first().section('.', 1).size() == decimals, qPrintable(labels.first()));
    }

    // The chart window is a tool window of the main window: it stays above it when
    // the technician clicks the main window, and keeps its place on the screen.
    void chartWindowStaysAboveTheMainWindow()
    {
        connectAs(ModelT8M, SimDetector::Layout::Extended, "Admin");
        window->show();
        window->tabWidget()->setCurrentIndex(2);
        QWidget* chart = row(0)->chartWindow();
        row(0)->pushButton->click();
        QVERIFY(chart->isVisible());
        QCOMPARE(chart->windowType(), Qt::Tool);
        QCOMPARE(chart->parentWidget(), static_cast<QWidget*>(window.get()));
        QVERIFY(chart->windowHandle());
        QCOMPARE(chart->windowHandle()->transientParent(), window->windowHandle());
        QTest::mouseClick(window->tabWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCoreApplication::processEvents();
        QVERIFY(chart->isVisible());
        QCOMPARE(row(0)->pushButton->text(), QString("Закрыть график"));
        QCOMPARE(chart->windowHandle()->transientParent(), window->windowHandle());
        const QPoint place = chart->pos() + QPoint(7, 5);
        chart->move(place);
        row(0)->pushButton->click();
        QVERIFY(!chart->isVisible());
        row(0)->pushButton->click();
        QVERIFY(chart->isVisible());
        QCOMPARE(chart->pos(), place);
        QCOMPARE(chart->windowType(), Qt::Tool);
        row(0)->pushButton->click();
    }

    // On a classic device the row and the page show only what the map has: a
    // label goes with its box, the ADC boxes stand together, and the tables tab,
    // which only the extended map has, is disabled with a word why.
    void rowShowsWhatTheMapHas_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<QString>("user");
        QTest::newRow("classic Admin") << true << "Admin";
        QTest::newRow("classic User") << true << "User";
        QTest::newRow("extended Admin") << false << "Admin";
        QTest::newRow("extended User") << false << "User";
    }
    void rowShowsWhatTheMapHas()
    {
        QFETCH(bool, classic);
        QFETCH(QString, user);
        connectAs(ModelT6, classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended,
                  user);
        window->show();
        window->tabWidget()->setCurrentIndex(2);
        page()->showParameters(0);
        QCoreApplication::processEvents();
        for (QWidget* root : {static_cast<QWidget*>(page()), static_cast<QWidget*>(row(0))}) {
            for (QGridLayout* grid : root->findChildren<QGridLayout*>()) {
                for (int r = 0; r < grid->rowCount(); ++r) {
                    for (int c = 0; c + 1 < grid->columnCount(); ++c) {
                        QLayoutItem* left = grid->itemAtPosition(r, c);
                        QLayoutItem* right = grid->itemAtPosition(r, c + 1);
                        auto* label = left ? qobject_cast<QLabel*>(left->widget()) : nullptr;
                        if (!label || !right || !right->widget() ||
                            qobject_cast<QLabel*>(right->widget()))
                            continue;
                        QVERIFY2(label->isHidden() == right->widget()->isHidden(),
                                 qPrintable(label->objectName()));
                    }
                }
            }
        }
        // The page's own labels, not the rows' of the same names.
        auto* buttons = child<QFrame>(*page(), "frameCalibButton");
        auto* pressure = child<QDoubleSpinBox>(*buttons, "doubleSpinBoxPressure");
        auto* temperature = child<QLabel>(*buttons, "label_7");
        QCOMPARE(child<QLabel>(*buttons, "label_8")->isVisible(), !classic);
        QCOMPARE(pressure->isVisible(), !classic);
        QCOMPARE(temperature->isVisible(), !classic);
        QCOMPARE(page()->tabWidget->isTabEnabled(1), !classic && user == "Admin");
        QCOMPARE(page()->tabWidget->tabToolTip(1).isEmpty(), !classic && user == "Admin");
        if (user == "Admin") {
            // The three ADC boxes, one under the other, without a gap.
            QWidget* boxes[] = {row(0)->doubleSpinBoxChan_ADC_ZERO,
                                row(0)->doubleSpinBoxChan_ADC_CURRENT,
                                row(0)->doubleSpinBoxChan_ADC_SPAN};
            for (int i = 1; i < 3; ++i) {
                QCOMPARE(boxes[i]->x(), boxes[0]->x());
                QVERIFY(boxes[i]->y() > boxes[i - 1]->y());
                QVERIFY2(boxes[i]->y() - boxes[i - 1]->geometry().bottom() <= 8,
                         qPrintable(QString::number(boxes[i]->y())));
            }
        }
        // The tables tab of a classic device cannot be opened.
        if (classic) {
            page()->tabWidget->setCurrentIndex(1);
            QCOMPARE(page()->tabWidget->currentIndex(), 0);
        }
    }

    void chartWindowsGoWithTheirRows()
    {
        connectAs(ModelT8M, SimDetector::Layout::Extended, "Admin");
        QPointer<Calibration_Channel_Chart> chart = row(0)->chartWindow();
        row(0)->pushButton->click();
        QVERIFY(chart->isVisible());
        window->close();
        QVERIFY(!chart->isVisible());
        window.reset();
        QVERIFY(chart.isNull());
        QVERIFY(calibrationTimers.poll == nullptr);
    }

    // A refresh shows only what this device told: with nothing told every value
    // of the page and of the row is blank and cannot be changed, the row's gas is
    // a dash, the chart takes no point, and the refresh stores and sends nothing.
    // Told, the same refresh shows the values and the editability of the page's
    // own rules again: the access level's and the procedure's.
    void untoldFieldsShowNoValue_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("bump");
        QTest::newRow("extended Admin, zero") << false << "Admin" << false;
        QTest::newRow("extended User, zero") << false << "User" << false;
        QTest::newRow("extended Admin, bump test") << false << "Admin" << true;
        QTest::newRow("classic Admin, zero") << true << "Admin" << false;
        QTest::newRow("classic User, bump test") << true << "User" << true;
    }
    void untoldFieldsShowNoValue()
    {
        QFETCH(bool, classic);
        QFETCH(QString, user);
        QFETCH(bool, bump);
        connectAs(classic ? ModelT6 : ModelT8M,
                  classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended, user);
        fillShownFields(classic);
        Calibration_Channel_Chart* chart = row(0)->chartWindow();

        CommandTestAccess::forgetWhatWasTold();
        const QByteArray before = imageSnapshot();
        sim.clearLog();
        // The procedure switched while the gas box is blank: its editability is the
        // procedure's it ends in.
        page()->setMode(bump ? ZeroCalibration : BumpTest);
        page()->setMode(bump ? BumpTest : ZeroCalibration);
        page()->showParameters(0);
        row(0)->addChartPoint(0, 1);
        if (!classic && user == "Admin") {
            page()->showParameters(1);
            QCOMPARE(page()->comboBoxChannelNum->itemText(0), QString("Канал 1-—"));
            page()->showParameters(0);
        }
        QCOMPARE(imageSnapshot(), before);
        QCOMPARE(frameSequence(sim), QStringList());
        for (const ShownField& f : shownFields(classic, bump)) {
            QVERIFY2(fieldShowsUntold(f.widget), qPrintable(f.widget->objectName()));
            QVERIFY2(!fieldEditable(f.widget), qPrintable(f.widget->objectName()));
        }
        QCOMPARE(page()->checkBox_Block_Sound->checkState(), Qt::PartiallyChecked);
        QCOMPARE(row(0)->doubleSpinBoxChan->text(), QString("—"));
        QCOMPARE(row(0)->groupBox_Chan->title(), QString("— Калибровка Сенсора"));
        QCOMPARE(chart->plot()->graph(0)->dataCount(), 0);
        QCOMPARE(chart->plot()->yAxis->label(), QString());
        row(0)->pushButton->click();
        QCOMPARE(chart->windowTitle(), QString("— График сенсора"));
        row(0)->pushButton->click();

        tellShownFields(classic);
        page()->showParameters(0);
        row(0)->addChartPoint(0, 2);
        QCOMPARE(imageSnapshot(), before);
        const bool admin = user == "Admin";
        const QHash<QWidget*, bool> editable = {
            {page()->checkBox_Block_Sound, true},  {page()->checkBox_BlockCalibmenu, admin},
            {page()->spinBoxIntervalBump, admin},  {row(0)->doubleSpinBoxChan, !bump},
            {row(0)->spinBoxIntervalCalib, admin},
        };
        for (const ShownField& f : shownFields(classic, bump)) {
            const QByteArray name = f.widget->objectName().toLatin1();
            QVERIFY2(!fieldShowsUntold(f.widget), name.constData());
            QVERIFY2(fieldEditable(f.widget) == editable.value(f.widget, false), name.constData());
            if (!qIsNaN(f.value))
                QVERIFY2(qFuzzyCompare(shownValue(f.widget), f.value), name.constData());
        }
        for (QCheckBox* lock : {page()->checkBox_Block_Sound, page()->checkBox_BlockCalibmenu}) {
            QCOMPARE(lock->checkState(), Qt::Checked);
            QVERIFY(!lock->isTristate());
        }
        QCOMPARE(row(0)->doubleSpinBoxChan->text(), QString(bump ? "20.0 PPM" : "50.0 PPM"));
        QCOMPARE(row(0)->groupBox_Chan->title(), QString("CO Калибровка Сенсора"));
        QCOMPARE(chart->plot()->graph(0)->dataCount(), 1);
        QCOMPARE(chart->plot()->graph(0)->data()->begin()->value, 12.5);
        QCOMPARE(chart->plot()->yAxis->label(), QString("PPM"));
        row(0)->pushButton->click();
        QCOMPARE(chart->windowTitle(), QString("CO График сенсора"));
        row(0)->pushButton->click();
        if (!classic && admin) {
            page()->showParameters(1);
            QCOMPARE(page()->comboBoxChannelNum->itemText(0), QString("Канал 1-CO"));
            page()->showParameters(0);
        }
        QCOMPARE(frameSequence(sim), QStringList());
    }

    // A value in the displayed unit goes through the channel's unit factor: where
    // the factor rests on something untold, the gas, the concentration and the raw
    // concentration are blank and the chart takes no point, while the readings
    // that need no factor show.
    void displayedUnitNeedsTheFactorTold_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<QString>("field");
        QTest::newRow("extended, molecular weight") << false << "molecularWeight";
        QTest::newRow("extended, correction coefficient") << false << "correctionCoefficient";
        QTest::newRow("extended, format") << false << "format";
        QTest::newRow("classic, LEL coefficient") << true << "lelCoefficient";
    }
    void displayedUnitNeedsTheFactorTold()
    {
        QFETCH(bool, classic);
        QFETCH(QString, field);
        connectAs(classic ? ModelT6 : ModelT8M,
                  classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended, "Admin");
        fillShownFields(classic);
        CommandTestAccess::tellEverything();
        ClassicChannelRecord& c = command.classicChannels[0];
        ExtendedChannelRecord& e = command.extendedChannels[0];
        if (field == "molecularWeight")
            command.markUntold(&e.molecularWeight, sizeof e.molecularWeight);
        else if (field == "correctionCoefficient")
            command.markUntold(&e.correctionCoefficient, sizeof e.correctionCoefficient);
        else if (field == "format")
            command.markUntold(&e.format, sizeof e.format);
        else
            command.markUntold(&c.lelCoefficient, sizeof c.lelCoefficient);
        const QByteArray before = imageSnapshot();
        page()->showParameters(0);
        row(0)->addChartPoint(0, 1);
        QCOMPARE(imageSnapshot(), before);
        Calibration_Channel* r = row(0);
        QVERIFY(fieldShowsUntold(r->doubleSpinBoxChan));
        QVERIFY(fieldShowsUntold(r->doubleSpinBoxChan_1));
        QCOMPARE(fieldShowsUntold(r->doubleSpinBoxChan_2), !classic);
        QVERIFY(!fieldShowsUntold(r->doubleSpinBoxChan_ADC_CURRENT));
        QCOMPARE(r->doubleSpinBoxChan_ADC_CURRENT->value(), 1500.0);
        QVERIFY(!fieldShowsUntold(r->spinBoxIntervalCalib));
        QCOMPARE(r->spinBoxIntervalCalib->value(), 180);
        QCOMPARE(r->chartWindow()->plot()->graph(0)->dataCount(), 0);
        // The unit name is the format word's: shown while that is told.
        QCOMPARE(r->chartWindow()->plot()->yAxis->label(),
                 field == "format" ? QString() : QString("PPM"));
    }

    // A page built while nothing is told (the device's first read failed) blanks
    // its fields before the access level's rules apply: once told, a User still
    // cannot change the lock and the intervals that the User's save leaves out.
    void pageBuiltUntoldKeepsTheLevelsRules()
    {
        connectAs(ModelT8M, SimDetector::Layout::Extended, "User");
        fillShownFields(false);
        CommandTestAccess::forgetWhatWasTold();
        // The rows of the window's page are the tests' rows again afterwards.
        Calibration_Channel* rows[10];
        std::copy(calibrationChannelWidgets, calibrationChannelWidgets + 10, rows);
        const auto restoreRows =
            qScopeGuard([&rows] { std::copy(rows, rows + 10, calibrationChannelWidgets); });
        {
            Calibration built(nullptr);
            QVERIFY(fieldShowsUntold(built.checkBox_BlockCalibmenu));
            QVERIFY(fieldShowsUntold(row(0)->spinBoxIntervalCalib));
            CommandTestAccess::tellEverything();
            built.showParameters(0);
            QVERIFY(!fieldShowsUntold(built.checkBox_BlockCalibmenu));
            QVERIFY(!fieldEditable(built.checkBox_BlockCalibmenu));
            QVERIFY(fieldEditable(built.checkBox_Block_Sound));
            QVERIFY(!fieldEditable(built.spinBoxIntervalBump));
            QCOMPARE(built.spinBoxIntervalBump->value(), 30);
            QVERIFY(!fieldShowsUntold(row(0)->spinBoxIntervalCalib));
            QVERIFY(!fieldEditable(row(0)->spinBoxIntervalCalib));
            QCOMPARE(row(0)->spinBoxIntervalCalib->value(), 180);
            QVERIFY(fieldEditable(row(0)->doubleSpinBoxChan));
        }
    }

    // A gas box that shows no value holds nothing the operator typed: a span
    // confirmation takes no gas from it (its minimum, 0, would otherwise go out as
    // the operator's calibration gas), and the gas the device has not told is not
    // sent either: the row is not ready, and nothing of the calibration goes out.
    void blankGasBoxSendsNoGas()
    {
        connectAs(ModelT8M, SimDetector::Layout::Extended, "Admin");
        prepareChannel0(false, false);
        command.extendedChannels[0].calibrationGas = 50.0f;
        command.markUntold(&command.extendedChannels[0].calibrationGas,
                           sizeof command.extendedChannels[0].calibrationGas);
        page()->ButtoncalibrateSpan->click();
        QVERIFY(fieldShowsUntold(row(0)->doubleSpinBoxChan));
        QVERIFY(row(0)->checkBox->isChecked());
        sim.clearLog();
        page()->ButtoncalibrateSpan->click();
        const QStringList seq = frameSequence(sim);
        QVERIFY2(writesOf(seq).isEmpty(), qPrintable(seq.join(' ')));
        QCOMPARE(sim.holding(0, 262), quint16(0));
        QCOMPARE(sim.holding(0, 263), quint16(0));
        QCOMPARE(command.extendedChannels[0].calibrationGas, 50.0f);
        QCOMPARE(row(0)->labelErrChan->text(), QString("Не считано"));
        const QString unread("Не откалиброваны каналы: 1. Показания каналов 1 не считаны, в "
                             "прибор ничего не записано");
        QCOMPARE(page()->labelStatusInfo->text(), unread);
        QCOMPARE(status(), unread);
    }

    // A point the PC takes is the ADC reading the device reported. A reading this device has
    // not told gives no point, and the row sends nothing at all: no gas value over the old
    // point, no status word; the point keeps what the device told. Told, the same row takes
    // the reading as the point and writes it.
    void pointFromAnUntoldReading_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("span");
        QTest::addColumn<int>("reg");
        QTest::addColumn<QStringList>("toldFrames");
        // Each with the serial number read in front of the first write.
        QTest::newRow("extended zero")
            << false << false << 768 << QStringList{"3/0/299/2", "16/0/768/1"};
        QTest::newRow("extended span")
            << false << true << 769 << QStringList{"3/0/299/2", "16/0/262/2", "16/0/769/1"};
        QTest::newRow("classic zero")
            << true << false << 336 << QStringList{"3/0/285/2", "16/0/336/1", "16/0/547/1"};
        QTest::newRow("classic span")
            << true << true << 337
            << QStringList{"3/0/285/2", "16/0/260/1", "16/0/337/1", "16/0/547/1"};
    }
    void pointFromAnUntoldReading()
    {
        QFETCH(bool, classic);
        QFETCH(bool, span);
        QFETCH(int, reg);
        QFETCH(QStringList, toldFrames);
        connectAs(classic ? ModelT6 : ModelT8M,
                  classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended, "Admin");
        prepareChannel0(classic, false);
        if (span)
            row(0)->doubleSpinBoxChan->setValue(12);
        const quint16& reading = classic ? command.classicChannels[0].adcCurrent
                                         : command.extendedChannels[0].adcCurrent;
        const quint16& point = classic ? (span ? command.classicChannels[0].adcSpanPoint
                                               : command.classicChannels[0].adcZeroPoint)
                                       : (span ? command.extendedChannels[0].adcSpanPoint
                                               : command.extendedChannels[0].adcZeroPoint);
        CommandTestAccess::tellEverything();
        command.markUntold(&reading, sizeof reading);
        QVERIFY(command.told(point));
        sim.clearLog();
        const int bit = span ? 1 : 0;
        const quint16 pointBefore = point;
        QVERIFY(!row(0)->calibrationReady(0, bit));
        QCOMPARE(row(0)->writeCalibration(0, bit), ResultNotSent);
        QVERIFY(command.told(point));
        QCOMPARE(point, pointBefore);
        QCOMPARE(frameSequence(sim), QStringList());
        QCOMPARE(sim.holding(0, reg), quint16(0));
        QCOMPARE(row(0)->labelErrChan->text(), QString("Не считано"));

        command.markTold(&reading, sizeof reading);
        sim.clearLog();
        QCOMPARE(row(0)->writeCalibration(0, bit), ResultOk);
        QVERIFY(command.told(point));
        QCOMPARE(point, quint16(1234));
        QCOMPARE(frameSequence(sim), toldFrames);
        QCOMPARE(sim.holding(0, reg), quint16(1234));
        QCOMPARE(row(0)->labelErrChan->text(), QString("Выполнено"));
    }

    // A ticked row whose point can not be taken makes the whole confirmation send nothing. The
    // poll's read of the ADC readings is refused shortly before the confirmation, which leaves
    // the reading untold (a failed read forgets what the device told): no gas value, no point,
    // no flag or status word and no commit go out, the device's registers stay as they were,
    // and the page says why. A row the device calibrates itself is not asked to, either.
    void unreadReadingSendsNothing_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("span");
        QTest::addColumn<bool>("device");
        QTest::newRow("extended zero PC") << false << false << false;
        QTest::newRow("extended span PC") << false << true << false;
        QTest::newRow("extended zero device") << false << false << true;
        QTest::newRow("classic zero PC") << true << false << false;
        QTest::newRow("classic span PC") << true << true << false;
        QTest::newRow("classic span device") << true << true << true;
    }
    void unreadReadingSendsNothing()
    {
        QFETCH(bool, classic);
        QFETCH(bool, span);
        QFETCH(bool, device);
        seedChannel(0, classic, device);
        connectAs(classic ? ModelT6 : ModelT8M,
                  classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended, "Admin");
        QCOMPARE(adcCurrent(0, classic), quint16(1234));
        QPushButton* button = startCalibration(span, {0});
        QCOMPARE(button->text(), QString("Подтвердить калибровку"));
        sim.addFault(refusedReadingRead(classic, 0));
        page()->pollDevice();
        sim.clearFaults();
        QVERIFY(!command.told(adcCurrent(0, classic)));
        QCOMPARE(button->text(), QString("Подтвердить калибровку"));
        sim.clearLog();
        button->click();
        const QStringList seq = frameSequence(sim);
        QVERIFY2(writesOf(seq).isEmpty(), qPrintable(seq.join(' ')));
        QCOMPARE(calibrationRegisters(0, classic), seededRegisters(classic));
        QCOMPARE(row(0)->labelErrChan->text(), QString("Не считано"));
        const QString unread("Не откалиброваны каналы: 1. Показания каналов 1 не считаны, в "
                             "прибор ничего не записано");
        QCOMPARE(status(), unread);
        QCOMPARE(page()->labelStatusInfo->text(), unread);
        QCOMPARE(button->text(),
                 span ? QString("Калибровать диапазон") : QString("Калибровать ноль"));
        QVERIFY(!calibrationTimers.poll->isActive());
    }

    // Two ticked channels, one of them unread: neither sends anything, also where the other
    // comes first and would have had the device calibrate itself.
    void oneUnreadChannelStopsEveryChannel_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("span");
        QTest::addColumn<bool>("firstByDevice"); // channel 0 calibrated by the device
        QTest::addColumn<int>("unread");
        QTest::addColumn<bool>("byPoll"); // the poll's read refused, else only the reading untold
        QTest::addColumn<QString>("statusText");
        const QString unread1("Не откалиброваны каналы: 1, 2. Показания каналов 1 не считаны, в "
                              "прибор ничего не записано");
        const QString unread2("Не откалиброваны каналы: 1, 2. Показания каналов 2 не считаны, в "
                              "прибор ничего не записано");
        // The refused read of channel 1's block (page 0) forgets everything; channel 2's,
        // read after it, tells that channel's reading again.
        QTest::newRow("extended zero, channel 1's read refused")
            << false << false << false << 0 << true << unread1;
        QTest::newRow("extended span, channel 1 by the device, channel 2 unread")
            << false << true << true << 1 << false << unread2;
        QTest::newRow("classic zero, channel 1 by the device, channel 2 unread")
            << true << false << true << 1 << false << unread2;
        QTest::newRow("classic span, channel 2 unread")
            << true << true << false << 1 << false << unread2;
    }
    void oneUnreadChannelStopsEveryChannel()
    {
        QFETCH(bool, classic);
        QFETCH(bool, span);
        QFETCH(bool, firstByDevice);
        QFETCH(int, unread);
        QFETCH(bool, byPoll);
        QFETCH(QString, statusText);
        seedChannel(0, classic, firstByDevice);
        seedChannel(1, classic, false);
        connectAs(classic ? ModelT6 : ModelT8M,
                  classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended, "Admin");
        QPushButton* button = startCalibration(span, {0, 1});
        if (byPoll) {
            sim.addFault(refusedReadingRead(classic, unread));
            page()->pollDevice();
            sim.clearFaults();
        } else {
            command.markUntold(&adcCurrent(unread, classic), sizeof(quint16));
        }
        QVERIFY(!command.told(adcCurrent(unread, classic)));
        QVERIFY(command.told(adcCurrent(1 - unread, classic)));
        sim.clearLog();
        button->click();
        const QStringList seq = frameSequence(sim);
        QVERIFY2(writesOf(seq).isEmpty(), qPrintable(seq.join(' ')));
        for (int ch : {0, 1})
            QCOMPARE(calibrationRegisters(ch, classic), seededRegisters(classic));
        QCOMPARE(row(unread)->labelErrChan->text(), QString("Не считано"));
        QVERIFY(row(1 - unread)->labelErrChan->text() != QString("Выполнено"));
        QCOMPARE(status(), statusText);
        QCOMPARE(page()->labelStatusInfo->text(), statusText);
    }

    // The gas write whose every echo is wrong: the device took the gas, but the program cannot
    // know it did, and stops the row there. The point is not taken, the device is not asked to
    // calibrate, and nothing is committed: the device keeps its old calibration.
    void unconfirmedGasWriteSavesNothing_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("device");
        QTest::addColumn<QString>("gasWrite");
        QTest::addColumn<QVector<quint16>>("registers"); // of calibrationRegisters, at the end
        // 12 typed: extended f32 0x41400000, classic 12 steps.
        QTest::newRow("extended PC")
            << false << false << "16/0/262/2"
            << QVector<quint16>{0x0000, 0x4140, 0x0023, 0x0000, 1100, 2200};
        QTest::newRow("extended device")
            << false << true << "16/0/262/2"
            << QVector<quint16>{0x0000, 0x4140, 0x0023, 0x0000, 1100, 2200};
        QTest::newRow("classic PC")
            << true << false << "16/0/260/1" << QVector<quint16>{12, 1100, 2200, 0x0003, 0x0180};
        QTest::newRow("classic device")
            << true << true << "16/0/260/1" << QVector<quint16>{12, 1100, 2200, 0x0003, 0x0180};
    }
    void unconfirmedGasWriteSavesNothing()
    {
        QFETCH(bool, classic);
        QFETCH(bool, device);
        QFETCH(QString, gasWrite);
        QFETCH(QVector<quint16>, registers);
        seedChannel(0, classic, device);
        connectAs(classic ? ModelT6 : ModelT8M,
                  classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended, "Admin");
        QPushButton* button = startCalibration(true, {0});
        sim.addFault(SimFault(SimFault::WrongEcho, 16, 0, classic ? 260 : 262));
        sim.clearLog();
        button->click();
        const QStringList seq = frameSequence(sim);
        QCOMPARE(seq.value(0), QString(classic ? "3/0/285/2" : "3/0/299/2"));
        QCOMPARE(folded(writesOf(seq)), QStringList{gasWrite});
        QCOMPARE(calibrationRegisters(0, classic), registers);
        QCOMPARE(row(0)->labelErrChan->text(), QString("Ошибка передачи"));
        const QString notSaved("Не откалиброваны каналы: 1. Ошибка обмена данными, калибровка в "
                               "приборе не сохранена");
        QCOMPARE(status(), notSaved);
        QCOMPARE(page()->labelStatusInfo->text(), notSaved);
    }

    // Two ticked channels, the first write of channel 2 refused (exception 2): channel 1's
    // writes went out before, channel 2 stops at once, and nothing is committed, so the device
    // keeps neither.
    void failedRowStopsTheRest_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("span");
        QTest::addColumn<bool>("device");
        QTest::addColumn<int>("refusedReg"); // channel 2's first write
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("extended zero PC")
            << false << false << false << 768 << QStringList{"16/0/768/1", "16/1/768/1"};
        QTest::newRow("extended span device")
            << false << true << true << 262
            << QStringList{"16/0/262/2", "16/0/548/2", "16/1/262/2"};
        QTest::newRow("classic span PC")
            << true << true << false << 260
            << QStringList{"16/0/260/1", "16/0/337/1", "16/0/547/1", "16/1/260/1"};
    }
    void failedRowStopsTheRest()
    {
        QFETCH(bool, classic);
        QFETCH(bool, span);
        QFETCH(bool, device);
        QFETCH(int, refusedReg);
        QFETCH(QStringList, writes);
        seedChannel(0, classic, device);
        seedChannel(1, classic, device);
        connectAs(classic ? ModelT6 : ModelT8M,
                  classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended, "Admin");
        QPushButton* button = startCalibration(span, {0, 1});
        sim.addFault(SimFault(SimFault::Exception, 16, 1, refusedReg).code(2));
        sim.clearLog();
        button->click();
        const QStringList seq = frameSequence(sim);
        QCOMPARE(seq.value(0), QString(classic ? "3/0/285/2" : "3/0/299/2"));
        QCOMPARE(folded(writesOf(seq)), writes);
        // Channel 2 as it was; channel 1's point or gas went out.
        QCOMPARE(calibrationRegisters(1, classic), seededRegisters(classic));
        if (!device)
            QCOMPARE(sim.holding(0, classic ? (span ? 337 : 336) : (span ? 769 : 768)),
                     quint16(1234));
        for (int ch : {0, 1})
            QCOMPARE(row(ch)->labelErrChan->text(), QString("Ошибка передачи"));
        const QString notSaved("Не откалиброваны каналы: 1, 2. Ошибка обмена данными, калибровка "
                               "в приборе не сохранена");
        QCOMPARE(status(), notSaved);
        QCOMPARE(page()->labelStatusInfo->text(), notSaved);
    }

    // A start refused because nothing of this detector is told (the image forgotten, or a
    // read road that failed on an exception) leaves the page as it was before the click: the
    // procedure's buttons, their texts and the rows' labels; Cancel then changes none of it.
    // Nothing is written.
    void refusedStartLeavesThePage_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("readFails");    // else the image is forgotten
        QTest::addColumn<QStringList>("state"); // before the click, and after
        const QStringList idle = {"Калибровать ноль (enabled)", "Калибровать диапазон (enabled)",
                                  "BUMP Test start (enabled)"};
        const QStringList gas =
            idle + QStringList{"Кал-ый газ:", "Кал-ый газ:", "Кал-ый газ:", "Кал-ый газ:"};
        const QStringList threshold =
            idle + QStringList{"Порог 1:", "Порог 1:", "Порог 1:", "Порог 1:"};
        QTest::newRow("extended BUMP start, forgotten") << false << "bump" << false << gas;
        QTest::newRow("classic BUMP start, forgotten") << true << "bump" << false << gas;
        QTest::newRow("extended BUMP start, read failed") << false << "bump" << true << gas;
        QTest::newRow("classic BUMP start, read failed") << true << "bump" << true << gas;
        // The page was in the bump-test procedure, idle: the refused zero start stays there.
        QTest::newRow("extended zero start, forgotten") << false << "zero" << false << threshold;
        QTest::newRow("classic zero start, read failed") << true << "zero" << true << threshold;
        QTest::newRow("extended span start, read failed") << false << "span" << true << gas;
    }
    void refusedStartLeavesThePage()
    {
        QFETCH(bool, classic);
        QFETCH(QString, start);
        QFETCH(bool, readFails);
        QFETCH(QStringList, state);
        connectAs(classic ? ModelT6 : ModelT8M,
                  classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended, "Admin");
        if (start == "zero")
            page()->setMode(BumpTest);
        QCOMPARE(procedureState(), state);
        if (readFails) {
            sim.addFault(refusedReadingRead(classic, 0));
            click("pushButton_Read_Param");
            sim.clearFaults();
        } else {
            CommandTestAccess::forgetWhatWasTold();
        }
        QVERIFY(!command.wholeImageTold());
        QCOMPARE(procedureState(), state);
        sim.clearLog();
        QPushButton* button = start == "bump"   ? page()->ButtoncalibrateBumpTest
                              : start == "zero" ? page()->ButtoncalibrateZero
                                                : page()->ButtoncalibrateSpan;
        button->click();
        QCOMPARE(procedureState(), state);
        QVERIFY(!calibrationTimers.poll->isActive());
        const QString untold("Параметры этого прибора не считаны, ничего не записано. "
                             "Считайте параметры прибора и повторите запись.");
        QCOMPARE(page()->labelStatusInfo->text(), untold);
        QCOMPARE(status(), untold);
        page()->pushButton_CancelCalibrate->click();
        QCOMPARE(procedureState(), state);
        QVERIFY(!calibrationTimers.poll->isActive());
        const QStringList seq = frameSequence(sim);
        QVERIFY2(writesOf(seq).isEmpty(), qPrintable(seq.join(' ')));
    }

    // Another detector put on the line after the procedure started: the confirmation asks for
    // the serial number before its first write, finds another one and writes nothing, commit
    // included; the status names the detector on the line.
    void anotherDetectorGetsNoCalibration_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("span");
        QTest::addColumn<bool>("device");
        QTest::newRow("extended zero PC") << false << false << false;
        QTest::newRow("extended span device") << false << true << true;
        QTest::newRow("classic span PC") << true << true << false;
        QTest::newRow("classic zero device") << true << false << true;
    }
    void anotherDetectorGetsNoCalibration()
    {
        QFETCH(bool, classic);
        QFETCH(bool, span);
        QFETCH(bool, device);
        const int serialReg = classic ? 285 : 299;
        seedChannel(0, classic, device);
        sim.setHolding32(0, serialReg, 56789);
        connectAs(classic ? ModelT6 : ModelT8M,
                  classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended, "Admin");
        QPushButton* button = startCalibration(span, {0});
        sim.setHolding32(0, serialReg, 12345);
        sim.clearLog();
        button->click();
        const QStringList seq = frameSequence(sim);
        QCOMPARE(seq.value(0), QString(classic ? "3/0/285/2" : "3/0/299/2"));
        QVERIFY2(writesOf(seq).isEmpty(), qPrintable(seq.join(' ')));
        QCOMPARE(calibrationRegisters(0, classic), seededRegisters(classic));
        QVERIFY(row(0)->labelErrChan->text() != QString("Выполнено"));
        const QString another("Не откалиброваны каналы: 1. На линии другой прибор, QRT00012345: "
                              "ничего не записано. Считайте параметры этого прибора.");
        QVERIFY2(status().startsWith("Не откалиброваны каналы: 1. На линии другой прибор, QRT"),
                 qPrintable(status()));
        QCOMPARE(status(), another);
        QCOMPARE(page()->labelStatusInfo->text(), another);
    }

    void elapsedTimeDisplay()
    {
        connectAs(ModelT8M, SimDetector::Layout::Extended, "Admin");
        page()->updateCharts();
        QCOMPARE(page()->lcdNumber->digitCount(), 8);
        page()->pushButton_CancelCalibrate->click();
    }
};

QTEST_MAIN(TestCalibration)
#include "tst_calibration.moc"
