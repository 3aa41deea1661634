// The device data and archive page: what the boxes show and what edits store.

#include "command.h"
#include "commandstate.h"
#include "devicesetting_3_window.h"
#include "fieldguards.h"
#include "statusline.h"
#include "widgetlookup.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <cstring>

namespace
{

// Qt Test cases for the device data and archive page, DeviceSetting_3_Window, under both register
// layouts, classic and extended. Each case resets the shared command state with prepare and fills
// the layout's device block. It then builds a page, calls showParameters, and checks the widgets,
// edits them or clicks the clear-archive button. Byte snapshots taken before and after each
// refresh show that filling the boxes writes nothing back, and reading the image fields after an
// edit shows what that edit stored. deviceBlock returns the classic block when registerMap is
// ClassicMap and the extended block for any other value, so the layout must be chosen before it is
// called.
QByteArray deviceBlock()
{
    if (command.registerMap == ClassicMap)
        return QByteArray(reinterpret_cast<const char*>(&command.classicDevice),
                          sizeof command.classicDevice);
    return QByteArray(reinterpret_cast<const char*>(&command.extendedDevice),
                      sizeof command.extendedDevice);
}

// Resets the shared command state at the start of each case: the image is cleared, the layout and
// the seconds per tick are chosen, and any archive clear left pending by an earlier case is
// dropped. After this, archiveClearPending reflects only what the current case did.
void prepare(quint16 map, double tick)
{
    clearImage();
    command.registerMap = map;
    command.secondsPerTick = tick;
    command.dropArchiveClear();
}

// The device block with a value in every field the page shows: serial 12345678, archive on,
// pointers 1234 and 5678, intervals 15 min and 1 s (its box's minimum), hardware 2.3, production
// date and clock (1,000,000,000 and 1,700,000,000 ticks of one second); firmware 1.18; BLE and LoRa
// on with their identifiers.
void fillShownFields(quint16 map)
{
    // One generic lambda serves both layouts, because classicDevice and extendedDevice are
    // different types whose fields share names.
    auto fill = [](auto& d) {
        d.serialNumber = 12345678;
        // 2 is the value the page stores when archive is switched on (see the "archive on" row),
        // so the box must show it checked.
        d.archiveEnabled = 2;
        d.archiveStartAddress = 1234;
        d.archiveCurrentAddress = 5678;
        d.archiveIntervals[0] = 15;
        d.archiveIntervals[1] = 1;
        // The hardware version is kept in tenths: 23 shows as 2.3.
        d.hardwareVersion = 23;
        d.productionDate = 1000000000u;
        d.deviceClock = 1700000000u;
        // Bit 10 turns BLE on and bit 15 turns LoRa on, as the readOnlyFields rows show, so under
        // the extended layout both identifier fields get text.
        d.deviceFlags = (1u << 10) | (1u << 15);
    };
    if (map == ClassicMap)
        fill(command.classicDevice);
    else
        fill(command.extendedDevice);
    // The firmware version is kept in hundredths: 118 shows as 1.18.
    command.firmwareVersion = 118;
    // The module identifiers lie outside the layout blocks; the expected field texts are these
    // bytes as colon-separated upper-case hex.
    const quint8 m[6] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
    const quint8 l[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    std::memcpy(command.bleMac, m, 6);
    std::memcpy(command.loraId, l, 8);
}

// The fields the page fills from the image in both layouts, and whether the operator edits
// them once they are told.
struct ShownField {
    // The widget's objectName, which child uses to find it on the page.
    const char* name;
    // Whether the field should accept input once told; it stays false for the archive pointers,
    // the firmware version and the device clock even then.
    bool editable;
};
// Both untold tests loop over this table, so a field the page fills in both layouts needs a row
// here to be checked.
const ShownField shownFields[] = {
    {"spinBoxSerialNumber", true},       {"checkBoxArchive", true},
    {"spinBoxBegginAddr", false},        {"spinBoxCurrentAddr", false},
    {"spinBoxIntervalArchiv", true},     {"spinBoxIntervalArchiv_2", true},
    {"doubleSpinBoxFirmwareVer", false}, {"doubleSpinBoxHardwareVer", true},
    {"dateTimeEditDate_2", true},        {"dateTimeEditDate", false},
};

} // namespace

// Each private slot is one test, and a slot with a _data twin runs once for every row that twin
// adds.
class TestDeviceSetting3 : public QObject
{
    Q_OBJECT

private slots:
    void refreshLeavesTheImage_data();
    void refreshLeavesTheImage();
    void editsStoreWhatWasTyped_data();
    void editsStoreWhatWasTyped();
    void intervalsKeepEachOther();
    void clearArchive();
    void clearArchiveSaysSo_data();
    void clearArchiveSaysSo();
    void readOnlyFields_data();
    void readOnlyFields();
    void untoldFieldsShowNothing_data();
    void untoldFieldsShowNothing();
    void modulesAloneUntold_data();
    void modulesAloneUntold();
};

void TestDeviceSetting3::refreshLeavesTheImage_data()
{
    QTest::addColumn<int>("map");
    QTest::addColumn<double>("tick");
    QTest::addColumn<quint32>("serial");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("archive");
    QTest::addColumn<quint32>("clock");
    QTest::addColumn<quint32>("date");
    QTest::addColumn<int>("hardware");
    // Every row is added once per layout, and the row name carries the layout so that a failure
    // says which one.
    for (int map : {int(ClassicMap), int(ExtendedMap)}) {
        const char* name = map == ClassicMap ? "classic" : "extended";
        // The interval bytes here and in the next row, and the serial in the row after, lie
        // outside the ranges the row names point at. A box that clamps them must not write the
        // clamped value back into the image.
        QTest::addRow("%s interval bytes 0", name)
            << map << 1.0 << 5u << 0 << 0 << 2 << 1000u << 2000u << 23;
        QTest::addRow("%s interval bytes above 240", name)
            << map << 1.0 << 5u << 241 << 255 << 2 << 1000u << 2000u << 23;
        QTest::addRow("%s serial above 99999999", name)
            << map << 1.0 << 123456789u << 10 << 10 << 2 << 1000u << 2000u << 23;
        // 1 is nonzero but differs from the 2 an edit stores; the box still shows it checked, and
        // the stored 1 must not turn into 2.
        QTest::addRow("%s archive switch 1", name)
            << map << 1.0 << 5u << 10 << 10 << 1 << 1000u << 2000u << 23;
        // 0.9375 s ticks: whole seconds and back move these by one tick.
        QTest::addRow("%s tick drift", name)
            << map << 0.9375 << 5u << 10 << 10 << 0 << 1000000001u << 999999999u << 23;
        // 65535 is the largest quint16 and shows as 6553.5.
        QTest::addRow("%s hardware at the top", name)
            << map << 1.0 << 5u << 10 << 10 << 0 << 1000u << 2000u << 65535;
    }
}

void TestDeviceSetting3::refreshLeavesTheImage()
{
    QFETCH(int, map);
    QFETCH(double, tick);
    QFETCH(quint32, serial);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(int, archive);
    QFETCH(quint32, clock);
    QFETCH(quint32, date);
    QFETCH(int, hardware);
    prepare(quint16(map), tick);
    auto fill = [&](auto& d) {
        d.serialNumber = serial;
        d.archiveIntervals[0] = quint8(minutes);
        d.archiveIntervals[1] = quint8(seconds);
        d.archiveEnabled = quint16(archive);
        d.deviceClock = clock;
        d.productionDate = date;
        d.hardwareVersion = quint16(hardware);
        // 0xFFFFFFF0 is above the int range a QSpinBox holds, so the pointer box cannot show it
        // exactly; the refresh must still leave both stored words unchanged.
        d.archiveStartAddress = 0xFFFFFFF0u;
        d.archiveCurrentAddress = 0x7FFFFFFFu;
    };
    if (map == ClassicMap)
        fill(command.classicDevice);
    else
        fill(command.extendedDevice);
    // Snapshot of the active layout's block, compared after each refresh.
    const QByteArray before = deviceBlock();
    // With a null parent the page lives on the stack and is destroyed when the case ends.
    DeviceSetting_3_Window page(nullptr);
    page.showParameters();
    QCOMPARE(deviceBlock(), before);
    // A second refresh over boxes that already hold values stores nothing either.
    page.showParameters();
    QCOMPARE(deviceBlock(), before);
    QCOMPARE(child<QCheckBox>(page, "checkBoxArchive")->isChecked(), archive != 0);
    // A refresh never queues an archive clear; only the clear button does.
    QVERIFY(!command.archiveClearPending());
}

void TestDeviceSetting3::editsStoreWhatWasTyped_data()
{
    QTest::addColumn<int>("map");
    QTest::addColumn<double>("tick");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QVariant>("typed");
    QTest::addColumn<quint32>("stored");
    for (int map : {int(ClassicMap), int(ExtendedMap)}) {
        const char* name = map == ClassicMap ? "classic" : "extended";
        // 2.3 × 10 stores 23, and 6553.5 stores 65535, the top of the quint16 field.
        QTest::addRow("%s hardware 2.3", name) << map << 1.0 << "hardware" << QVariant(2.3) << 23u;
        QTest::addRow("%s hardware 6553.5", name)
            << map << 1.0 << "hardware" << QVariant(6553.5) << 65535u;
        QTest::addRow("%s serial", name)
            << map << 1.0 << "serial" << QVariant(99999999) << 99999999u;
        // 937,500,000 s since the epoch at 0.9375 s per tick is 937500000 / 0.9375 = 1,000,000,000
        // ticks.
        QTest::addRow("%s clock epoch 937500000 at 0.9375", name)
            << map << 0.9375 << "clock" << QVariant(qint64(937500000)) << 1000000000u;
        QTest::addRow("%s production date epoch 937500000 at 0.9375", name)
            << map << 0.9375 << "date" << QVariant(qint64(937500000)) << 1000000000u;
        // Checking the archive box stores 2, not 1.
        QTest::addRow("%s archive on", name) << map << 1.0 << "archive" << QVariant(true) << 2u;
    }
}

void TestDeviceSetting3::editsStoreWhatWasTyped()
{
    QFETCH(int, map);
    QFETCH(double, tick);
    QFETCH(QString, what);
    QFETCH(QVariant, typed);
    QFETCH(quint32, stored);
    prepare(quint16(map), tick);
    DeviceSetting_3_Window page(nullptr);
    page.showParameters();
    // Reads back whichever field the row names, from either layout; any name not matched above
    // means the archive switch.
    auto value = [&](auto& d) -> quint32 {
        if (what == QLatin1String("hardware"))
            return d.hardwareVersion;
        if (what == QLatin1String("serial"))
            return d.serialNumber;
        if (what == QLatin1String("clock"))
            return d.deviceClock;
        if (what == QLatin1String("date"))
            return d.productionDate;
        return d.archiveEnabled;
    };
    // Only the widget setter runs before the comparison, so the page must store the edit as a
    // result of the value change alone.
    if (what == QLatin1String("hardware"))
        child<QDoubleSpinBox>(page, "doubleSpinBoxHardwareVer")->setValue(typed.toDouble());
    else if (what == QLatin1String("serial"))
        child<QSpinBox>(page, "spinBoxSerialNumber")->setValue(typed.toInt());
    else if (what == QLatin1String("clock"))
        child<QDateTimeEdit>(page, "dateTimeEditDate")
            ->setDateTime(QDateTime::fromSecsSinceEpoch(typed.toLongLong()));
    else if (what == QLatin1String("date"))
        child<QDateTimeEdit>(page, "dateTimeEditDate_2")
            ->setDateTime(QDateTime::fromSecsSinceEpoch(typed.toLongLong()));
    else
        child<QCheckBox>(page, "checkBoxArchive")->setChecked(typed.toBool());
    // Reading the active layout's block means a write that lands in the other layout's block fails
    // the comparison.
    const quint32 got =
        map == ClassicMap ? value(command.classicDevice) : value(command.extendedDevice);
    QCOMPARE(got, stored);
}

void TestDeviceSetting3::intervalsKeepEachOther()
{
    for (int map : {int(ClassicMap), int(ExtendedMap)}) {
        prepare(quint16(map), 1.0);
        quint8* bytes = map == ClassicMap ? command.classicDevice.archiveIntervals
                                          : command.extendedDevice.archiveIntervals;
        // Both bytes start at 1, so each of the two edits changes a byte.
        bytes[0] = 1;
        bytes[1] = 1;
        DeviceSetting_3_Window page(nullptr);
        page.showParameters();
        child<QSpinBox>(page, "spinBoxIntervalArchiv")->setValue(15);
        child<QSpinBox>(page, "spinBoxIntervalArchiv_2")->setValue(30);
        // Minutes 15 sit in the low byte and seconds 30 in the high byte: 15 + 30 × 256 = 7695.
        QCOMPARE(quint16(bytes[0] | (bytes[1] << 8)), quint16(7695));
        // A seconds byte the box cannot show (0) survives a minutes edit.
        bytes[1] = 0;
        page.showParameters();
        child<QSpinBox>(page, "spinBoxIntervalArchiv")->setValue(20);
        QCOMPARE(int(bytes[0]), 20);
        // Only the edited byte is written; the seconds byte keeps its 0 rather than taking the 1
        // the box shows.
        QCOMPARE(int(bytes[1]), 0);
    }
}

void TestDeviceSetting3::clearArchive()
{
    for (int map : {int(ClassicMap), int(ExtendedMap)}) {
        prepare(quint16(map), 1.0);
        auto set = [](auto& d) {
            d.archiveStartAddress = 1234;
            d.archiveCurrentAddress = 5678;
        };
        if (map == ClassicMap)
            set(command.classicDevice);
        else
            set(command.extendedDevice);
        DeviceSetting_3_Window page(nullptr);
        page.showParameters();
        QCOMPARE(child<QSpinBox>(page, "spinBoxBegginAddr")->value(), 1234);
        // The click must zero both pointers in the image, refresh their boxes and queue a clear
        // for the next save.
        child<QPushButton>(page, "pushButton_ClearArchiv")->click();
        const quint32 start = map == ClassicMap ? command.classicDevice.archiveStartAddress
                                                : command.extendedDevice.archiveStartAddress;
        const quint32 current = map == ClassicMap ? command.classicDevice.archiveCurrentAddress
                                                  : command.extendedDevice.archiveCurrentAddress;
        QCOMPARE(start, 0u);
        QCOMPARE(current, 0u);
        QCOMPARE(child<QSpinBox>(page, "spinBoxBegginAddr")->value(), 0);
        QCOMPARE(child<QSpinBox>(page, "spinBoxCurrentAddr")->value(), 0);
        QVERIFY(command.archiveClearPending());
    }
}

// "Очистка архива" changes the image only: the status bar says that the save clears the
// archive, over whatever an earlier command left there. Under a layout no read has told,
// nothing is cleared and the bar says why.
void TestDeviceSetting3::clearArchiveSaysSo_data()
{
    QTest::addColumn<int>("map");
    QTest::addColumn<quint32>("pointersAfter");
    QTest::addColumn<QString>("status");
    const QString cleared = QStringLiteral("Архив будет очищен при сохранении параметров");
    QTest::newRow("classic") << int(ClassicMap) << 0u << cleared;
    QTest::newRow("extended") << int(ExtendedMap) << 0u << cleared;
    QTest::newRow("layout unknown")
        << 7 << 1234u
        << QStringLiteral("Карта регистров прибора не определена, ничего не записано. "
                          "Считайте параметры прибора и повторите запись.");
}

void TestDeviceSetting3::clearArchiveSaysSo()
{
    QFETCH(int, map);
    QFETCH(quint32, pointersAfter);
    QFETCH(QString, status);
    // Pointers are set in both blocks before the row's layout is chosen. Under the unknown layout
    // 7, the classic block therefore still holds 1234 to prove that nothing was zeroed.
    prepare(ClassicMap, 1.0);
    command.classicDevice.archiveStartAddress = 1234;
    command.classicDevice.archiveCurrentAddress = 1234;
    command.extendedDevice.archiveStartAddress = 1234;
    command.extendedDevice.archiveCurrentAddress = 1234;
    command.registerMap = quint16(map);
    QString bar;
    // Captures every status text into bar in place of a real status line.
    statusline::setHost([&bar](const QString& text) { bar = text; });
    DeviceSetting_3_Window page(nullptr);
    page.showParameters();
    // A success message is posted after the refresh, so the comparison proves that the click
    // replaced it.
    statusline::show(QStringLiteral("Успешная передача данных"));
    child<QPushButton>(page, "pushButton_ClearArchiv")->click();
    // Restores the default host before the lambda's captured local goes out of scope.
    statusline::setHost(statusline::Host());
    QCOMPARE(bar, status);
    const auto& d = command.classicDevice;
    const auto& e = command.extendedDevice;
    const bool extended = map == ExtendedMap;
    QCOMPARE(extended ? e.archiveStartAddress : d.archiveStartAddress, pointersAfter);
    QCOMPARE(extended ? e.archiveCurrentAddress : d.archiveCurrentAddress, pointersAfter);
    // A clear is pending exactly when the pointers were zeroed.
    QCOMPARE(command.archiveClearPending(), pointersAfter == 0);
}

void TestDeviceSetting3::readOnlyFields_data()
{
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("lora");
    QTest::newRow("BLE and LoRa off") << 0u << QString() << QString();
    // Each row turns one module bit on; only that module's field gets its identifier, and the
    // other stays empty.
    QTest::newRow("BLE on") << (1u << 10) << QStringLiteral("0A:1B:2C:3D:4E:5F") << QString();
    QTest::newRow("LoRa on") << (1u << 15) << QString()
                             << QStringLiteral("01:23:45:67:89:AB:CD:EF");
}

void TestDeviceSetting3::readOnlyFields()
{
    QFETCH(quint32, flags);
    QFETCH(QString, mac);
    QFETCH(QString, lora);
    prepare(ExtendedMap, 1.0);
    command.extendedDevice.deviceFlags = flags;
    command.firmwareVersion = 118;
    const quint8 m[6] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
    const quint8 l[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    std::memcpy(command.bleMac, m, 6);
    std::memcpy(command.loraId, l, 8);
    DeviceSetting_3_Window page(nullptr);
    // Stale text is put in first, so the empty text expected in the off rows proves that the
    // refresh clears the field rather than leaving it as it was.
    child<QLineEdit>(page, "lineEditMACBle")->setText(QStringLiteral("old"));
    page.showParameters();
    QCOMPARE(child<QLineEdit>(page, "lineEditMACBle")->text(), mac);
    QCOMPARE(child<QLineEdit>(page, "lineEditEuiLora")->text(), lora);
    QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxFirmwareVer")->value(), 1.18);
}

// Fields of another device (or of none): nothing shows and nothing can be typed, and the
// refresh that blanks them stores nothing. Once the device told them they show its values
// and are as editable as ever.
void TestDeviceSetting3::untoldFieldsShowNothing_data()
{
    QTest::addColumn<int>("map");
    QTest::newRow("classic") << int(ClassicMap);
    QTest::newRow("extended") << int(ExtendedMap);
}

void TestDeviceSetting3::untoldFieldsShowNothing()
{
    QFETCH(int, map);
    prepare(quint16(map), 1.0);
    fillShownFields(quint16(map));
    // The checks below expect the filled fields to show as untold while this object is in scope,
    // until CommandTestAccess::tellEverything marks them told.
    NothingToldYet connected;
    // Taken after the fill, so any byte that a blanking refresh or a later showing refresh writes
    // shows up as a difference.
    const QByteArray before = imageSnapshot();
    DeviceSetting_3_Window page(nullptr);
    page.showParameters();
    QCOMPARE(imageSnapshot(), before);
    QVERIFY(!command.archiveClearPending());
    for (const ShownField& f : shownFields) {
        QWidget* w = child<QWidget>(page, f.name);
        QVERIFY2(fieldShowsUntold(w), f.name);
        QVERIFY2(!fieldEditable(w), f.name);
    }
    // An untold spin box shows a dash, not 0 or its minimum.
    QCOMPARE(child<QSpinBox>(page, "spinBoxSerialNumber")->text(), QString("—"));
    // An untold checkbox sits in the partial state and shows a dash instead of its label.
    QCOMPARE(child<QCheckBox>(page, "checkBoxArchive")->checkState(), Qt::PartiallyChecked);
    QCOMPARE(child<QCheckBox>(page, "checkBoxArchive")->text(), QString("—"));
    QVERIFY(!child<QPushButton>(page, "pushButton_ClearArchiv")->isEnabled());
    // The module identifier fields are checked only under the extended layout; there they stay
    // empty as well as marked untold.
    if (map == ExtendedMap) {
        for (const char* name : {"lineEditMACBle", "lineEditEuiLora"}) {
            QVERIFY2(fieldShowsUntold(child<QLineEdit>(page, name)), name);
            QCOMPARE(child<QLineEdit>(page, name)->text(), QString());
        }
    }
    // A second refresh over blank fields stores nothing either.
    page.showParameters();
    QCOMPARE(imageSnapshot(), before);

    // Once everything is marked told, the next refresh must fill the boxes from the unchanged
    // image, again without writing anything.
    CommandTestAccess::tellEverything();
    page.showParameters();
    QCOMPARE(imageSnapshot(), before);
    for (const ShownField& f : shownFields) {
        QWidget* w = child<QWidget>(page, f.name);
        QVERIFY2(!fieldShowsUntold(w), f.name);
        QVERIFY2(fieldEditable(w) == f.editable, f.name);
    }
    QCOMPARE(child<QSpinBox>(page, "spinBoxSerialNumber")->value(), 12345678);
    QCOMPARE(child<QSpinBox>(page, "spinBoxSerialNumber")->text(), QString("12345678"));
    QCOMPARE(child<QCheckBox>(page, "checkBoxArchive")->checkState(), Qt::Checked);
    QCOMPARE(child<QCheckBox>(page, "checkBoxArchive")->text(), QString("Вкл."));
    // Tristate is off again once the field is told, so a click can only toggle between checked and
    // unchecked.
    QVERIFY(!child<QCheckBox>(page, "checkBoxArchive")->isTristate());
    QCOMPARE(child<QSpinBox>(page, "spinBoxBegginAddr")->value(), 1234);
    QCOMPARE(child<QSpinBox>(page, "spinBoxCurrentAddr")->value(), 5678);
    QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalArchiv")->value(), 15);
    QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalArchiv_2")->value(), 1);
    // No dash left over where the value is the box's minimum, at which the dash stood.
    QVERIFY(child<QSpinBox>(page, "spinBoxIntervalArchiv_2")->text().startsWith("1 "));
    QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxFirmwareVer")->value(), 1.18);
    QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxHardwareVer")->value(), 2.3);
    // The hardware version gets its arrows back with its editability.
    QVERIFY(child<QDoubleSpinBox>(page, "doubleSpinBoxHardwareVer")->buttonSymbols() !=
            QAbstractSpinBox::NoButtons);
    QCOMPARE(child<QDateTimeEdit>(page, "dateTimeEditDate_2")->dateTime(),
             QDateTime::fromSecsSinceEpoch(1000000000));
    QCOMPARE(child<QDateTimeEdit>(page, "dateTimeEditDate")->dateTime(),
             QDateTime::fromSecsSinceEpoch(1700000000));
    QVERIFY(child<QPushButton>(page, "pushButton_ClearArchiv")->isEnabled());
    if (map == ExtendedMap) {
        QCOMPARE(child<QLineEdit>(page, "lineEditMACBle")->text(), QString("0A:1B:2C:3D:4E:5F"));
        QCOMPARE(child<QLineEdit>(page, "lineEditEuiLora")->text(),
                 QString("01:23:45:67:89:AB:CD:EF"));
    }
    // Told fields take edits again, and store only what was typed.
    child<QSpinBox>(page, "spinBoxIntervalArchiv")->setValue(20);
    const quint8* intervals = map == ClassicMap ? command.classicDevice.archiveIntervals
                                                : command.extendedDevice.archiveIntervals;
    QCOMPARE(int(intervals[0]), 20);
    QCOMPARE(int(intervals[1]), 1);
}

// The BLE MAC and the LoRa identifier come in blocks of their own that some firmware lacks:
// one untold leaves its field empty and everything else as the device told it. With the
// module off the field is empty because the device said so.
void TestDeviceSetting3::modulesAloneUntold_data()
{
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<QString>("untold");
    QTest::addColumn<bool>("macUntold");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<bool>("loraUntold");
    QTest::addColumn<QString>("lora");
    const quint32 ble = 1u << 10, lora = 1u << 15;
    // With the flag word told and both modules on, only the field whose own block is untold is
    // marked untold. When the flag word itself is untold, both fields are, since it is unknown
    // whether either module is on.
    QTest::newRow("BLE MAC untold") << (ble | lora) << "bleMac" << true << QString() << false
                                    << QString("01:23:45:67:89:AB:CD:EF");
    QTest::newRow("LoRa ID untold")
        << (ble | lora) << "loraId" << false << QString("0A:1B:2C:3D:4E:5F") << true << QString();
    // BLE is off here, so its field is empty but not marked untold: the told flag word decides
    // this, not the untold MAC.
    QTest::newRow("BLE off, its MAC untold")
        << lora << "bleMac" << false << QString() << false << QString("01:23:45:67:89:AB:CD:EF");
    QTest::newRow("flag word untold")
        << (ble | lora) << "deviceFlags" << true << QString() << true << QString();
}

void TestDeviceSetting3::modulesAloneUntold()
{
    QFETCH(quint32, flags);
    QFETCH(QString, untold);
    QFETCH(bool, macUntold);
    QFETCH(QString, mac);
    QFETCH(bool, loraUntold);
    QFETCH(QString, lora);
    prepare(ExtendedMap, 1.0);
    fillShownFields(ExtendedMap);
    command.extendedDevice.deviceFlags = flags;
    NothingToldYet connected;
    CommandTestAccess::tellEverything();
    // markUntold takes a field's address and size and, after tellEverything, marks only that field
    // as untold again.
    if (untold == QLatin1String("bleMac"))
        command.markUntold(command.bleMac, sizeof command.bleMac);
    else if (untold == QLatin1String("loraId"))
        command.markUntold(command.loraId, sizeof command.loraId);
    else
        command.markUntold(&command.extendedDevice.deviceFlags,
                           sizeof command.extendedDevice.deviceFlags);
    const QByteArray before = imageSnapshot();
    DeviceSetting_3_Window page(nullptr);
    page.showParameters();
    QCOMPARE(imageSnapshot(), before);
    auto* macField = child<QLineEdit>(page, "lineEditMACBle");
    auto* loraField = child<QLineEdit>(page, "lineEditEuiLora");
    QCOMPARE(fieldShowsUntold(macField), macUntold);
    QCOMPARE(macField->text(), mac);
    QCOMPARE(fieldShowsUntold(loraField), loraUntold);
    QCOMPARE(loraField->text(), lora);
    // Both identifier fields stay read-only in every row, told or not.
    QVERIFY(macField->isReadOnly());
    QVERIFY(loraField->isReadOnly());
    // Every other shown field appears told, with its usual editability, so one untold block
    // affects only its own field.
    for (const ShownField& f : shownFields) {
        QWidget* w = child<QWidget>(page, f.name);
        QVERIFY2(!fieldShowsUntold(w), f.name);
        QVERIFY2(fieldEditable(w) == f.editable, f.name);
    }
    QCOMPARE(child<QSpinBox>(page, "spinBoxSerialNumber")->value(), 12345678);
    QCOMPARE(child<QDoubleSpinBox>(page, "doubleSpinBoxFirmwareVer")->value(), 1.18);
}

// QTEST_MAIN supplies main, which creates the application object that widgets need and runs every
// slot. The moc include is needed because this .cpp declares a Q_OBJECT class.
QTEST_MAIN(TestDeviceSetting3)
#include "test_devicesetting3.moc"
