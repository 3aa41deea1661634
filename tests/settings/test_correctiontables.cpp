// The correction tables shared by the channel set-up page and the calibration
// page: a collect stores the cells the operator changed since the fill, into the
// channel they were filled from, and nothing else.

#include "command.h"
#include "commandstate.h"
#include "correctiontables.h"
#include "fieldguards.h"

#include <QDoubleSpinBox>
#include <QTableWidget>
#include <QtTest>

Q_DECLARE_METATYPE(CorrectionTables::Layouts)

namespace
{

using Layouts = CorrectionTables::Layouts;

// The three tables on a page of their own.
struct Page {
    QWidget widget;
    QTableWidget temp{&widget};
    QTableWidget span{&widget};
    QTableWidget zero{&widget};
    CorrectionTables tables;
    explicit Page(Layouts layouts) : tables({&temp, &span, &zero, &widget, layouts}) {}
    QDoubleSpinBox* cell(int table, int row, int column) { return tables.cell(table, row, column); }
};

void resetImage(quint16 model, quint16 layout)
{
    clearImage();
    command.modelCode = model;
    command.registerMap = layout;
}

// Values that the cells cannot show as they are: a store of an untouched cell
// would change each of them.
void seedUnshowable(int ch)
{
    auto& e = command.extendedChannels[ch];
    e.format = 0;             // no decimals, but ...
    e.displayDivisor[1] = 10; // ... a scale of ten: 12345 shows as 1234 or 1235
    e.spanTableConcentration[1] = 12345;
    e.tempTableCoefficient[2] = 70.0f; // above the cell's 65.535
    e.zeroTableOffset[4] = -32768;     // below the cell's -3200
    auto& c = command.classicChannels[ch];
    c.format = 0;
    c.displayDivisor[1] = 10;
    c.spanTableConcentration[1] = 12345;
    c.tempTableCoefficient[2] = 70.0f;
    command.classicExtras[ch].offset[4] = -32768; // below the cell's -320
}

// The program connected to a device that has told nothing yet, and put back as it
// was (offline, where everything counts as told) when the test ends.
struct ConnectedUntold {
    const quint16 wasConnected = command.connected;
    ConnectedUntold()
    {
        command.connected = 1;
        CommandTestAccess::forgetWhatWasTold();
    }
    ~ConnectedUntold()
    {
        command.connected = wasConnected;
        CommandTestAccess::tellEverything();
    }
    ConnectedUntold(const ConnectedUntold&) = delete;
    ConnectedUntold& operator=(const ConnectedUntold&) = delete;
};

} // namespace

