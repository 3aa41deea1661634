// The channel limits page: what the boxes show and what edits store.

#include "channelpage.h"
#include "command.h"
#include "devicesetting_1_window.h"
#include "fieldguards.h"
#include "widgetlookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QtTest>

#include <cmath>

namespace
{

// Sets the format word of classic channel ch through setFormat, the same helper the set-up code
// uses on whole records, so tests only have to name the channel number.
void setClassicFormat(int ch, quint16 f)
{
    setFormat(command.classicChannels[ch], f);
}

// Every field the page fills from the image.
const char* const imageFields[] = {
    "doubleSpinBoxConcCalibGas", "doubleSpinBoxLim_1",    "doubleSpinBoxLim_2",
    "doubleSpinBoxLim_3",        "doubleSpinBoxLim_4",    "doubleSpinBoxLimitTWA",
    "doubleSpinBoxLimitSTEL",    "spinBoxIntervalStel",   "spinBoxIntervalBump",
    "spinBoxIntervalCalib",      "checkBoxLim1IncDec",    "checkBoxLim2IncDec",
    "checkBoxLim3IncDec",        "checkBoxAutoCalibZero", "comboBoxDiscreteness",
    "comboBoxUnitMeas",          "ParamSensgroupBox"};

// Channel 1 of a CO sensor shown in PPM with one decimal, raw values in tenths in
// the classic record: limit 1 at 20.5 falling, limit 2 at 30, limit 3 at 45, range
// top 100, STEL 15, TWA 10, calibration gas 50, STEL over 15 minutes, calibration
// every 180 days, bump test every 30, auto-zero on, the channel on.
void setUpToldChannel(int map)
{
    // The layout is set first because channelField reads command.registerMap to pick the record
    // array, and every later check reads back the record of this layout.
    command.registerMap = quint16(map);
    // With one second per tick, the STEL interval of 15 ticks shows as 15 minutes, which
    // showsOnlyWhatWasTold expects once the image is told.
    command.secondsPerTick = 1.0;
    if (map == ClassicMap) {
        auto& r = command.classicChannels[1];
        setFormat(r, format(0, 0, 1, 1));
        // The top bit of a classic limit word carries the direction; set here, limit 1 is falling.
        // Below that bit, 205 tenths shows as 20.5.
        r.limit1 = 0x8000 | 205;
        r.limit2 = 300;
        r.limit3 = 450;
        r.limit4 = 1000;
        r.stel = 150;
        r.twa = 100;
        r.calibrationGas = 500;
        r.stelInterval = 15;
        r.calibrationInterval = 180;
        // Classic flags hold only auto-zero (0x0008). Limit directions live in the limit words,
        // which is why a classic flags word that is not told blanks only the auto-zero box.
        r.channelFlags = 0x0008;
        r.channelPage = 1;
        // The formula gives the group title "CO Параметры" that the told checks expect.
        qstrncpy(r.gasFormula, "CO", 10);
        // The bump-test interval is a device word, not part of the channel record, so it is set on
        // the device record of the same layout.
        command.classicDevice.bumpTestInterval = 30;
    } else {
        auto& r = command.extendedChannels[1];
        // The extended record stores plain floats, so limits are written as the numbers the page
        // shows: 20.5 rather than 205.
        setFormat(r, format(0, 0, 1, 0));
        r.limit1 = 20.5f;
        r.limit2 = 30;
        r.limit3 = 45;
        r.limit4 = 100;
        r.stel = 15;
        r.twa = 10;
        r.calibrationGas = 50;
        r.stelInterval = 15;
        r.calibrationInterval = 180;
        // Unlike the classic record, a limit's direction is a bit of this flags word, so this word
        // also feeds the three direction boxes.
        r.channelFlags = 0x0400 | 0x0008; // limit 1 falling, auto-zero
        r.channelPage = 1;
        qstrncpy(r.gasFormula, "CO", 10);
        command.extendedDevice.bumpTestInterval = 30;
    }
}

// A word of channel 1's record, by name, in the layout in use.
QPair<void*, size_t> channelField(const QString& name)
{
    // A generic lambda serves both record types, which share these member names, so one list of
    // names covers both layouts.
    const auto pick = [&name](auto& r) -> QPair<void*, size_t> {
        if (name == "limit1")
            return {&r.limit1, sizeof r.limit1};
        if (name == "channelFlags")
            return {&r.channelFlags, sizeof r.channelFlags};
        if (name == "molecularWeight")
            return {&r.molecularWeight, sizeof r.molecularWeight};
        if (name == "format")
            return {&r.format, sizeof r.format};
        if (name == "displayDivisor")
            return {&r.displayDivisor, sizeof r.displayDivisor};
        if (name == "channelPage")
            return {&r.channelPage, sizeof r.channelPage};
        if (name == "stelInterval")
            return {&r.stelInterval, sizeof r.stelInterval};
        if (name == "twa")
            return {&r.twa, sizeof r.twa};
        if (name == "sensorType")
            return {&r.sensorType, sizeof r.sensorType};
        // An unknown name stops the test run at once; the return after it only gives the lambda a
        // value of its declared type.
        qFatal("no field %s", qPrintable(name));
        return {nullptr, 0};
    };
    // The bump-test interval sits in the device record, not in the channel's, so it is resolved
    // before the per-channel lookup, with its size given as 2 bytes.
    if (name == "bumpTestInterval")
        return command.registerMap == ClassicMap
                   ? QPair<void*, size_t>{&command.classicDevice.bumpTestInterval, 2}
                   : QPair<void*, size_t>{&command.extendedDevice.bumpTestInterval, 2};
    // Channel 1 matches the channel that setUpToldChannel fills and that the pages in the
    // told-field tests show.
    return command.registerMap == ClassicMap ? pick(command.classicChannels[1])
                                             : pick(command.extendedChannels[1]);
}

} // namespace

