// The device status page: codes, concentrations, dates and the running log.

#include "command.h"
#include "commandstate.h"
#include "fieldguards.h"
#include "measurewindow.h"
#include "measurewindowconcentration.h"
#include "widgetlookup.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QtTest>

namespace
{

// Runs before each test. The page number 170, equal to channelOffMarker, marks every slot off in
// both layouts, so each test switches on only the channels it uses.
void resetImage()
{
    clearImage();
    command.firmwareVersion = 0;
    command.userName = "User";
    command.secondsPerTick = 1.0;
    command.channelOffMarker = 170;
    for (int ch = 0; ch < 10; ++ch) {
        command.classicChannels[ch].channelPage = 170;
        command.extendedChannels[ch].channelPage = 170;
    }
}

// Setting the page to the channel's own number turns the slot on in both layouts at once, so the
// test works whichever layout the page reads.
void channelOn(int ch)
{
    command.classicChannels[ch].channelPage = quint16(ch);
    command.extendedChannels[ch].channelPage = quint16(ch);
}

// Channel 0 on, with a value in every field the page shows from the image: status 0x0081
// (A00, W07), format 0x0810 (one decimal, PPM, the device calibrates), sensor status 0x0102,
// sensor type 0x0002 (CU), gas CH4 measuring 2.5, last calibrated at 1,000,000,000; the
// device: status 0x0008 (FA3), serial 56789, hardware 1.2, firmware 1.18, produced at
// 1,200,000,000, battery 80 % at 3.7 V, 21.5 degrees.
template <typename Channel, typename Device> void fillShown(Channel& r, Device& d)
{
    r.channelStatus = 0x0081;
    r.format = 0x0810;
    r.sensorStatus = 0x0102;
    r.sensorType = 0x0002;
    memcpy(r.gasFormula, "CH4", 3);
    r.measuredValue = 2.5f;
    // Divisor 10 goes with the one decimal in format 0x0810, as scale[1] does in concentration().
    r.displayDivisor[0] = 10;
    r.lastCalibrationDate = 1000000000u;
    d.deviceStatus = 0x0008;
    d.serialNumber = 56789;
    d.hardwareVersion = 12;
    d.productionDate = 1200000000u;
    d.batteryCharge = 80;
    d.batteryVoltage = 3700;
    d.deviceTemperature = 21.5f;
}

// The image without the clock fields, which every refresh sets to the PC's time.
QByteArray imageWithoutClock()
{
    // The four clock fields are saved, zeroed for the snapshot and restored. The comparison then
    // ignores only the clock, and the image is left as it was.
    const quint32 classicClock = command.classicDevice.deviceClock;
    const qint32 classicOffset = command.classicDevice.utcOffset;
    const quint32 extendedClock = command.extendedDevice.deviceClock;
    const qint32 extendedOffset = command.extendedDevice.utcOffset;
    command.classicDevice.deviceClock = 0;
    command.classicDevice.utcOffset = 0;
    command.extendedDevice.deviceClock = 0;
    command.extendedDevice.utcOffset = 0;
    const QByteArray image = imageSnapshot();
    command.classicDevice.deviceClock = classicClock;
    command.classicDevice.utcOffset = classicOffset;
    command.extendedDevice.deviceClock = extendedClock;
    command.extendedDevice.utcOffset = extendedOffset;
    return image;
}

// The fields of the page and of channel 0's two widgets that show a value from the image.
QVector<QWidget*> shownFields(MeasureWindow& page)
{
    return {child<QWidget>(page, "lineEditSerialNumber"),
            child<QWidget>(page, "lineEditFirmwareVer"),
            child<QWidget>(page, "lineEditHardwareVer"),
            child<QWidget>(page, "dateTimeEditDateProduct"),
            child<QWidget>(page, "progressBarCharge"),
            child<QWidget>(page, "doubleSpinBoxChargeVolt"),
            child<QWidget>(page, "doubleSpinBoxTemp"),
            child<QWidget>(*concentrationWidgets[0], "label_Chan"),
            child<QWidget>(*concentrationWidgets[0], "doubleSpinBoxChan"),
            child<QWidget>(*dateLastCalibWidgets[0], "label_Chan"),
            child<QWidget>(*dateLastCalibWidgets[0], "dateTimeEditDateLastCalib")};
}

// The last line of the running log.
QString lastLogLine(MeasureWindow& page)
{
    // Empty parts are skipped and '\r' is removed, so a trailing newline or a CRLF line end cannot
    // hide the last line.
    const QStringList lines =
        child<QPlainTextEdit>(page, "TextOut")->toPlainText().split('\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : QString(lines.last()).remove('\r');
}

} // namespace

class TestMeasureWindow : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts from the image that resetImage leaves, so no field or channel carries over
    // from the previous row.
    void init() { resetImage(); }

