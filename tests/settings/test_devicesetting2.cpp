// The channel sensor page: what the boxes show and what edits store.

#include "channelpage.h"
#include "command.h"
#include "devicesetting_2_window.h"
#include "fieldguards.h"
#include "widgetlookup.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

#include <cstring>

namespace
{

// Copies exactly size bytes, zeros included, so comparisons see both the padding and a missing
// terminator.
QByteArray field(const char* f, int size)
{
    return QByteArray(f, size);
}

// Every field the page fills from the image in the extended layout (the classic one
// has no sensor serial).
const char* const imageFields[] = {"lineEditSerialNum",          "lineEditMolecularForm",
                                   "doubleSpinBoxNumFormulaGas", "doubleSpinBoxMolecularWeight",
                                   "doubleSpinBoxLELCoeff",      "doubleSpinBoxLim_4",
                                   "doubleSpinBoxHist_1",        "comboBoxDiscreteness",
                                   "comboBoxUnitMeas",           "comboBoxDiscreteness_2",
                                   "comboBoxUnitMeas_2",         "spinBoxIntervalBump",
                                   "spinBoxIntervalCalib",       "ParamSensgroupBox"};

// The classic layout has no sensor serial, so its field checks skip lineEditSerialNum.
QList<const char*> shownFields(int map)
{
    QList<const char*> fields;
    for (const char* name : imageFields)
        if (map == ExtendedMap || qstrcmp(name, "lineEditSerialNum"))
            fields << name;
    return fields;
}

// Channel 2 of a CO sensor shown in PPM with one decimal (raw tenths in the classic
// record): range top 100, hysteresis 2.5, molecular weight 28.01, LEL coefficient 5,
// formula number 17, calibration every 180 days, bump test every 30, the channel on;
// the extended record also has the serial SN-0042.
void setUpToldChannel(int map)
{
    // The layout is set first because channelField and the checks read back the record of this
    // layout.
    command.registerMap = quint16(map);
    if (map == ClassicMap) {
        auto& r = command.classicChannels[2];
        // One decimal over raw tenths: 1000 shows as 100.0 and hysteresis 25 as 2.5, matching the
        // extended floats set below.
        setFormat(r, format(0, 0, 1, 1));
        r.limit4 = 1000;
        r.hysteresis = 25;
        r.molecularWeight = 28.01f;
        r.lelCoefficient = 5;
        r.formulaGasNumber = 17;
        r.calibrationInterval = 180;
        r.channelPage = 2;
        qstrncpy(r.gasFormula, "CO", 10);
        command.classicDevice.bumpTestInterval = 30;
    } else {
        auto& r = command.extendedChannels[2];
        setFormat(r, format(0, 0, 1, 0));
        r.limit4 = 100;
        r.hysteresis = 2.5f;
        r.molecularWeight = 28.01f;
        r.lelCoefficient = 5;
        r.formulaGasNumber = 17;
        r.calibrationInterval = 180;
        r.channelPage = 2;
        qstrncpy(r.gasFormula, "CO", 10);
        // The 14-byte serial exists only in the extended record.
        qstrncpy(r.sensorSerial, "SN-0042", 14);
        command.extendedDevice.bumpTestInterval = 30;
    }
}

// A field of channel 2's record, by name, in the layout in use.
QPair<void*, size_t> channelField(const QString& name)
{
    // A generic lambda serves both record types, which share these member names.
    const auto pick = [&name](auto& r) -> QPair<void*, size_t> {
        if (name == "gasFormula")
            return {r.gasFormula, sizeof r.gasFormula};
        if (name == "molecularWeight")
            return {&r.molecularWeight, sizeof r.molecularWeight};
        if (name == "lelCoefficient")
            return {&r.lelCoefficient, sizeof r.lelCoefficient};
        if (name == "hysteresis")
            return {&r.hysteresis, sizeof r.hysteresis};
        if (name == "formulaGasNumber")
            return {&r.formulaGasNumber, sizeof r.formulaGasNumber};
        if (name == "calibrationInterval")
            return {&r.calibrationInterval, sizeof r.calibrationInterval};
        if (name == "format")
            return {&r.format, sizeof r.format};
        if (name == "channelPage")
            return {&r.channelPage, sizeof r.channelPage};
        // An unknown name stops the test run; the return after it only gives the lambda a value of
        // its declared type.
        qFatal("no field %s", qPrintable(name));
        return {nullptr, 0};
    };
    // sensorSerial exists only in the extended record, so it is taken from there whatever the
    // layout, as 14 bytes.
    if (name == "sensorSerial")
        return {command.extendedChannels[2].sensorSerial, 14};
    // Channel 2 matches the channel that setUpToldChannel fills and the told tests show.
    return command.registerMap == ClassicMap ? pick(command.classicChannels[2])
                                             : pick(command.extendedChannels[2]);
}

} // namespace