// Each slot builds a DeviceSetting_1_Window over a prepared command image, then checks what the
// boxes show or what an edit writes back into the records.
class TestDeviceSetting1 : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, so each test starts from a fresh channel image.
    void init() { resetChannelPageImage(); }
    // Back offline, where everything counts as told.
    void cleanup()
    {
        // Setting connected back to 0 and telling everything keeps a test that marked words untold
        // from blanking the page of the next test.
        command.connected = 0;
        CommandTestAccess::tellEverything();
    }

    void classicLimitKeepsDirection()
    {
        command.registerMap = ClassicMap;
        // An all-zero format gives a scale of 1, so raw and shown values match: 1200 raw shows as
        // 1200.
        setClassicFormat(1, format(0, 0, 0, 0));
        command.classicChannels[1].channelPage = 1;
        // The direction bit is set above 1200, so the direction box must start unchecked.
        command.classicChannels[1].limit1 = 0x8000 | 1200;
        DeviceSetting_1_Window page(nullptr, 1);
        QVERIFY(!child<QCheckBox>(page, "checkBoxLim1IncDec")->isChecked());
        // An edit of the value keeps the direction bit: 0x8000 | 800 is 0x8320.
        child<QDoubleSpinBox>(page, "doubleSpinBoxLim_1")->setValue(800);
        QCOMPARE(command.classicChannels[1].limit1, quint16(0x8320));
        // Checking the box clears only the top bit, leaving the value 800 in place.
        child<QCheckBox>(page, "checkBoxLim1IncDec")->setChecked(true);
        QCOMPARE(command.classicChannels[1].limit1, quint16(800));
        QCOMPARE(child<QCheckBox>(page, "checkBoxLim1IncDec")->text(), QString("Возр."));
    }

    // Raw values never wrap into the direction bit or past 16 bits.
    void classicMaximaFollowTheRawRange()
    {
        command.registerMap = ClassicMap;
        setClassicFormat(0, format(0, 0, 0, 0));
        DeviceSetting_1_Window page(nullptr, 0);
        auto* lim = child<QDoubleSpinBox>(page, "doubleSpinBoxLim_2");
        // Under the direction bit only 15 bits remain, so the box for limit 2 tops out at 32767.
        QCOMPARE(lim->maximum(), 32767.0);
        // setValue clamps to the box maximum, so the word stores 32767 rather than 60000 spilling
        // into the direction bit.
        lim->setValue(60000);
        QCOMPARE(command.classicChannels[0].limit2, quint16(32767));
        // The TWA word carries no direction bit, so its box spans the full 16-bit range.
        QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxLimitTWA")->maximum(), 65535.0);
    }

    void classicRoundsHalfToEven_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<int>("raw");
        // Each row pairs a typed value with its raw word at a scale of 0.5, so raw = typed / 0.5.
        // A tie rounds to the even integer: 2.5 gives 2 and 3.5 gives 4, while 1.5 gives exactly
        // 3.
        QTest::newRow("1.25 -> 2.5 -> 2") << 1.25 << 2;
        QTest::newRow("1.75 -> 3.5 -> 4") << 1.75 << 4;
        QTest::newRow("1.5 -> 3") << 1.5 << 3;
    }
    void classicRoundsHalfToEven()
    {
        QFETCH(double, typed);
        QFETCH(int, raw);
        command.registerMap = ClassicMap;
        // PPM shown as mg/m3 with M = 5 (factor 5), raw values in tenths: scale 0.5.
        setClassicFormat(0, format(1, 0, 2, 1));
        command.classicChannels[0].molecularWeight = 5;
        DeviceSetting_1_Window page(nullptr, 0);
        child<QDoubleSpinBox>(page, "doubleSpinBoxLimitSTEL")->setValue(typed);
        // The raw STEL word is compared as an int so that the data column can hold plain integers.
        QCOMPARE(int(command.classicChannels[0].stel), raw);
    }

    void extendedStoresBaseUnit()
    {
        command.registerMap = ExtendedMap;
        auto& r = command.extendedChannels[2];
        r.format = format(1, 0, 1, 0); // PPM shown as mg/m3
        // With molecular weight 2, the page shows twice the stored base value, so typing 10 stores
        // 5 and typing 3 in TWA stores 1.5.
        r.molecularWeight = 2;
        // The format is assigned directly rather than through setFormat, so the first display
        // divisor is set by hand.
        r.displayDivisor[0] = 10;
        DeviceSetting_1_Window page(nullptr, 2);
        child<QDoubleSpinBox>(page, "doubleSpinBoxLim_3")->setValue(10);
        QCOMPARE(r.limit3, 5.0f);
        // Unchecking the direction box of limit 3 sets bit 12 of the flags word; in this layout
        // directions are flag bits, not part of the float.
        child<QCheckBox>(page, "checkBoxLim3IncDec")->setChecked(false);
        QCOMPARE(r.channelFlags & (1u << 12), 1u << 12);
        child<QDoubleSpinBox>(page, "doubleSpinBoxLimitTWA")->setValue(3);
        QCOMPARE(r.twa, 1.5f);
    }

    // A refresh only shows: values a box cannot hold exactly stay as the device sent them.
    void refreshLeavesTheImage_data()
    {
        QTest::addColumn<int>("map");
        QTest::newRow("classic") << int(ClassicMap);
        QTest::newRow("extended") << int(ExtendedMap);
    }
    void refreshLeavesTheImage()
    {
        QFETCH(int, map);
        command.registerMap = quint16(map);
        // At 0.9375 per tick, minutes and ticks disagree: 15 ticks show as 14, and only the
        // reverse rounding turns 14 back into 15.
        command.secondsPerTick = 0.9375;
        if (map == ClassicMap) {
            auto& r = command.classicChannels[0];
            setClassicFormat(0, format(0, 0, 0, 2)); // shown without decimals, raw in hundredths
            // 12345 hundredths, shown with no decimals, is 123.45; the box can only hold it
            // rounded, so storing the box back would change the word.
            r.limit1 = 0x8000 | 12345;
            r.limit2 = 32767;
            r.limit4 = 65535;
            r.stel = 12399;
            // One hundredth shows as 0 with no decimals.
            r.twa = 1;
            r.stelInterval = 15;
            // Both auto-zero bits are set at once. A checkbox edit leaves only one of them (see
            // autoZero), so a refresh that stored the box state would alter this word.
            r.channelFlags = 0x0004 | 0x0008;
        } else {
            auto& r = command.extendedChannels[0];
            r.format = format(0, 0, 1, 0);
            r.displayDivisor[0] = 10;
            r.limit1 = 12.345f;
            r.limit2 = 1e9f; // beyond the box
            // 0.04 cannot be shown exactly at one decimal, and -3 is a negative TWA.
            r.stel = 0.04f;
            r.twa = -3;
            r.stelInterval = 15;
            r.channelFlags = 0x0004 | 0x0400;
        }
        // Both layouts' channel 0 records are captured byte for byte, whichever layout is active,
        // so a stray write into either shows up.
        QByteArray before(reinterpret_cast<const char*>(&command.classicChannels[0]),
                          sizeof(ClassicChannelRecord));
        before += QByteArray(reinterpret_cast<const char*>(&command.extendedChannels[0]),
                             sizeof(ExtendedChannelRecord));
        DeviceSetting_1_Window page(nullptr, 0);
        // Both the constructor and the explicit refresh fill the boxes, and the image must come
        // out untouched after both.
        page.showParameters(0);
        QByteArray after(reinterpret_cast<const char*>(&command.classicChannels[0]),
                         sizeof(ClassicChannelRecord));
        after += QByteArray(reinterpret_cast<const char*>(&command.extendedChannels[0]),
                            sizeof(ExtendedChannelRecord));
        QCOMPARE(after, before);
    }

    void stelInterval_data()
    {
        QTest::addColumn<double>("tick");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("shown");
        // 15 × 0.9375 = 14.0625, shown as 14; 14 / 0.9375 ≈ 14.93, which rounds back to 15 ticks.
        QTest::newRow("15 ticks of 0.9375") << 0.9375 << 15 << 14;
        // 16 × 0.9375 is exactly 15.
        QTest::newRow("16 ticks of 0.9375") << 0.9375 << 16 << 15;
        QTest::newRow("30 ticks of 1") << 1.0 << 30 << 30;
    }
    void stelInterval()
    {
        QFETCH(double, tick);
        QFETCH(int, ticks);
        QFETCH(int, shown);
        // Both conversions are checked, so each row is a round trip from ticks to minutes and
        // back.
        QCOMPARE(stelMinutesFromTicks(quint16(ticks), tick), shown);
        QCOMPARE(int(stelTicksFromMinutes(shown, tick)), ticks);
    }

    // Minutes that fall on half a tick go to the even tick, not always up.
    void stelTicksTiesToEven_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("ticks");
        // At 2.0 per tick, 3 minutes is 1.5 ticks and gives 2, 5 is 2.5 and gives 2, and 7 is 3.5
        // and gives 4.
        QTest::newRow("1.5 ticks") << 3 << 2;
        QTest::newRow("2.5 ticks") << 5 << 2;
        QTest::newRow("3.5 ticks") << 7 << 4;
    }
    void stelTicksTiesToEven()
    {
        QFETCH(int, minutes);
        QFETCH(int, ticks);
        QCOMPARE(int(stelTicksFromMinutes(minutes, 2.0)), ticks);
    }

    void unitChoiceStoresFormat()
    {
        command.registerMap = ExtendedMap;
        auto& r = command.extendedChannels[0];
        // Bit 11 is set, 2 sits in bits 2-3 and 1 in bits 0-1.
        r.format = quint16((1u << 11) | (2 << 2) | 1); // device-calibrated, base %LEL, shown mg/m3
        DeviceSetting_1_Window page(nullptr, 0);
        auto* units = child<QComboBox>(page, "comboBoxUnitMeas");
        // For this kind and base unit the list has three entries, and index 0 matches the shown
        // code 1, so an index runs one below the stored code.
        QCOMPARE(units->count(), 3);
        QCOMPARE(units->itemText(0), QString("mg/m3"));
        QCOMPARE(units->currentIndex(), 0);
        // invokeMethod calls the slot by name as a user activation would. Index 2 stores code 3 in
        // the low two bits.
        QMetaObject::invokeMethod(&page, "on_comboBoxUnitMeas_activated", Q_ARG(int, 2));
        QCOMPARE(r.format & 3, 3);
        // Discreteness index 2 stores 2 in bits 4-5 and sets the first display divisor to 100.
        QMetaObject::invokeMethod(&page, "on_comboBoxDiscreteness_activated", Q_ARG(int, 2));
        QCOMPARE((r.format >> 4) & 3, 2);
        QCOMPARE(r.displayDivisor[0], quint16(100));
    }

    void rowsByKind_data()
    {
        QTest::addColumn<int>("kindBits");
        QTest::addColumn<bool>("stelRows");
        QTest::addColumn<bool>("unitRows");
        QTest::newRow("plain") << 0 << true << true;
        // Bit 9 alone hides both the STEL/TWA rows and the unit rows. Bit 10 hides only the STEL
        // rows, and bit 12 together with bit 9 brings the unit rows back.
        QTest::newRow("oxygen") << int(1u << 9) << false << false;
        QTest::newRow("kind 10") << int(1u << 10) << false << true;
        QTest::newRow("oxygen and kind 12") << int((1u << 9) | (1u << 12)) << false << true;
    }
    void rowsByKind()
    {
        QFETCH(int, kindBits);
        QFETCH(bool, stelRows);
        QFETCH(bool, unitRows);
        command.registerMap = ExtendedMap;
        command.extendedChannels[0].format = quint16(kindBits);
        DeviceSetting_1_Window page(nullptr, 0);
        // isVisible is true only while the page itself is shown, so the page is shown before the
        // rows are checked.
        page.show();
        QCOMPARE(child<QWidget>(page, "doubleSpinBoxLimitTWA")->isVisible(), stelRows);
        QCOMPARE(child<QWidget>(page, "spinBoxIntervalStel")->isVisible(), stelRows);
        QCOMPARE(child<QWidget>(page, "comboBoxUnitMeas")->isVisible(), unitRows);
        QCOMPARE(child<QWidget>(page, "label_17")->isVisible(), unitRows);
    }

    void channelOnOff()
    {
        command.registerMap = ClassicMap;
        command.classicChannels[3].channelPage = 3;
        DeviceSetting_1_Window page(nullptr, 3);
        auto* group = child<QGroupBox>(page, "ParamSensgroupBox");
        QVERIFY(group->isCheckable());
        QVERIFY(group->isChecked());
        // Unchecking stores 7 in the on/off word; checking again stores the channel's own number,
        // 3.
        QMetaObject::invokeMethod(&page, "on_ParamSensgroupBox_clicked", Q_ARG(bool, false));
        QCOMPARE(command.classicChannels[3].channelPage, quint16(7));
        QMetaObject::invokeMethod(&page, "on_ParamSensgroupBox_clicked", Q_ARG(bool, true));
        QCOMPARE(command.classicChannels[3].channelPage, quint16(3));

        // For this model the group box is not checkable at all, so the channel cannot be switched
        // off from here.
        command.modelCode = ModelT2Classic;
        DeviceSetting_1_Window t2(nullptr, 0);
        QVERIFY(!child<QGroupBox>(t2, "ParamSensgroupBox")->isCheckable());
    }

    void autoZero()
    {
        command.registerMap = ExtendedMap;
        // Only 0x0004 is set; checking the box stores 0x0008 and clears 0x0004.
        command.extendedChannels[0].channelFlags = 0x0004;
        DeviceSetting_1_Window page(nullptr, 0);
        auto* box = child<QCheckBox>(page, "checkBoxAutoCalibZero");
        QCOMPARE(box->text(), QString("Выкл")); // the form's own text until the state changes
        box->setChecked(true);
        QCOMPARE(command.extendedChannels[0].channelFlags, quint32(0x0008));
        QCOMPARE(box->text(), QString("Вкл."));
    }

    // A never-read image (divisors 0) shows sane numbers.
    void zeroDivisors()
    {
        command.registerMap = ClassicMap;
        // The display divisors are still 0 here, so raw 100 must show as 100 and the box maximum
        // must stay finite rather than coming from a division by zero.
        command.classicChannels[0].limit1 = 100;
        DeviceSetting_1_Window page(nullptr, 0);
        const double v = child<QDoubleSpinBox>(page, "doubleSpinBoxLim_1")->value();
        QVERIFY(std::isfinite(v));
        QCOMPARE(v, 100.0);
        QVERIFY(std::isfinite(child<QDoubleSpinBox>(page, "doubleSpinBoxLim_1")->maximum()));
    }

    void titleAndReadOnlyFields()
    {
        command.registerMap = ExtendedMap;
        memcpy(command.extendedChannels[0].gasFormula, "CH4CH4CH4C", 10); // full, no terminator
        command.extendedChannels[0].calibrationInterval = 180;
        command.extendedDevice.bumpTestInterval = 30;
        DeviceSetting_1_Window page(nullptr, 0);
        // The title takes all 10 bytes and stops there instead of reading past the array.
        QCOMPARE(child<QGroupBox>(page, "ParamSensgroupBox")->title(),
                 QString("CH4CH4CH4C Параметры"));
        // The interval boxes still show their values even though the form makes them read-only.
        QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalCalib")->value(), 180);
        QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalBump")->value(), 30);
    }

    // A device that has told nothing: every field blank and read-only, and the refresh
    // stores nothing. Once told, the same page shows the device's values, editable as
    // the form makes them.
    void showsOnlyWhatWasTold_data()
    {
        QTest::addColumn<int>("map");
        QTest::newRow("classic") << int(ClassicMap);
        QTest::newRow("extended") << int(ExtendedMap);
    }
    void showsOnlyWhatWasTold()
    {
        QFETCH(int, map);
        setUpToldChannel(map);
        command.connected = 1; // no port: nothing may be sent
        // The set-up values stay in the image, but after this the page may not show any of them.
        CommandTestAccess::forgetWhatWasTold();
        // The snapshot is taken before the page exists, and every refresh below must leave it
        // equal.
        const QByteArray before = imageSnapshot();
        DeviceSetting_1_Window page(nullptr, 1);
        page.showParameters(1);
        QCOMPARE(imageSnapshot(), before);
        // Each field filled from the image must both show the untold state and refuse edits.
        for (const char* name : imageFields) {
            QWidget* w = child<QWidget>(page, name);
            QVERIFY2(fieldShowsUntold(w), name);
            QVERIFY2(!changeable(w), name);
        }
        QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxLim_1")->text(), QString("—"));
        QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalStel")->text(), QString("—"));
        QCOMPARE(child<QComboBox>(page, "comboBoxUnitMeas")->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(page, "comboBoxDiscreteness")->currentIndex(), -1);
        auto* direction = child<QCheckBox>(page, "checkBoxLim1IncDec");
        // An untold direction shows as partially checked with a dash label; once told, the box
        // stops being tristate.
        QCOMPARE(direction->checkState(), Qt::PartiallyChecked);
        QCOMPARE(direction->text(), QString("—"));
        QCOMPARE(child<QCheckBox>(page, "checkBoxAutoCalibZero")->text(), QString("—"));
        auto* group = child<QGroupBox>(page, "ParamSensgroupBox");
        QCOMPARE(group->title(), QString("— Параметры"));
        // An untold on/off word leaves the group not checkable, so the channel cannot be switched.
        QVERIFY(!group->isCheckable());

        // Telling everything lets the same page show the set-up values on a second refresh.
        CommandTestAccess::tellEverything();
        page.showParameters(1);
        QCOMPARE(imageSnapshot(), before);
        for (const char* name : imageFields)
            QVERIFY2(!fieldShowsUntold(child<QWidget>(page, name)), name);
        const auto spin = [&page](const char* name) { return child<QDoubleSpinBox>(page, name); };
        // Classic raw 205 under the direction bit, at one decimal, shows 20.5, the same as the
        // extended float.
        QCOMPARE(spin("doubleSpinBoxLim_1")->value(), 20.5);
        QCOMPARE(spin("doubleSpinBoxLim_2")->value(), 30.0);
        QCOMPARE(spin("doubleSpinBoxLim_3")->value(), 45.0);
        QCOMPARE(spin("doubleSpinBoxLim_4")->value(), 100.0);
        QCOMPARE(spin("doubleSpinBoxLimitSTEL")->value(), 15.0);
        QCOMPARE(spin("doubleSpinBoxLimitTWA")->value(), 10.0);
        QCOMPARE(spin("doubleSpinBoxConcCalibGas")->value(), 50.0);
        QCOMPARE(spin("doubleSpinBoxLim_1")->text(), QString("20.5 PPM"));
        // 15 ticks at one second per tick show as 15.
        QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalStel")->value(), 15);
        QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalCalib")->value(), 180);
        QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalBump")->value(), 30);
        QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalBump")->text(), QString("30 дн."));
        // Limit 1 is falling and unchecked, while limit 2 is set rising and checked.
        QCOMPARE(direction->checkState(), Qt::Unchecked);
        QCOMPARE(direction->text(), QString("Убыв."));
        QVERIFY(!direction->isTristate());
        QCOMPARE(child<QCheckBox>(page, "checkBoxLim2IncDec")->checkState(), Qt::Checked);
        QCOMPARE(child<QCheckBox>(page, "checkBoxLim2IncDec")->text(), QString("Возр."));
        QCOMPARE(child<QCheckBox>(page, "checkBoxAutoCalibZero")->checkState(), Qt::Checked);
        QCOMPARE(child<QCheckBox>(page, "checkBoxAutoCalibZero")->text(), QString("Вкл."));
        QCOMPARE(child<QComboBox>(page, "comboBoxDiscreteness")->currentText(), QString("X,X"));
        QCOMPARE(child<QComboBox>(page, "comboBoxUnitMeas")->currentText(), QString("PPM"));
        QCOMPARE(group->title(), QString("CO Параметры"));
        QVERIFY(group->isCheckable());
        QVERIFY(group->isChecked());
        // The form's editability: the range top and the two intervals only show.
        for (const char* name : imageFields) {
            const bool readOnly = !qstrcmp(name, "doubleSpinBoxLim_4") ||
                                  !qstrcmp(name, "spinBoxIntervalBump") ||
                                  !qstrcmp(name, "spinBoxIntervalCalib");
            QVERIFY2(changeable(child<QWidget>(page, name)) == !readOnly, name);
        }
        QCOMPARE(spin("doubleSpinBoxLim_1")->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
        QCOMPARE(spin("doubleSpinBoxLim_1")->specialValueText(), QString());
        QCOMPARE(spin("doubleSpinBoxLim_4")->buttonSymbols(), QAbstractSpinBox::NoButtons);

        // And an edit stores again.
        spin("doubleSpinBoxLim_2")->setValue(31);
        // 31 at one raw decimal stores 310 in the classic word and 31.0 in the extended float.
        if (map == ClassicMap)
            QCOMPARE(command.classicChannels[1].limit2, quint16(310));
        else
            QCOMPARE(command.extendedChannels[1].limit2, 31.0f);
    }

    // One word untold among told ones blanks only the fields that show it or are
    // shown through it (the unit conversion of every concentration).
    void oneWordUntold_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("blank");
        // Each box shown through the unit conversion, which blanks as a whole when the molecular
        // weight, the divisors or the format is untold.
        const QStringList concentrations{"doubleSpinBoxConcCalibGas", "doubleSpinBoxLim_1",
                                         "doubleSpinBoxLim_2",        "doubleSpinBoxLim_3",
                                         "doubleSpinBoxLim_4",        "doubleSpinBoxLimitTWA",
                                         "doubleSpinBoxLimitSTEL"};
        // A classic limit word carries its direction, so both the value and its box blank
        // together.
        QTest::newRow("classic limit 1, with its direction bit")
            << int(ClassicMap) << "limit1"
            << QStringList{"doubleSpinBoxLim_1", "checkBoxLim1IncDec"};
        QTest::newRow("extended limit 1")
            << int(ExtendedMap) << "limit1" << QStringList{"doubleSpinBoxLim_1"};
        // Classic flags hold only auto-zero, so only that box blanks; the extended flags also hold
        // the three directions.
        QTest::newRow("classic channel flags")
            << int(ClassicMap) << "channelFlags" << QStringList{"checkBoxAutoCalibZero"};
        QTest::newRow("extended channel flags, with the directions")
            << int(ExtendedMap) << "channelFlags"
            << QStringList{"checkBoxLim1IncDec", "checkBoxLim2IncDec", "checkBoxLim3IncDec",
                           "checkBoxAutoCalibZero"};
        for (int map : {int(ClassicMap), int(ExtendedMap)}) {
            const char* name = map == ClassicMap ? "classic" : "extended";
            QTest::addRow("%s TWA", name) << map << "twa" << QStringList{"doubleSpinBoxLimitTWA"};
            QTest::addRow("%s molecular weight", name)
                << map << "molecularWeight" << concentrations;
            QTest::addRow("%s display divisors", name) << map << "displayDivisor" << concentrations;
            QTest::addRow("%s format", name)
                << map << "format"
                << concentrations + QStringList{"comboBoxDiscreteness", "comboBoxUnitMeas"};
            QTest::addRow("%s on/off word", name)
                << map << "channelPage" << QStringList{"ParamSensgroupBox"};
            QTest::addRow("%s STEL interval", name)
                << map << "stelInterval" << QStringList{"spinBoxIntervalStel"};
            QTest::addRow("%s bump-test interval", name)
                << map << "bumpTestInterval" << QStringList{"spinBoxIntervalBump"};
            // A plain sensor's units do not depend on the sensor type.
            QTest::addRow("%s sensor type", name) << map << "sensorType" << QStringList();
        }
    }
    void oneWordUntold()
    {
        QFETCH(int, map);
        QFETCH(QString, field);
        QFETCH(QStringList, blank);
        setUpToldChannel(map);
        command.connected = 1;
        CommandTestAccess::tellEverything();
        // Only the bytes of the named word are marked untold after everything has been told.
        const QPair<void*, size_t> untold = channelField(field);
        command.markUntold(untold.first, untold.second);
        const QByteArray before = imageSnapshot();
        DeviceSetting_1_Window page(nullptr, 1);
        page.showParameters(1);
        QCOMPARE(imageSnapshot(), before);
        for (const char* name : imageFields) {
            QWidget* w = child<QWidget>(page, name);
            // A field is blank exactly when the row lists it, and a blank field must also refuse
            // edits.
            QVERIFY2(fieldShowsUntold(w) == blank.contains(name), name);
            if (blank.contains(name))
                QVERIFY2(!changeable(w), name);
        }
        // The gas formula stays told in every row, so the title keeps CO.
        QCOMPARE(child<QGroupBox>(page, "ParamSensgroupBox")->title(), QString("CO Параметры"));
        // Only the row for the on/off word makes the group not checkable.
        QCOMPARE(child<QGroupBox>(page, "ParamSensgroupBox")->isCheckable(),
                 field != "channelPage");
    }

    // Older T6 Max firmware has no sensor-type register: a device-calibrated module
    // with PPM as its base unit then has no known unit list, and only that choice
    // stays blank.
    void unitChoiceWaitsForTheSensorType_data()
    {
        QTest::addColumn<int>("kindBits");
        QTest::addColumn<int>("baseUnit");
        QTest::addColumn<bool>("blank");
        // Only a device-calibrated module (bit 11) with base unit 0 leaves the unit list unknown
        // while the sensor type is untold.
        QTest::newRow("module, base PPM") << int(1u << 11) << 0 << true;
        QTest::newRow("module, base %LEL") << int(1u << 11) << 2 << false;
        QTest::newRow("thermocatalytic") << int(1u << 12) << 0 << false;
        QTest::newRow("plain") << 0 << 0 << false;
    }
    void unitChoiceWaitsForTheSensorType()
    {
        QFETCH(int, kindBits);
        QFETCH(int, baseUnit);
        QFETCH(bool, blank);
        setUpToldChannel(ClassicMap);
        auto& r = command.classicChannels[1];
        r.format = quint16(kindBits | format(1, baseUnit, 1, 1));
        // The sensor type gets a value and is then marked untold, so only the fact that it is
        // untold affects the page.
        r.sensorType = 1u << 3;
        command.connected = 1;
        CommandTestAccess::tellEverything();
        command.markUntold(&r.sensorType, sizeof r.sensorType);
        DeviceSetting_1_Window page(nullptr, 1);
        page.showParameters(1);
        auto* units = child<QComboBox>(page, "comboBoxUnitMeas");
        QCOMPARE(fieldShowsUntold(units), blank);
        // A blank unit box is also disabled and has no selection, while the discreteness and
        // concentration boxes still show values.
        QCOMPARE(units->isEnabled(), !blank);
        QCOMPARE(units->currentIndex() == -1, blank);
        QVERIFY(!fieldShowsUntold(child<QWidget>(page, "comboBoxDiscreteness")));
        QVERIFY(!fieldShowsUntold(child<QWidget>(page, "doubleSpinBoxLim_2")));
    }
};

// QTEST_MAIN supplies main, which runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestDeviceSetting1)
#include "test_devicesetting1.moc"