    // Each row fills one slot and the device status for a layout, model and user, then gives the
    // code text the page must show. The code names a letter, the slot and the bit, as W17 does for
    // slot 1, bit 7 (0x80). Sensor-status codes appear only with format kind bit 11 (0x0800), or
    // in the extended layout with a sensor-type bit that names the prefix.
    void codes_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("channelStatus");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("sensorType");
        QTest::addColumn<int>("sensorStatus");
        QTest::addColumn<int>("deviceStatus");
        QTest::addColumn<QString>("expected");
        const int c = ClassicMap, e = ExtendedMap;
        QTest::newRow("nothing") << c << int(ModelT6) << "User" << 0 << 0 << 0 << 0 << 0 << 0 << "";
        QTest::newRow("alarm and sensor")
            << c << int(ModelT6) << "User" << 0 << 0x41 << 0 << 0 << 0 << 0 << "A00, E06";
        QTest::newRow("classic sensor status") << c << int(ModelT6) << "User" << 0 << 0x41 << 0x0800
                                               << 0 << 0x0102 << 0 << "A00, E06, MI0_ST-0102";
        QTest::newRow("slot 1 zero calibration")
            << c << int(ModelT6) << "User" << 1 << 0x80 << 0 << 0 << 0 << 0 << "W17";
        QTest::newRow("slot 2 sensor status")
            << c << int(ModelT6) << "User" << 2 << 0 << 0x0800 << 0 << 0x2B << 0 << "MI2_ST-002B";
        // Sensor type 0x0006 sets bit 1, which is CU as in fillShown, and also bit 2. The expected
        // CU prefix fixes which of the two is shown.
        QTest::newRow("extended CU wins over DY")
            << e << int(ModelT8M) << "User" << 3 << 0 << 0x0800 << 0x0006 << 0xABC << 0
            << "CU3_ST-0ABC";
        // Sensor type 0x0020 has none of the bits that name a prefix, so no sensor-status code is
        // shown at all.
        QTest::newRow("extended without sensor bits")
            << e << int(ModelT8M) << "User" << 3 << 0 << 0x0800 << 0x0020 << 1 << 0 << "";
        QTest::newRow("production bits for Admin")
            << c << int(ModelT6) << "Admin" << 3 << 0x3C00 << 0 << 0 << 0 << 0 << "";
        // These are the same bits 10-13 as in the Admin row, but only the user Dolen sees their
        // codes, each with slot 03.
        QTest::newRow("production bits for Dolen")
            << c << int(ModelT6) << "Dolen" << 3 << 0x3C00 << 0 << 0 << 0 << 0
            << "ADC-03, POT-03, DAC-03, SHOCK-03";
        QTest::newRow("T6 device FA3 FA4")
            << c << int(ModelT6) << "User" << 0 << 0 << 0 << 0 << 0 << 0x18 << "FA3, FA4";
        // This is the same device status 0x18 (bits 3 and 4) as the T6 row. On the T6 Max, bit 4
        // is listed as WA4 instead of FA4.
        QTest::newRow("T6 Max device FA3 WA4")
            << c << int(ModelT6M) << "User" << 0 << 0 << 0 << 0 << 0 << 0x18 << "FA3, WA4";
        QTest::newRow("bit 10 only")
            << c << int(ModelT6) << "User" << 0 << 0 << 0 << 0 << 0 << 0x400 << "";
        // With ModelNone, no device status bit gives a code, even with bits 0-9 all set.
        QTest::newRow("unknown model no device codes")
            << c << int(ModelNone) << "User" << 0 << 0 << 0 << 0 << 0 << 0x3FF << "";
        // Channel status bit 9 gives W09. Device status 0x206 (bits 1, 2 and 9) gives WA1, WA2 and
        // WA9 on the T8 Max.
        QTest::newRow("extended T8 WA codes") << e << int(ModelT8M) << "User" << 0 << 0x200 << 0
                                              << 0 << 0 << 0x206 << "W09, WA1, WA2, WA9";
    }
    void codes()
    {
        QFETCH(int, map);
        QFETCH(int, model);
        QFETCH(QString, user);
        QFETCH(int, slot);
        QFETCH(int, channelStatus);
        QFETCH(int, format);
        QFETCH(int, sensorType);
        QFETCH(int, sensorStatus);
        QFETCH(int, deviceStatus);
        QFETCH(QString, expected);
        // The image is filled before the page is built, because the page shows the codes as soon
        // as it is constructed, without a refresh.
        command.registerMap = quint16(map);
        command.modelCode = quint16(model);
        command.channelCount = 4;
        command.userName = user;
        channelOn(slot);
        if (map == ClassicMap) {
            auto& r = command.classicChannels[slot];
            r.channelStatus = quint16(channelStatus);
            r.format = quint16(format);
            r.sensorType = quint16(sensorType);
            r.sensorStatus = quint16(sensorStatus);
            command.classicDevice.deviceStatus = quint16(deviceStatus);
        } else {
            auto& r = command.extendedChannels[slot];
            r.channelStatus = quint32(channelStatus);
            r.format = quint16(format);
            r.sensorType = quint16(sensorType);
            r.sensorStatus = quint16(sensorStatus);
            command.extendedDevice.deviceStatus = quint32(deviceStatus);
        }
        MeasureWindow page(nullptr);
        QCOMPARE(child<QPlainTextEdit>(page, "plainTextEditStateSystem")->toPlainText(), expected);
    }

    // The code list is the device's, not the technician's: typing changes
    // nothing, and Tab goes on to the next field instead of into the text.
    void codeListTakesNoTyping()
    {
        command.registerMap = ExtendedMap;
        command.modelCode = ModelT6M;
        command.channelCount = 4;
        channelOn(0);
        // Channel status 1 gives the single code A00, so the text is not empty and can be compared
        // before and after the keys.
        command.extendedChannels[0].channelStatus = 1;
        MeasureWindow page(nullptr);
        page.show();
        QApplication::setActiveWindow(&page);
        QVERIFY(QTest::qWaitForWindowActive(&page));
        auto* codes = child<QPlainTextEdit>(page, "plainTextEditStateSystem");
        const QString shown = codes->toPlainText();
        QCOMPARE(shown, QString("A00"));
        // Focus is given with the Tab reason, so the field takes it as it would when the operator
        // tabs in.
        codes->setFocus(Qt::TabFocusReason);
        QVERIFY(codes->hasFocus());
        // Typed characters, Backspace and Return would each change a normal text edit, but the
        // device's text must stay as it was.
        QTest::keyClicks(codes, QStringLiteral("x1"));
        QTest::keyClick(codes, Qt::Key_Backspace);
        QTest::keyClick(codes, Qt::Key_Return);
        QCOMPARE(codes->toPlainText(), shown);
        // The last Tab must move focus on instead of inserting a tab character.
        QTest::keyClick(codes, Qt::Key_Tab);
        QCOMPARE(codes->toPlainText(), shown);
        QVERIFY2(!codes->hasFocus(), "Tab stayed in the code list");
        QVERIFY(page.focusWidget() != nullptr);
    }

    // The decimals go into format bits 4 and up. 2.25 and 2.75 at one decimal show 2.2 and 2.8, so
    // halves round to the even digit. 12.345 at two decimals shows 12.35, 6600 shows unchanged,
    // and a negative reading shows 0.
    void concentration_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<float>("measured");
        QTest::addColumn<double>("shown");
        QTest::newRow("extended 12.345 at 2 decimals") << int(ExtendedMap) << 2 << 12.345f << 12.35;
        QTest::newRow("classic 2.25 ties to even") << int(ClassicMap) << 1 << 2.25f << 2.2;
        QTest::newRow("classic 2.75 ties to even") << int(ClassicMap) << 1 << 2.75f << 2.8;
        // A high reading must never wrap round to a low one on a safety display.
        QTest::newRow("classic 6600 does not wrap") << int(ClassicMap) << 1 << 6600.0f << 6600.0;
        QTest::newRow("extended negative shows 0") << int(ExtendedMap) << 1 << -3.0f << 0.0;
    }
    void concentration()
    {
        QFETCH(int, map);
        QFETCH(int, decimals);
        QFETCH(float, measured);
        QFETCH(double, shown);
        command.registerMap = quint16(map);
        command.modelCode = ModelT6;
        command.channelCount = 1;
        channelOn(0);
        // Classic records carry the display divisor for the decimal count: 1, 10, 100 or 1000 for
        // 0-3 decimals. The extended record is given only the format.
        static const quint16 scale[4] = {1, 10, 100, 1000};
        if (map == ClassicMap) {
            auto& r = command.classicChannels[0];
            r.format = quint16(decimals << 4);
            r.displayDivisor[0] = scale[decimals];
            r.measuredValue = measured;
            memcpy(r.gasFormula, "CH4", 3);
        } else {
            auto& r = command.extendedChannels[0];
            r.format = quint16(decimals << 4);
            r.measuredValue = measured;
            memcpy(r.gasFormula, "CH4", 3);
        }
        MeasureWindow page(nullptr);
        auto* value = child<QDoubleSpinBox>(*concentrationWidgets[0], "doubleSpinBoxChan");
        QCOMPARE(value->value(), shown);
        // Apart from the decimals, the format here has no bits set, and the expected suffix is
        // PPM.
        QCOMPARE(value->suffix(), QString(" PPM"));
        QCOMPARE(child<QLabel>(*concentrationWidgets[0], "label_Chan")->text(),
                 QString("Канал CH4"));
    }

    // Channel 1 stays off, so the log has columns only for channels 0 and 2. Status bit 6 on
    // channel 2 marks a failed sensor: its spin box is disabled, its column reads Err, and the
    // codes carry E26, that is slot 2, bit 6.
    void failedSensorAndLogColumns()
    {
        command.registerMap = ExtendedMap;
        command.modelCode = ModelT8M;
        command.channelCount = 3;
        channelOn(0);
        channelOn(2);
        memcpy(command.extendedChannels[0].gasFormula, "O2", 2);
        command.extendedChannels[0].format = 1 << 4;
        command.extendedChannels[0].measuredValue = 20.9f;
        memcpy(command.extendedChannels[2].gasFormula, "H2S", 3);
        command.extendedChannels[2].channelStatus = 1u << 6;
        MeasureWindow page(nullptr);
        QVERIFY(!child<QDoubleSpinBox>(*concentrationWidgets[2], "doubleSpinBoxChan")->isEnabled());
        const QString log = child<QPlainTextEdit>(page, "TextOut")->toPlainText();
        const QString line = log.split('\n').first();
        QVERIFY2(line.startsWith("t - "), qPrintable(line));
        // Columns start at 20 + 25 * k. Channel 0 is at 20, and channel 2 takes the next column at
        // 45 because the off channel 1 takes none.
        QCOMPARE(line.mid(20, 12), QString("O2 - 20.9 PP"));
        QCOMPARE(line.mid(45).trimmed(), QString("H2S - Err"));
        QVERIFY(line.contains("E26"));
    }

    // A column text starts at its position, 20 + 25 * k, with spaces padding the line up to it.
    // When the line already reaches that position, the text follows after one space and every
    // later column shifts with it. Example: the last row's line is exactly 20 characters long, so
    // "CO - 5" follows a space.
    void logColumns_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("line");
        const QString head = "t - 11:09:10";
        QTest::newRow("short codes keep 20, 45, 70")
            << " W39" << QStringList{"CH4 - 12.3 %LEL", "O2 - 20.9 %VOL", "CO - 5 PPM"}
            << (head + " W39").leftJustified(20) + QString("CH4 - 12.3 %LEL").leftJustified(25) +
                   QString("O2 - 20.9 %VOL").leftJustified(25) + "CO - 5 PPM";
        QTest::newRow("long codes push every column")
            << " W39, MI5, ST-0000, WA1" << QStringList{"CH4 - 12.3 %LEL", "O2 - 20.9 %VOL"}
            << head + " W39, MI5, ST-0000, WA1 CH4 - 12.3 %LEL O2 - 20.9 %VOL";
        QTest::newRow("a long value pushes the next column")
            << "" << QStringList{"CH4 - 12345.678 %LEL_LONG_UNIT", "O2 - 20.9 %VOL"}
            << head.leftJustified(20) + "CH4 - 12345.678 %LEL_LONG_UNIT O2 - 20.9 %VOL";
        QTest::newRow("line ending at a column")
            << QString(" W39, MI") << QStringList{"CO - 5"} << head + " W39, MI CO - 5";
    }
    void logColumns()
    {
        QFETCH(QString, codes);
        QFETCH(QStringList, columns);
        QFETCH(QString, line);
        QString built = "t - 11:09:10" + codes;
        for (int k = 0; k < columns.size(); ++k)
            MeasureWindowConcentration::placeLogColumn(built, 20 + 25 * k, columns[k]);
        QCOMPARE(built, line);
        // No column text is ever split by another.
        for (const QString& c : columns)
            QVERIFY2(built.contains(c), qPrintable(c));
    }

    // The cursor is put at the top as an operator's click would leave it. The only channel is off,
    // so the construction and showParameters each add a bare time stamp. Both lines must come out
    // whole, one per line.
    void logLinesGoToTheEnd()
    {
        command.registerMap = ClassicMap;
        command.modelCode = ModelT6;
        command.channelCount = 1;
        MeasureWindow page(nullptr);
        auto* log = child<QPlainTextEdit>(page, "TextOut");
        log->moveCursor(QTextCursor::Start); // the operator clicked at the top
        page.showParameters();
        const QStringList lines = log->toPlainText().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        for (const QString& l : lines)
            QVERIFY2(QRegularExpression("^t - \\d\\d:\\d\\d:\\d\\d\\r?$").match(l).hasMatch(),
                     qPrintable(l));
    }

    // The T6 Max inserts 6M after QRT. A serial of 4000000000, above 31 bits, must print as itself
    // and not as a negative number.
    void identification_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<quint32>("serial");
        QTest::addColumn<QString>("text");
        QTest::newRow("T6 Max") << int(ModelT6M) << quint32(56789) << "QRT6M0056789";
        QTest::newRow("T6") << int(ModelT6) << quint32(56789) << "QRT00056789";
        QTest::newRow("above 31 bits") << int(ModelT6) << quint32(4000000000u) << "QRT4000000000";
    }
    void identification()
    {
        QFETCH(int, model);
        QFETCH(quint32, serial);
        QFETCH(QString, text);
        command.registerMap = ClassicMap;
        command.modelCode = quint16(model);
        command.channelCount = 1;
        command.classicDevice.serialNumber = serial;
        // Hardware 12 shows as 1.2, and firmware 118 shows as 1.18.
        command.classicDevice.hardwareVersion = 12;
        command.firmwareVersion = 118;
        MeasureWindow page(nullptr);
        QCOMPARE(child<QLineEdit>(page, "lineEditSerialNumber")->text(), text);
        QCOMPARE(child<QLineEdit>(page, "lineEditFirmwareVer")->text(), QString("1.18"));
        QCOMPARE(child<QLineEdit>(page, "lineEditHardwareVer")->text(), QString("1.2"));
    }

    // Device dates count ticks of secondsPerTick seconds. 1831649831 × 0.9375 = 1717171716.5625
    // and shows as second 1717171716. 4000000000 × 0.9375 = 3750000000, which lies past 31 bits.
    // The clock the page writes is the PC time divided by 0.9375. The battery bar stays hidden for
    // this model.
    void datesWithTheShortTick()
    {
        command.registerMap = ClassicMap;
        command.modelCode = ModelT2Classic;
        command.secondsPerTick = 0.9375;
        command.channelCount = 1;
        channelOn(0);
        command.classicChannels[0].lastCalibrationDate = 1831649831u;
        command.classicDevice.productionDate = 4000000000u; // ticks x tick above 31 bits
        // Taken before the page is built, so the clock the page writes cannot fall below it. The
        // +3 bound allows for the time the construction takes.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        MeasureWindow page(nullptr);
        QCOMPARE(
            child<QDateTimeEdit>(*dateLastCalibWidgets[0], "dateTimeEditDateLastCalib")->dateTime(),
            QDateTime::fromSecsSinceEpoch(1717171716));
        QCOMPARE(child<QDateTimeEdit>(page, "dateTimeEditDateProduct")->date(),
                 QDateTime::fromSecsSinceEpoch(3750000000LL).date());
        const qint64 clock = command.classicDevice.deviceClock;
        QVERIFY(clock >= qint64(before / 0.9375) - 1 && clock <= qint64(before / 0.9375) + 3);
        QVERIFY(!child<QProgressBar>(page, "progressBarCharge")->isVisibleTo(&page));
    }

    // A device whose reads told nothing yet: no field shows another device's value (the
    // clock is the PC's and stays), the code list says nothing, the log line keeps its time
    // stamp and its channel column without a value, and the refresh changes nothing in the
    // image but the clock it sets. Then the device tells all but one field or block: every
    // other field shows its value, the one left untold stays blank and gives no code.
    void untoldFieldsShowNothing_data()
    {
        // Each row names one field to mark untold after tellEverything. It then gives the expected
        // codes and serial, the log tail after the time stamp, and the fields that must stay
        // blank. An untold sensor type drops the extended CU0_ST code but keeps the classic MI0_ST
        // code. An untold channel status drops A00 and W07 and blanks the value.
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("leftUntold");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("tail"); // the log line after its time stamp
        QTest::addColumn<QStringList>("blank");
        const int c = ClassicMap, e = ExtendedMap;
        // fillShown's values give these codes: channel status 0x0081 gives A00 and W07, sensor
        // status 0x0102 gives the ST part, and device status 0x0008 gives FA3.
        const QString all = "A00, W07, MI0_ST-0102, FA3",
                      allExtended = "A00, W07, CU0_ST-0102, FA3";
        const QString t6 = "QRT00056789";
        const QStringList none;
        QTest::newRow("classic T6, all told")
            << c << int(ModelT6) << "" << all << t6 << " A00, W07, MI0_ST-0102, FA3 CH4 - 2.5 PPM"
            << none;
        QTest::newRow("extended T8 Max, all told")
            << e << int(ModelT8M) << "" << allExtended << t6
            << " A00, W07, CU0_ST-0102, FA3 CH4 - 2.5 PPM" << none;
        // The classic code names no sensor type; the register some T6 Max firmware lacks.
        QTest::newRow("classic T6 Max, sensor type untold")
            << c << int(ModelT6M) << "sensorType" << all << "QRT6M0056789"
            << " A00, W07, MI0_ST-0102, FA3 CH4 - 2.5 PPM" << none;
        QTest::newRow("extended, sensor type untold")
            << e << int(ModelT8M) << "sensorType"
            << "A00, W07, FA3" << t6 << " A00, W07, FA3 CH4 - 2.5 PPM" << none;
        QTest::newRow("classic, sensor status untold")
            << c << int(ModelT6) << "sensorStatus"
            << "A00, W07, FA3" << t6 << " A00, W07, FA3 CH4 - 2.5 PPM" << none;
        QTest::newRow("extended, channel status untold")
            << e << int(ModelT8M) << "channelStatus"
            << "CU0_ST-0102, FA3" << t6 << " CU0_ST-0102, FA3 CH4 - —"
            << QStringList{"doubleSpinBoxChan"};
        QTest::newRow("classic, device status untold")
            << c << int(ModelT6) << "deviceStatus"
            << "A00, W07, MI0_ST-0102" << t6 << " A00, W07, MI0_ST-0102 CH4 - 2.5 PPM" << none;
        QTest::newRow("extended, serial number untold")
            << e << int(ModelT8M) << "serialNumber" << allExtended << ""
            << " A00, W07, CU0_ST-0102, FA3 CH4 - 2.5 PPM" << QStringList{"lineEditSerialNumber"};
        QTest::newRow("classic, firmware version untold")
            << c << int(ModelT6) << "firmwareVersion" << all << t6
            << " A00, W07, MI0_ST-0102, FA3 CH4 - 2.5 PPM" << QStringList{"lineEditFirmwareVer"};
        QTest::newRow("extended, gas formula untold")
            << e << int(ModelT8M) << "gasFormula" << allExtended << t6
            << " A00, W07, CU0_ST-0102, FA3 — - 2.5 PPM" << QStringList{"label_Chan"};
        QTest::newRow("classic, display divisor untold")
            << c << int(ModelT6) << "displayDivisor" << all << t6
            << " A00, W07, MI0_ST-0102, FA3 CH4 - —" << QStringList{"doubleSpinBoxChan"};
    }
    void untoldFieldsShowNothing()
    {
        QFETCH(int, map);
        QFETCH(int, model);
        QFETCH(QString, leftUntold);
        QFETCH(QString, codes);
        QFETCH(QString, serial);
        QFETCH(QString, tail);
        QFETCH(QStringList, blank);
        command.registerMap = quint16(map);
        command.modelCode = quint16(model);
        command.channelCount = 1;
        command.firmwareVersion = 118;
        channelOn(0);
        if (map == ClassicMap)
            fillShown(command.classicChannels[0], command.classicDevice);
        else
            fillShown(command.extendedChannels[0], command.extendedDevice);
        // From here the image counts as untold, as for a device whose reads told nothing yet.
        NothingToldYet connected;
        // Whether the slot is on is untold as well: its rows stay as they were placed, blank.
        const QByteArray before = imageWithoutClock();
        MeasureWindow page(nullptr);
        // Building the page must write nothing into the image except the clock.
        QCOMPARE(imageWithoutClock(), before);
        for (QWidget* w : shownFields(page)) {
            QVERIFY2(fieldShowsUntold(w), qPrintable(w->objectName()));
            // Only spin boxes and line edits are checked for editability. The date edits and the
            // bar are checked only for showing untold.
            if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QLineEdit*>(w))
                QVERIFY2(!fieldEditable(w), qPrintable(w->objectName()));
        }
        QCOMPARE(child<QLineEdit>(page, "lineEditSerialNumber")->text(), QString());
        QVERIFY(child<QLineEdit>(page, "lineEditSerialNumber")->isReadOnly());
        QCOMPARE(child<QLabel>(*concentrationWidgets[0], "label_Chan")->text(), QString("—"));
        QCOMPARE(child<QDoubleSpinBox>(*concentrationWidgets[0], "doubleSpinBoxChan")->text(),
                 QString("—"));
        // dateTimeEdit shows the PC's clock, so it is the one field that shows a value while
        // nothing is told.
        QVERIFY(!fieldShowsUntold(child<QDateTimeEdit>(page, "dateTimeEdit")));
        QCOMPARE(child<QPlainTextEdit>(page, "plainTextEditStateSystem")->toPlainText(), QString());
        QString line = lastLogLine(page);
        // Eight spaces pad the 12-character time stamp to column 20, where the channel column
        // shows a dash for both the formula and the value.
        QVERIFY2(QRegularExpression("^t - \\d\\d:\\d\\d:\\d\\d {8}— - —$").match(line).hasMatch(),
                 qPrintable(line));
        // The clock the page set is the program's own, and so known.
        if (map == ClassicMap) {
            // The page wrote the clock and its offset itself, so they count as told even though
            // the device told nothing.
            QVERIFY(command.told(command.classicDevice.deviceClock));
            QVERIFY(command.told(command.classicDevice.utcOffset));
        } else {
            QVERIFY(command.told(command.extendedDevice.deviceClock));
            QVERIFY(command.told(command.extendedDevice.utcOffset));
        }

        // After tellEverything, untell marks exactly one field, named by the row, as untold again
        // in the layout's records.
        CommandTestAccess::tellEverything();
        auto untell = [&](auto& r, auto& d) {
            if (leftUntold == "sensorType")
                command.markUntold(&r.sensorType, sizeof r.sensorType);
            else if (leftUntold == "sensorStatus")
                command.markUntold(&r.sensorStatus, sizeof r.sensorStatus);
            else if (leftUntold == "channelStatus")
                command.markUntold(&r.channelStatus, sizeof r.channelStatus);
            else if (leftUntold == "gasFormula")
                command.markUntold(r.gasFormula, sizeof r.gasFormula);
            else if (leftUntold == "displayDivisor")
                command.markUntold(r.displayDivisor, sizeof r.displayDivisor);
            else if (leftUntold == "deviceStatus")
                command.markUntold(&d.deviceStatus, sizeof d.deviceStatus);
            else if (leftUntold == "serialNumber")
                command.markUntold(&d.serialNumber, sizeof d.serialNumber);
            else if (leftUntold == "firmwareVersion")
                command.markUntold(&command.firmwareVersion, sizeof command.firmwareVersion);
        };
        if (map == ClassicMap)
            untell(command.classicChannels[0], command.classicDevice);
        else
            untell(command.extendedChannels[0], command.extendedDevice);
        page.showParameters();
        // The second refresh must also leave everything in the image but the clock as it was.
        QCOMPARE(imageWithoutClock(), before);
        for (QWidget* w : shownFields(page))
            QVERIFY2(fieldShowsUntold(w) == blank.contains(w->objectName()),
                     qPrintable(w->objectName()));
        QCOMPARE(child<QPlainTextEdit>(page, "plainTextEditStateSystem")->toPlainText(), codes);
        QCOMPARE(child<QLineEdit>(page, "lineEditSerialNumber")->text(), serial);
        if (!blank.contains("lineEditFirmwareVer"))
            QCOMPARE(child<QLineEdit>(page, "lineEditFirmwareVer")->text(), QString("1.18"));
        QCOMPARE(child<QLineEdit>(page, "lineEditHardwareVer")->text(), QString("1.2"));
        QCOMPARE(child<QDateTimeEdit>(page, "dateTimeEditDateProduct")->dateTime(),
                 QDateTime::fromSecsSinceEpoch(1200000000));
        QCOMPARE(child<QProgressBar>(page, "progressBarCharge")->value(), 80);
        QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxChargeVolt")->value(), 3.7);
        QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxTemp")->value(), 21.5);
        QCOMPARE(
            child<QDateTimeEdit>(*dateLastCalibWidgets[0], "dateTimeEditDateLastCalib")->dateTime(),
            QDateTime::fromSecsSinceEpoch(1000000000));
        auto* value = child<QDoubleSpinBox>(*concentrationWidgets[0], "doubleSpinBoxChan");
        if (!blank.contains("doubleSpinBoxChan")) {
            QCOMPARE(value->value(), 2.5);
            QCOMPARE(value->text(), QString("2.5 PPM"));
        }
        // The read-only fields stay read-only, without arrows.
        for (const char* name : {"doubleSpinBoxChargeVolt", "doubleSpinBoxTemp"}) {
            QVERIFY2(!fieldEditable(child<QWidget>(page, name)), name);
            QCOMPARE(child<QDoubleSpinBox>(page, name)->buttonSymbols(),
                     QAbstractSpinBox::NoButtons);
        }
        QVERIFY(!fieldEditable(value));
        QVERIFY(child<QLineEdit>(page, "lineEditSerialNumber")->isReadOnly());
        line = lastLogLine(page);
        QVERIFY2(QRegularExpression("^t - \\d\\d:\\d\\d:\\d\\d").match(line).hasMatch(),
                 qPrintable(line));
        // Character 12 is just past the time stamp, so the tail starts with the space before the
        // codes.
        QCOMPARE(line.mid(12), tail);
    }

    // The battery bar as the main window paints it (its style sheet: the empty part blue, the
    // charge dark red). A device whose reads told nothing: no fill, no blue and the dash, so
    // that the bar does not read as a charged battery; the refresh stores nothing. Told, the
    // same bar shows the charge as before.
    void unreadBatteryBarShowsNoCharge_data()
    {
        // The colours are sampled once the fields are told. At 80 %, the tenth point falls in the
        // red charge and the 19/20 point in the blue empty part. At 0 % both points are blue, and
        // at 100 % both are red.
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("charge");
        QTest::addColumn<QString>("text");
        // The bar's colour a tenth and nineteen twentieths of the way along, once told.
        QTest::addColumn<QRgb>("low");
        QTest::addColumn<QRgb>("high");
        const QRgb blue = qRgb(0, 114, 185), red = qRgb(140, 15, 20);
        QTest::newRow("classic T6, 80 %")
            << int(ClassicMap) << int(ModelT6) << 80 << "80%" << red << blue;
        QTest::newRow("extended T8 Max, 0 %")
            << int(ExtendedMap) << int(ModelT8M) << 0 << "0%" << blue << blue;
        QTest::newRow("extended T6 Max, 100 %")
            << int(ExtendedMap) << int(ModelT6M) << 100 << "100%" << red << red;
    }
    void unreadBatteryBarShowsNoCharge()
    {
        QFETCH(int, map);
        QFETCH(int, model);
        QFETCH(int, charge);
        QFETCH(QString, text);
        QFETCH(QRgb, low);
        QFETCH(QRgb, high);
        command.registerMap = quint16(map);
        command.modelCode = quint16(model);
        command.channelCount = 1;
        if (map == ClassicMap)
            command.classicDevice.batteryCharge = quint16(charge);
        else
            command.extendedDevice.batteryCharge = quint16(charge);
        const QRgb blue = qRgb(0, 114, 185), red = qRgb(140, 15, 20);
        NothingToldYet connected;
        const QByteArray before = imageWithoutClock();
        MeasureWindow page(nullptr);
        page.setStyleSheet(QStringLiteral(
            "QProgressBar { background-color: rgb(0, 114, 185); border: 1px solid rgba(140, 15, "
            "20, 50%); border-radius: 3px; margin-left: 35px; }"
            "QProgressBar::chunk { background-color: rgb(140, 15, 20); border: 1px solid "
            "rgba(140, 15, 20, 50%); border-radius: 3px; }"));
        // A fixed size gives the bar a known width for the sample points.
        page.resize(729, 590);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* bar = child<QProgressBar>(page, "progressBarCharge");
        // A tenth and nineteen twentieths of the way along the bar, inside its margin and
        // border and away from its text.
        const auto colours = [&page, bar]() -> QPair<QRgb, QRgb> {
            const QImage shot = page.grab().toImage();
            // 35 px is the style sheet's left margin, and 2 more clears the 1 px border. The width
            // takes off both ends, so the fractions are measured along the inner bar.
            const int left = 35 + 2;
            const int width = bar->width() - left - 2;
            const int y = bar->height() / 2;
            return {shot.pixel(bar->mapTo(&page, QPoint(left + width / 10, y))),
                    shot.pixel(bar->mapTo(&page, QPoint(left + width * 19 / 20, y)))};
        };
        QCOMPARE(imageWithoutClock(), before);
        QVERIFY(fieldShowsUntold(bar));
        QCOMPARE(bar->text(), QString("—"));
        QCOMPARE(bar->value(), 0);
        auto shown = colours();
        // Each sample is rebuilt with full alpha, so only its colour is compared with the qRgb
        // values.
        for (QRgb c : {shown.first, shown.second}) {
            QVERIFY2(qRgb(qRed(c), qGreen(c), qBlue(c)) != blue,
                     qPrintable(QString::number(c, 16)));
            QVERIFY2(qRgb(qRed(c), qGreen(c), qBlue(c)) != red, qPrintable(QString::number(c, 16)));
        }

        CommandTestAccess::tellEverything();
        page.showParameters();
        QCOMPARE(imageWithoutClock(), before);
        QVERIFY(!fieldShowsUntold(bar));
        QCOMPARE(bar->value(), charge);
        QCOMPARE(bar->text(), text);
        shown = colours();
        // OR-ing with 0xFF000000 sets full alpha, to match the expected values built with qRgb.
        QCOMPARE(QString::number(shown.first | 0xFF000000u, 16), QString::number(low, 16));
        QCOMPARE(QString::number(shown.second | 0xFF000000u, 16), QString::number(high, 16));
    }

    // The page is already shown when channel 1's page is set to the off marker 170. The next
    // refresh must hide its row without the page being rebuilt.
    void channelSwitchedOffDisappears()
    {
        command.registerMap = ExtendedMap;
        command.modelCode = ModelT8M;
        command.channelCount = 2;
        channelOn(0);
        channelOn(1);
        MeasureWindow page(nullptr);
        page.show();
        QVERIFY(concentrationWidgets[1]->isVisible());
        command.extendedChannels[1].channelPage = 170;
        page.showParameters();
        QVERIFY(!concentrationWidgets[1]->isVisible());
    }
};

QTEST_MAIN(TestMeasureWindow)
#include "test_measurewindow.moc"