// Each slot builds a DeviceSetting_2_Window over a prepared command image, then checks what the
// boxes show or what an edit writes back.
class TestDeviceSetting2 : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, so each test starts from a fresh channel image.
    void init() { resetChannelPageImage(); }
    // Back offline, where everything counts as told.
    void cleanup()
    {
        // This keeps untold words marked by one test from blanking the page of the next.
        command.connected = 0;
        CommandTestAccess::tellEverything();
    }

    // 28.01 + 0.005 = 28.015, times 100 and truncated: 2801.
    void classicMolecularWeightInHundredths()
    {
        command.registerMap = ClassicMap;
        setFormat(command.classicChannels[0], format(1, 0, 0, 0));
        DeviceSetting_2_Window page(nullptr, 0);
        child<QDoubleSpinBox>(page, "doubleSpinBoxMolecularWeight")->setValue(28.01);
        // The expected value is 2801 / 100 as a float rather than 28.01f, because the stored
        // weight passes through whole hundredths.
        QCOMPARE(command.classicChannels[0].molecularWeight, 2801.0f / 100);
    }

    void serialNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        // 14 characters fill the field with no terminator, and a shorter text is padded with zeros
        // to 14 bytes.
        QTest::newRow("14 characters fill the field")
            << "ABCDEFGHIJKLMN" << QByteArray("ABCDEFGHIJKLMN", 14);
        QTest::newRow("shorter is zero-padded")
            << "S123" << QByteArray("S123\0\0\0\0\0\0\0\0\0\0", 14);
        // Cyrillic letters take two bytes: the seventh (bytes 14-15) would not fit whole.
        QTest::newRow("cut at a character boundary")
            << "AБВГДЕЖЗ" << (QStringLiteral("AБВГДЕЖ").toUtf8() + QByteArray(1, '\0'));
    }
    void serialNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        command.registerMap = ExtendedMap;
        DeviceSetting_2_Window page(nullptr, 2);
        // textEdited is emitted directly because setText does not emit it, and the page stores on
        // that signal.
        emit child<QLineEdit>(page, "lineEditSerialNum")->textEdited(typed);
        QCOMPARE(field(command.extendedChannels[2].sensorSerial, 14), stored);
        // The refresh reads up to the first zero within 14 bytes, so the box shows back exactly
        // what was stored.
        page.showParameters(2);
        QCOMPARE(child<QLineEdit>(page, "lineEditSerialNum")->text(),
                 QString::fromUtf8(stored.constData(), int(qstrnlen(stored.constData(), 14))));
    }

    void gasFormula_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        // Ten characters fill the classic field with no zero after them.
        QTest::newRow("classic 10 characters, no zero")
            << int(ClassicMap) << "ABCDEFGHIJ" << QByteArray("ABCDEFGHIJ", 10);
        QTest::newRow("extended short")
            << int(ExtendedMap) << "CH4" << QByteArray("CH4", 3) + QByteArray(7, '\0');
        // "Ж" takes two bytes in UTF-8: 9 + 2 = 11 bytes would overflow 10, so the letter is
        // dropped and the tenth byte stays zero.
        QTest::newRow("two-byte letter at the end is dropped whole")
            << int(ExtendedMap) << "ABCDEFGHIЖ" << QByteArray("ABCDEFGHI\0", 10);
    }
    void gasFormula()
    {
        QFETCH(int, map);
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        command.registerMap = quint16(map);
        DeviceSetting_2_Window page(nullptr, 1);
        emit child<QLineEdit>(page, "lineEditMolecularForm")->textEdited(typed);
        // The text is read back from channel 1's record in the active layout.
        const char* f = map == ClassicMap ? command.classicChannels[1].gasFormula
                                          : command.extendedChannels[1].gasFormula;
        QCOMPARE(field(f, 10), stored);
        page.showParameters(1);
        QCOMPARE(child<QLineEdit>(page, "lineEditMolecularForm")->text(),
                 QString::fromUtf8(stored.constData(), int(qstrnlen(stored.constData(), 10))));
    }

    void classicStoresNoSerialOrFormulaNumber()
    {
        command.registerMap = ClassicMap;
        DeviceSetting_2_Window page(nullptr, 0);
        const QByteArray before(reinterpret_cast<const char*>(&command.classicChannels[0]),
                                sizeof(ClassicChannelRecord));
        // The classic record has no serial and the page stores no formula number there, so neither
        // edit may change a byte of it.
        emit child<QLineEdit>(page, "lineEditSerialNum")->textEdited("X1");
        child<QDoubleSpinBox>(page, "doubleSpinBoxNumFormulaGas")->setValue(42);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&command.classicChannels[0]),
                            sizeof(ClassicChannelRecord)),
                 before);
    }

    void baseDecimalsIndex2()
    {
        command.registerMap = ExtendedMap;
        setFormat(command.extendedChannels[0], format(0, 0, 1, 0));
        DeviceSetting_2_Window page(nullptr, 0);
        // Base discreteness index 2 stores 2 in bits 6-7 and sets the second divisor to 100,
        // leaving the first at 10 for the one shown decimal.
        emit child<QComboBox>(page, "comboBoxDiscreteness_2")->activated(2);
        QCOMPARE((command.extendedChannels[0].format >> 6) & 3, 2);
        QCOMPARE(command.extendedChannels[0].displayDivisor[1], quint16(100));
        QCOMPARE(command.extendedChannels[0].displayDivisor[0], quint16(10));
    }

    void baseUnitChoice()
    {
        command.registerMap = ClassicMap;
        // Base unit 1, with bit 12 set.
        setFormat(command.classicChannels[0], quint16(format(0, 1, 0, 0) | (1u << 12)));
        DeviceSetting_2_Window page(nullptr, 0);
        auto* combo = child<QComboBox>(page, "comboBoxUnitMeas_2");
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentIndex(), 0); // base unit 1 - first base unit 1
        emit combo->activated(2);
        // Index 2 stores 3 in bits 2-3, so here too an index runs one below the stored code.
        QCOMPARE((command.classicChannels[0].format >> 2) & 3, 3);
    }

    void rowsByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("weightRow");
        QTest::addColumn<bool>("lelRow");
        QTest::addColumn<bool>("unitRows");
        // Oxygen (bit 9) hides all rows. Bits 11 and 12 show the LEL and unit rows but not the
        // weight row; bit 10, bit 10 with bit 9, and no bits show the weight row instead of the
        // LEL row.
        QTest::newRow("oxygen") << 0x0200 << false << false << false;
        QTest::newRow("bit 11") << 0x0800 << false << true << true;
        QTest::newRow("bit 12") << 0x1000 << false << true << true;
        QTest::newRow("bit 10") << 0x0400 << true << false << true;
        QTest::newRow("bits 9 and 10") << 0x0600 << true << false << true;
        QTest::newRow("none") << 0 << true << false << true;
    }
    void rowsByKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, weightRow);
        QFETCH(bool, lelRow);
        QFETCH(bool, unitRows);
        command.registerMap = ExtendedMap;
        setFormat(command.extendedChannels[0], quint16(kind));
        DeviceSetting_2_Window page(nullptr, 0);
        // isHidden reports explicit hiding without the page being shown, so no show() is needed
        // here.
        QCOMPARE(!child<QWidget>(page, "doubleSpinBoxMolecularWeight")->isHidden(), weightRow);
        QCOMPARE(!child<QWidget>(page, "label_38")->isHidden(), weightRow);
        QCOMPARE(!child<QWidget>(page, "doubleSpinBoxLELCoeff")->isHidden(), lelRow);
        QCOMPARE(!child<QWidget>(page, "comboBoxUnitMeas")->isHidden(), unitRows);
        QCOMPARE(!child<QWidget>(page, "comboBoxDiscreteness")->isHidden(), unitRows);
        // In every row of this table the base-unit combo and its label stay hidden.
        QVERIFY(child<QWidget>(page, "comboBoxUnitMeas_2")->isHidden());
        QVERIFY(child<QWidget>(page, "label_34")->isHidden());
    }

    // Values the boxes cannot hold exactly stay in the image as the device gave them.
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
        // Both layouts' channel 3 records are filled whatever the map is, so a stray write into
        // either layout is caught.
        auto& c = command.classicChannels[3];
        // Raw hundredths with no shown decimals: hysteresis 12345 is 123.45, which the box can
        // only show rounded.
        setFormat(c, format(0, 0, 0, 2));
        c.limit4 = 65535;
        c.hysteresis = 12345;
        c.calibrationInterval = 400;
        c.molecularWeight = 28.0123f;
        c.lelCoefficient = 0.001f;
        command.classicDevice.bumpTestInterval = 999;
        auto& e = command.extendedChannels[3];
        setFormat(e, format(0, 0, 0, 0));
        // Each extended value has more digits than the boxes show, or more range than they hold,
        // so storing any box back would change the image.
        e.limit4 = 123456.7f;
        e.hysteresis = 0.37f;
        e.calibrationInterval = 365;
        e.formulaGasNumber = 20000;
        e.molecularWeight = 1000.123f;
        e.lelCoefficient = 0.000001f;
        command.extendedDevice.bumpTestInterval = 65535;
        // Whole arrays are compared so that a write to any channel is caught; the bump intervals
        // live outside them and are checked separately.
        const QByteArray classicBefore(reinterpret_cast<const char*>(&command.classicChannels),
                                       sizeof(command.classicChannels));
        const QByteArray extendedBefore(reinterpret_cast<const char*>(&command.extendedChannels),
                                        sizeof(command.extendedChannels));
        const quint16 bumpC = command.classicDevice.bumpTestInterval;
        const quint16 bumpE = command.extendedDevice.bumpTestInterval;
        DeviceSetting_2_Window page(nullptr, 3);
        page.showParameters(3);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&command.classicChannels),
                            sizeof(command.classicChannels)),
                 classicBefore);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&command.extendedChannels),
                            sizeof(command.extendedChannels)),
                 extendedBefore);
        QCOMPARE(command.classicDevice.bumpTestInterval, bumpC);
        QCOMPARE(command.extendedDevice.bumpTestInterval, bumpE);
    }

    void classicLimit4RoundsToNearest()
    {
        command.registerMap = ClassicMap;
        setFormat(command.classicChannels[0], format(0, 0, 1, 1));
        DeviceSetting_2_Window page(nullptr, 0);
        // Both divisors 10, unit factor 1: the scale is 0.1 and 12.3 is 123 raw.
        child<QDoubleSpinBox>(page, "doubleSpinBoxLim_4")->setValue(12.3);
        // 12.3 / 0.1 gives 123 raw.
        QCOMPARE(command.classicChannels[0].limit4, quint16(123));
        child<QDoubleSpinBox>(page, "doubleSpinBoxHist_1")->setValue(0.7);
        // 0.7 / 0.1 gives 7 raw.
        QCOMPARE(command.classicChannels[0].hysteresis, quint16(7));
    }

    void intervalsAndFormulaNumber()
    {
        command.registerMap = ExtendedMap;
        DeviceSetting_2_Window page(nullptr, 1);
        // The bump interval goes to the device record, while calibration and the formula number go
        // to channel 1.
        child<QSpinBox>(page, "spinBoxIntervalBump")->setValue(30);
        child<QSpinBox>(page, "spinBoxIntervalCalib")->setValue(180);
        child<QDoubleSpinBox>(page, "doubleSpinBoxNumFormulaGas")->setValue(17);
        QCOMPARE(command.extendedDevice.bumpTestInterval, quint16(30));
        QCOMPARE(command.extendedChannels[1].calibrationInterval, quint16(180));
        QCOMPARE(command.extendedChannels[1].formulaGasNumber, quint16(17));
    }

    void channelOnOff()
    {
        command.registerMap = ExtendedMap;
        command.extendedChannels[2].channelPage = 2;
        DeviceSetting_2_Window page(nullptr, 2);
        auto* box = child<QGroupBox>(page, "ParamSensgroupBox");
        QVERIFY(box->isChecked());
        // clicked is emitted directly, as a user click would; unchecking stores 7 in the on/off
        // word.
        emit box->clicked(false);
        QCOMPARE(command.extendedChannels[2].channelPage, quint16(7));
    }

    // Divisor 0 counts as 1: the boxes get a finite maximum.
    void zeroDivisors()
    {
        command.registerMap = ClassicMap;
        // With both divisors 0 the maximum is 65535, the classic raw maximum at a factor of 1, and
        // raw 500 shows as 500.
        command.classicChannels[0].displayDivisor[0] = 0;
        command.classicChannels[0].displayDivisor[1] = 0;
        command.classicChannels[0].limit4 = 500;
        DeviceSetting_2_Window page(nullptr, 0);
        QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxLim_4")->maximum(), 65535.0);
        QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxLim_4")->value(), 500.0);
    }

    // A device that has told nothing: every field blank and read-only, and the refresh
    // stores nothing. Once told, the same page shows the device's values, editable as
    // the layout makes them.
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
        // The values set above stay in the image but must not be shown.
        CommandTestAccess::forgetWhatWasTold();
        const QByteArray before = imageSnapshot();
        DeviceSetting_2_Window page(nullptr, 2);
        page.showParameters(2);
        QCOMPARE(imageSnapshot(), before);
        for (const char* name : shownFields(map)) {
            QWidget* w = child<QWidget>(page, name);
            QVERIFY2(fieldShowsUntold(w), name);
            QVERIFY2(!changeable(w), name);
        }
        // An untold line edit shows empty text rather than a dash and is read-only.
        auto* serial = child<QLineEdit>(page, "lineEditSerialNum");
        QCOMPARE(serial->text(), QString());
        QVERIFY(serial->isReadOnly());
        QCOMPARE(child<QLineEdit>(page, "lineEditMolecularForm")->text(), QString());
        // Untold spin boxes show a dash instead of a number.
        QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxLim_4")->text(), QString("—"));
        QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxMolecularWeight")->text(), QString("—"));
        QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxNumFormulaGas")->text(), QString("—"));
        QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalCalib")->text(), QString("—"));
        QCOMPARE(child<QComboBox>(page, "comboBoxUnitMeas")->currentIndex(), -1);
        auto* group = child<QGroupBox>(page, "ParamSensgroupBox");
        QCOMPARE(group->title(), QString("— Параметры"));

        CommandTestAccess::tellEverything();
        page.showParameters(2);
        // The second refresh, now told, still stores nothing.
        QCOMPARE(imageSnapshot(), before);
        for (const char* name : imageFields)
            QVERIFY2(!fieldShowsUntold(child<QWidget>(page, name)), name);
        const auto spin = [&page](const char* name) { return child<QDoubleSpinBox>(page, name); };
        // Classic 1000 tenths and extended 100 both show as 100.0, followed by the unit.
        QCOMPARE(spin("doubleSpinBoxLim_4")->value(), 100.0);
        QCOMPARE(spin("doubleSpinBoxLim_4")->text(), QString("100.0 PPM"));
        QCOMPARE(spin("doubleSpinBoxHist_1")->value(), 2.5);
        QCOMPARE(spin("doubleSpinBoxMolecularWeight")->value(), 28.01);
        // The formula number shows with a № prefix.
        QCOMPARE(spin("doubleSpinBoxNumFormulaGas")->text(), QString("№17"));
        QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalCalib")->value(), 180);
        QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalBump")->value(), 30);
        QCOMPARE(child<QLineEdit>(page, "lineEditMolecularForm")->text(), QString("CO"));
        // In the classic layout the serial box stays empty even once told.
        QCOMPARE(serial->text(), map == ExtendedMap ? QString("SN-0042") : QString());
        QCOMPARE(child<QComboBox>(page, "comboBoxDiscreteness")->currentText(), QString("X,X"));
        QCOMPARE(child<QComboBox>(page, "comboBoxUnitMeas")->currentText(), QString("PPM"));
        QCOMPARE(group->title(), QString("CO Параметры"));
        QVERIFY(group->isCheckable());
        QVERIFY(group->isChecked());
        // The classic record has no serial, and the page stores no formula number there.
        for (const char* name : imageFields) {
            const bool shownOnly =
                map == ClassicMap && (!qstrcmp(name, "lineEditSerialNum") ||
                                      !qstrcmp(name, "doubleSpinBoxNumFormulaGas"));
            QVERIFY2(changeable(child<QWidget>(page, name)) == !shownOnly, name);
        }
        QCOMPARE(spin("doubleSpinBoxLim_4")->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
        QCOMPARE(spin("doubleSpinBoxLim_4")->specialValueText(), QString());
        QCOMPARE(spin("doubleSpinBoxNumFormulaGas")->buttonSymbols(), QAbstractSpinBox::NoButtons);

        // And an edit stores again.
        child<QSpinBox>(page, "spinBoxIntervalCalib")->setValue(90);
        // An edit stores the calibration interval again, in channel 2 of the active layout.
        QCOMPARE(map == ClassicMap ? command.classicChannels[2].calibrationInterval
                                   : command.extendedChannels[2].calibrationInterval,
                 quint16(90));
    }

    // One field untold among told ones blanks only the fields that show it or are shown
    // through it; the sensor serial is the block older extended firmware lacks.
    void oneFieldUntold_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("blank");
        // Only the extended layout has a serial, so this row is extended only.
        QTest::newRow("extended sensor serial")
            << int(ExtendedMap) << "sensorSerial" << QStringList{"lineEditSerialNum"};
        for (int map : {int(ClassicMap), int(ExtendedMap)}) {
            const char* name = map == ClassicMap ? "classic" : "extended";
            QTest::addRow("%s gas formula", name)
                << map << "gasFormula" << QStringList{"lineEditMolecularForm"};
            // The unit factor converts the shown concentrations.
            QTest::addRow("%s molecular weight", name)
                << map << "molecularWeight"
                << QStringList{"doubleSpinBoxMolecularWeight", "doubleSpinBoxLim_4",
                               "doubleSpinBoxHist_1"};
            // The LEL coefficient also converts the shown range top and hysteresis, so those two
            // blank with it.
            QTest::addRow("%s LEL coefficient", name)
                << map << "lelCoefficient"
                << QStringList{"doubleSpinBoxLELCoeff", "doubleSpinBoxLim_4",
                               "doubleSpinBoxHist_1"};
            QTest::addRow("%s hysteresis", name)
                << map << "hysteresis" << QStringList{"doubleSpinBoxHist_1"};
            QTest::addRow("%s formula number", name)
                << map << "formulaGasNumber" << QStringList{"doubleSpinBoxNumFormulaGas"};
            QTest::addRow("%s calibration interval", name)
                << map << "calibrationInterval" << QStringList{"spinBoxIntervalCalib"};
            // An untold format blanks both concentration boxes and all four unit and decimal
            // combos.
            QTest::addRow("%s format", name)
                << map << "format" << QStringList{"doubleSpinBoxLim_4",     "doubleSpinBoxHist_1",
                                                  "comboBoxDiscreteness",   "comboBoxUnitMeas",
                                                  "comboBoxDiscreteness_2", "comboBoxUnitMeas_2"};
            QTest::addRow("%s on/off word", name)
                << map << "channelPage" << QStringList{"ParamSensgroupBox"};
        }
    }
    void oneFieldUntold()
    {
        QFETCH(int, map);
        QFETCH(QString, field);
        QFETCH(QStringList, blank);
        setUpToldChannel(map);
        command.connected = 1;
        CommandTestAccess::tellEverything();
        const QPair<void*, size_t> untold = channelField(field);
        command.markUntold(untold.first, untold.second);
        const QByteArray before = imageSnapshot();
        DeviceSetting_2_Window page(nullptr, 2);
        page.showParameters(2);
        QCOMPARE(imageSnapshot(), before);
        // Only the fields this layout fills are checked, so the classic layout skips the serial.
        for (const char* name : shownFields(map)) {
            QWidget* w = child<QWidget>(page, name);
            QVERIFY2(fieldShowsUntold(w) == blank.contains(name), name);
            if (blank.contains(name))
                QVERIFY2(!changeable(w), name);
        }
        // Only the gas-formula row blanks the title to a dash; every other row keeps CO.
        QCOMPARE(child<QGroupBox>(page, "ParamSensgroupBox")->title(),
                 field == "gasFormula" ? QString("— Параметры") : QString("CO Параметры"));
        // Fields that are not blanked must still show their told values.
        if (!blank.contains("lineEditSerialNum") && map == ExtendedMap)
            QCOMPARE(child<QLineEdit>(page, "lineEditSerialNum")->text(), QString("SN-0042"));
        if (!blank.contains("doubleSpinBoxLim_4"))
            QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxLim_4")->value(), 100.0);
    }

    // A coefficient edit refreshes the page with the coefficient boxes left alone: a
    // told page stays told through it.
    void coefficientEditKeepsTheFieldsTold()
    {
        setUpToldChannel(ExtendedMap);
        auto& r = command.extendedChannels[2];
        r.format = quint16(format(1, 0, 1, 0)); // PPM shown as mg/m3: the factor is M
        command.connected = 1;
        CommandTestAccess::tellEverything();
        DeviceSetting_2_Window page(nullptr, 2);
        page.showParameters(2);
        // The weight is stored as 2 and the page refreshes: 100 PPM at factor 2 shows 200.
        child<QDoubleSpinBox>(page, "doubleSpinBoxMolecularWeight")->setValue(2);
        QCOMPARE(r.molecularWeight, 2.0f);
        // 100 PPM times 2.
        QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxLim_4")->value(), 200.0);
        // The refresh caused by the edit leaves every field told.
        for (const char* name : imageFields)
            QVERIFY2(!fieldShowsUntold(child<QWidget>(page, name)), name);
    }
};

// QTEST_MAIN supplies main, which runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestDeviceSetting2)
#include "test_devicesetting2.moc"