class TestCorrectionTables : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetImage(ModelT6M, ExtendedMap); }

    void cellRanges_data()
    {
        QTest::addColumn<Layouts>("layouts");
        QTest::newRow("set-up page") << Layouts::ClassicAndExtended;
        QTest::newRow("calibration page") << Layouts::ExtendedOnly;
    }
    // The temperature cells hold what a signed 16-bit word of hundredths holds:
    // a typed 400.00 is held at 327.67, never stored as some other number.
    void cellRanges()
    {
        QFETCH(Layouts, layouts);
        Page page(layouts);
        QCOMPARE(page.temp.rowCount(), 10);
        QCOMPARE(page.zero.columnCount(), 2);
        QCOMPARE(page.cell(CorrectionTables::TempTable, 9, 0)->minimum(), -327.68);
        QCOMPARE(page.cell(CorrectionTables::TempTable, 9, 0)->maximum(), 327.67);
        QCOMPARE(page.cell(CorrectionTables::ZeroTable, 0, 0)->minimum(), -327.68);
        QCOMPARE(page.cell(CorrectionTables::ZeroTable, 0, 0)->maximum(), 327.67);
        QCOMPARE(page.cell(CorrectionTables::TempTable, 0, 1)->maximum(), 65.535);
        QCOMPARE(page.cell(CorrectionTables::TempTable, 0, 1)->decimals(), 3);
        QCOMPARE(page.cell(CorrectionTables::SpanTable, 0, 0)->maximum(), 655.35);
        QCOMPARE(page.cell(CorrectionTables::ZeroTable, 0, 1)->minimum(), -320.0);
        QCOMPARE(page.cell(CorrectionTables::ZeroTable, 0, 1)->parentWidget()->parentWidget(),
                 &page.zero);

        // A fill leaves the temperature cells' range as it is.
        QVERIFY(page.tables.fill(2));
        page.cell(CorrectionTables::TempTable, 4, 0)->setValue(400.0);
        page.cell(CorrectionTables::ZeroTable, 5, 0)->setValue(-400.0);
        QCOMPARE(page.cell(CorrectionTables::TempTable, 4, 0)->value(), 327.67);
        QCOMPARE(page.cell(CorrectionTables::ZeroTable, 5, 0)->value(), -327.68);
        page.tables.collect(2);
        QCOMPARE(command.extendedChannels[2].tempTableTemperature[4], qint16(32767));
        QCOMPARE(command.extendedChannels[2].zeroTableTemperature[5], qint16(-32768));
    }

    // One typed cell reaches its field; every other byte of the image stays,
    // although the untouched cells show the seeded values clamped or rounded.
    void onlyTheEditedCellIsStored_data()
    {
        QTest::addColumn<Layouts>("layouts");
        QTest::addColumn<int>("layout");
        QTest::newRow("calibration, extended") << Layouts::ExtendedOnly << int(ExtendedMap);
        QTest::newRow("set-up, extended") << Layouts::ClassicAndExtended << int(ExtendedMap);
        QTest::newRow("set-up, classic") << Layouts::ClassicAndExtended << int(ClassicMap);
    }
    void onlyTheEditedCellIsStored()
    {
        QFETCH(Layouts, layouts);
        QFETCH(int, layout);
        resetImage(ModelT6M, quint16(layout));
        seedUnshowable(3);
        Page page(layouts);
        QVERIFY(page.tables.fill(3));
        const QByteArray before = imageSnapshot();
        page.tables.collect(3);
        QVERIFY(imageSnapshot() == before);

        page.cell(CorrectionTables::TempTable, 6, 0)->setValue(20.30);
        page.tables.collect(3);
        qint16& stored = layout == ClassicMap ? command.classicChannels[3].tempTableTemperature[6]
                                              : command.extendedChannels[3].tempTableTemperature[6];
        QCOMPARE(stored, qint16(2030));
        stored = 0;
        QVERIFY(imageSnapshot() == before);
    }

    // A collect names the channel the cells were filled from, or stores nothing;
    // a cell typed and typed back, or collected once already, is not stored again.
    void whatACollectStores()
    {
        Page page(Layouts::ExtendedOnly);
        page.tables.collect(0); // never filled
        QDoubleSpinBox* offset = page.cell(CorrectionTables::ZeroTable, 2, 1);
        offset->setValue(-1.5);
        page.tables.collect(0);
        QCOMPARE(command.extendedChannels[0].zeroTableOffset[2], qint16(0));

        command.extendedChannels[1].format = 1u << 6; // one decimal
        command.extendedChannels[1].displayDivisor[1] = 10;
        QVERIFY(page.tables.fill(1));
        offset->setValue(-1.5);
        page.tables.collect(2);
        QCOMPARE(command.extendedChannels[2].zeroTableOffset[2], qint16(0));
        page.tables.collect(1);
        QCOMPARE(command.extendedChannels[1].zeroTableOffset[2], qint16(-15));

        // The image changes under the cells (a read): a later collect keeps it.
        command.extendedChannels[1].zeroTableOffset[2] = 7;
        page.tables.collect(1);
        QCOMPARE(command.extendedChannels[1].zeroTableOffset[2], qint16(7));

        QDoubleSpinBox* conc = page.cell(CorrectionTables::SpanTable, 0, 0);
        command.extendedChannels[1].spanTableConcentration[0] = 5;
        conc->setValue(3.0);
        conc->setValue(0.0); // what the fill showed
        page.tables.collect(1);
        QCOMPARE(command.extendedChannels[1].spanTableConcentration[0], quint16(5));
    }

    // The calibration page's tables are the extended map's only.
    void extendedOnlyUnderTheClassicMap()
    {
        resetImage(ModelT6M, ClassicMap);
        command.classicChannels[0].tempTableTemperature[0] = 1234;
        Page page(Layouts::ExtendedOnly);
        QVERIFY(!page.tables.fill(0));
        QCOMPARE(page.cell(CorrectionTables::TempTable, 0, 0)->value(), 0.0);
        const QByteArray before = imageSnapshot();
        page.cell(CorrectionTables::TempTable, 0, 1)->setValue(2.5);
        page.tables.collect(0);
        page.tables.storeCell(CorrectionTables::TempTable, 0, 1, 0);
        QVERIFY(imageSnapshot() == before);
    }

    // A cell whose field the device now connected has not told shows blank and
    // read-only, and no collect or cell store takes anything from it; a
    // concentration or offset cell also waits for the format word that scales it.
    void untoldCellsShowBlankAndStoreNothing_data()
    {
        QTest::addColumn<Layouts>("layouts");
        QTest::addColumn<int>("layout");
        QTest::newRow("calibration, extended") << Layouts::ExtendedOnly << int(ExtendedMap);
        QTest::newRow("set-up, extended") << Layouts::ClassicAndExtended << int(ExtendedMap);
        QTest::newRow("set-up, classic") << Layouts::ClassicAndExtended << int(ClassicMap);
    }
    void untoldCellsShowBlankAndStoreNothing()
    {
        QFETCH(Layouts, layouts);
        QFETCH(int, layout);
        resetImage(ModelT6M, quint16(layout));
        const bool classic = layout == ClassicMap;
        // Row 3 of channel 2, with one raw decimal (s = 10) and PPM as the base unit.
        quint16& format =
            classic ? command.classicChannels[2].format : command.extendedChannels[2].format;
        quint16* divisors = classic ? command.classicChannels[2].displayDivisor
                                    : command.extendedChannels[2].displayDivisor;
        qint16& temperature = classic ? command.classicChannels[2].tempTableTemperature[3]
                                      : command.extendedChannels[2].tempTableTemperature[3];
        quint16& concentration = classic ? command.classicChannels[2].spanTableConcentration[3]
                                         : command.extendedChannels[2].spanTableConcentration[3];
        qint16& offset = classic ? command.classicExtras[2].offset[3]
                                 : command.extendedChannels[2].zeroTableOffset[3];
        format = 1u << 6;
        divisors[0] = 1;
        divisors[1] = 10;
        temperature = 2550;
        concentration = 123;
        offset = -15;
        Page page(layouts);
        const ConnectedUntold connected;

        QVERIFY(page.tables.fill(2));
        for (int table = 0; table < CorrectionTables::TableCount; ++table)
            for (int row = 0; row < CorrectionTables::RowCount; ++row)
                for (int column = 0; column < CorrectionTables::ColumnCount; ++column) {
                    QDoubleSpinBox* cell = page.cell(table, row, column);
                    QVERIFY(fieldShowsUntold(cell));
                    QVERIFY(!fieldEditable(cell));
                    QCOMPARE(cell->text(), QString("—"));
                }
        const QByteArray before = imageSnapshot();
        page.cell(CorrectionTables::TempTable, 3, 0)->setValue(30.0);
        page.cell(CorrectionTables::SpanTable, 3, 0)->setValue(20.0);
        page.tables.collect(2);
        page.tables.storeCell(CorrectionTables::TempTable, 3, 0, 2);
        page.tables.storeCell(CorrectionTables::SpanTable, 3, 0, 2);
        QVERIFY(imageSnapshot() == before);

        // The temperature and the concentration told, not the format that scales the latter.
        command.markTold(&temperature, sizeof temperature);
        command.markTold(&concentration, sizeof concentration);
        QVERIFY(page.tables.fill(2));
        QDoubleSpinBox* temperatureCell = page.cell(CorrectionTables::TempTable, 3, 0);
        QDoubleSpinBox* concentrationCell = page.cell(CorrectionTables::SpanTable, 3, 0);
        QVERIFY(!fieldShowsUntold(temperatureCell));
        QVERIFY(fieldEditable(temperatureCell));
        QCOMPARE(temperatureCell->text(), QString("25.50"));
        QVERIFY(fieldShowsUntold(concentrationCell));
        QVERIFY(fieldShowsUntold(page.cell(CorrectionTables::TempTable, 3, 1)));
        QVERIFY(fieldShowsUntold(page.cell(CorrectionTables::TempTable, 4, 0)));

        // Everything told: the values, editable, and a typed cell is stored again.
        CommandTestAccess::tellEverything();
        QVERIFY(page.tables.fill(2));
        QVERIFY(!fieldShowsUntold(concentrationCell));
        QVERIFY(fieldEditable(concentrationCell));
        QCOMPARE(concentrationCell->text(), QString("12.3 PPM"));
        QDoubleSpinBox* offsetCell = page.cell(CorrectionTables::ZeroTable, 3, 1);
        QVERIFY(!fieldShowsUntold(offsetCell));
        QVERIFY(fieldEditable(offsetCell));
        QCOMPARE(offsetCell->text(), QString("-1.5 PPM"));
        QVERIFY(imageSnapshot() == before);
        concentrationCell->setValue(12.5);
        page.tables.collect(2);
        QCOMPARE(concentration, quint16(125));
    }

    // In the classic map only the T6M and T6M4 have a zero table.
    void classicZeroTable_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("stored");
        QTest::newRow("T6M") << int(ModelT6M) << -15;
        QTest::newRow("T6M4") << int(ModelT6M4) << -15;
        QTest::newRow("T8M") << int(ModelT8M) << 0;
        QTest::newRow("T6") << int(ModelT6) << 0;
    }
    void classicZeroTable()
    {
        QFETCH(int, model);
        QFETCH(int, stored);
        resetImage(quint16(model), ClassicMap);
        command.classicChannels[1].format = 1u << 6; // one decimal
        command.classicChannels[1].displayDivisor[1] = 10;
        Page page(Layouts::ClassicAndExtended);
        QVERIFY(page.tables.fill(1));
        page.cell(CorrectionTables::ZeroTable, 3, 1)->setValue(-1.5);
        page.tables.collect(1);
        QCOMPARE(int(command.classicExtras[1].offset[3]), stored);
    }
};

QTEST_MAIN(TestCorrectionTables)
#include "test_correctiontables.moc"
