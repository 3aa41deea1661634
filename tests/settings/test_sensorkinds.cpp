// The sensor-kind tables of the channel set-up page, row by row: the entries
// listed per model, layout and channel, the entry a channel's bits select, and
// the bits each choice stores.

#include "sensorkinds.h"
#include "types.h"

#include <QtTest>

namespace
{

using Entries = std::vector<KindEntry>;

// The thirteen entries that the T6M, T6M4 and T8M rows expect in every layout and on every
// channel. Their order is the index order that choice_data's fullBits table follows, from Single
// at 0 to Off at 12.
const Entries full = {KindSingle,     KindDual,    KindOxygen,   KindPid,        KindTk,
                      KindMipex,      KindCubic,   KindDynament, KindBeleadBlrm, KindBeleadBldm,
                      KindSingleBias, KindOxygen3, KindOff};

// Turns a list into its entries' source texts joined by '|', so a failed QCOMPARE prints both
// lists as readable text. An empty list gives an empty string, and that is how the rows with no
// entries compare equal.
QString names(const Entries& entries)
{
    QStringList out;
    for (KindEntry e : entries)
        out << QString::fromUtf8(kindEntrySource(e));
    return out.join('|');
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a std::vector of entries as a column value; without it
// the Entries column would not compile.
Q_DECLARE_METATYPE(Entries)

class TestSensorKinds : public QObject
{
    Q_OBJECT

private slots:
    // Each slot below runs once per row that its _data slot adds, and QFETCH reads that row's
    // columns by the names given to addColumn.
    void lists_data();
    void lists();
    void current_data();
    void current();
    void choice_data();
    void choice();
    void applyKeepsCellAndClearsFlag();
    void entryReads_data();
    void entryReads();
};

// Rows of model, layout and channel with the list kindEntries must return for them; a model or
// channel that has no list expects an empty one.
void TestSensorKinds::lists_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("channel");
    QTest::addColumn<Entries>("entries");

    // The three models named here get the same full list whatever the layout, checked at channels
    // 0, 3 and 7.
    for (int model : {ModelT6M, ModelT6M4, ModelT8M})
        for (int layout : {ClassicMap, ExtendedMap})
            for (int channel : {0, 3, 7})
                QTest::addRow("%d/%d/%d full", model, layout, channel)
                    << model << layout << channel << full;
    // Each T2 model lists the same entries in both layouts: T2Classic is checked on channel 0 and
    // T2 on channel 1.
    for (int layout : {ClassicMap, ExtendedMap}) {
        QTest::addRow("T2Classic/%d", layout)
            << int(ModelT2Classic) << layout << 0 << Entries{KindOtherGases, KindOxygen};
        QTest::addRow("T2/%d", layout)
            << int(ModelT2) << layout << 1
            << Entries{KindSingle,  KindBias200, KindBias300, KindBiasMinus600,
                       KindNSignal, KindOxygen,  KindOxygen3, KindOff};
    }
    // The classic T6 family in the classic layout offers Single and Dual on channels 0 and 1, only
    // Oxygen on channel 2, four entries on channel 3 and nothing on channel 4. The extended layout
    // ends channel 2's list with Off.
    for (int model : {ModelT6, ModelT6B, ModelT6Mini}) {
        QTest::addRow("%d cls 0", model)
            << model << int(ClassicMap) << 0 << Entries{KindSingle, KindDual};
        QTest::addRow("%d cls 1", model)
            << model << int(ClassicMap) << 1 << Entries{KindSingle, KindDual};
        QTest::addRow("%d cls 2", model) << model << int(ClassicMap) << 2 << Entries{KindOxygen};
        QTest::addRow("%d cls 3", model)
            << model << int(ClassicMap) << 3 << Entries{KindSingle, KindPid, KindTk, KindMipex};
        QTest::addRow("%d cls 4", model) << model << int(ClassicMap) << 4 << Entries{};
        QTest::addRow("%d ext 2", model)
            << model << int(ExtendedMap) << 2 << Entries{KindOxygen, KindOxygen3, KindOff};
        QTest::addRow("%d ext 4", model) << model << int(ExtendedMap) << 4 << Entries{};
    }
    // In the extended layout T6 and T6B end each list with Off, and channel 3 gains the module
    // entries that the classic layout lacks.
    for (int model : {ModelT6, ModelT6B}) {
        QTest::addRow("%d ext 0", model)
            << model << int(ExtendedMap) << 0 << Entries{KindSingle, KindDual, KindOff};
        QTest::addRow("%d ext 1", model)
            << model << int(ExtendedMap) << 1 << Entries{KindSingle, KindDual, KindOff};
        QTest::addRow("%d ext 3", model)
            << model << int(ExtendedMap) << 3
            << Entries{KindSingle,   KindPid,        KindTk,         KindMipex, KindCubic,
                       KindDynament, KindBeleadBlrm, KindBeleadBldm, KindOff};
    }
    // The Mini's extended lists are shorter than the T6's: Single and Off on channel 0, TK and Off
    // on channel 3.
    QTest::newRow("Mini ext 0") << int(ModelT6Mini) << int(ExtendedMap) << 0
                                << Entries{KindSingle, KindOff};
    QTest::newRow("Mini ext 3") << int(ModelT6Mini) << int(ExtendedMap) << 3
                                << Entries{KindTk, KindOff};
    // A model code with no table, and the bootloader, give an empty list in either layout.
    QTest::newRow("none") << int(ModelNone) << int(ClassicMap) << 0 << Entries{};
    QTest::newRow("bootloader") << int(ModelBootloader) << int(ExtendedMap) << 0 << Entries{};
}

// Compares names rather than the vectors, so the failure message shows which entries differ.
void TestSensorKinds::lists()
{
    QFETCH(int, model);
    QFETCH(int, layout);
    QFETCH(int, channel);
    QFETCH(Entries, entries);
    QCOMPARE(names(kindEntries(quint16(model), quint16(layout), channel)), names(entries));
}

// Rows of the format and sensor-type words and the entry the shown choice must be. The row names
// call format bit n "Fn" (0x100 is F8, 0x800 is F11) and sub-kind bit n "Kn" (0x01 is K0, 0x10 is
// K4).
void TestSensorKinds::current_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("sensorType");
    QTest::addColumn<int>("entry");

    const int M = ModelT6M, C = ClassicMap, E = ExtendedMap;
    // Full list.
    QTest::newRow("full F8 K0") << M << E << 0 << 0x100 << 0x01 << int(KindSingle);
    QTest::newRow("full F8 K1") << M << E << 0 << 0x100 << 0x02 << int(KindDual);
    // With K0 and K1 both set (0x03) the lowest set sub-kind bit decides, which gives Single.
    QTest::newRow("full F8 K0K1") << M << E << 0 << 0x100 << 0x03 << int(KindSingle);
    QTest::newRow("full F9 K=0") << M << C << 0 << 0x200 << 0x00 << int(KindOxygen);
    // Only the low bits of the sensor type carry the sub-kind: 0x2000 reads as no sub-kind, so the
    // entry stays Oxygen.
    QTest::newRow("full F9 K=0 high byte") << M << C << 0 << 0x200 << 0x2000 << int(KindOxygen);
    // 0x600 sets both F9 and F10. F9 is looked at first, so the entry is Oxygen, not PID.
    QTest::newRow("full F9+F10 oxygen first") << M << C << 0 << 0x600 << 0x00 << int(KindOxygen);
    QTest::newRow("full F10") << M << C << 0 << 0x400 << 0x00 << int(KindPid);
    QTest::newRow("full F12") << M << C << 0 << 0x1000 << 0x00 << int(KindTk);
    QTest::newRow("full F11 K0") << M << C << 0 << 0x800 << 0x01 << int(KindMipex);
    QTest::newRow("full F11 K1") << M << C << 0 << 0x800 << 0x02 << int(KindCubic);
    QTest::newRow("full F11 K2") << M << C << 0 << 0x800 << 0x04 << int(KindDynament);
    QTest::newRow("full F11 K3") << M << C << 0 << 0x800 << 0x08 << int(KindBeleadBlrm);
    QTest::newRow("full F11 K4") << M << C << 0 << 0x800 << 0x10 << int(KindBeleadBldm);
    // A module format with no sub-kind bit has no entry of its own and selects Off, the last entry
    // of the list.
    QTest::newRow("full F11 none") << M << C << 0 << 0x800 << 0x00 << int(KindOff);
    QTest::newRow("full F8 K2") << M << C << 0 << 0x100 << 0x04 << int(KindSingleBias);
    QTest::newRow("full F9 K0") << M << C << 0 << 0x200 << 0x01 << int(KindOxygen3);
    // F9 with K1 matches neither Oxygen (no sub-kind) nor Oxygen3 (K0), so it selects Off too, as
    // does a word with no kind bit at all.
    QTest::newRow("full F9 K1") << M << C << 0 << 0x200 << 0x02 << int(KindOff);
    QTest::newRow("full nothing") << M << C << 0 << 0 << 0 << int(KindOff);
    // T2 models.
    QTest::newRow("T2Classic F9") << int(ModelT2Classic) << C << 0 << 0x200 << 0x01
                                  << int(KindOxygen);
    // T2Classic's two-entry list maps F9 to Oxygen even with K0 set (the row above), and F8 to
    // OtherGases.
    QTest::newRow("T2Classic other")
        << int(ModelT2Classic) << E << 0 << 0x100 << 0 << int(KindOtherGases);
    QTest::newRow("T2 F8 K0") << int(ModelT2) << E << 0 << 0x100 << 0x01 << int(KindSingle);
    QTest::newRow("T2 F8 K1") << int(ModelT2) << E << 0 << 0x100 << 0x02 << int(KindBias200);
    QTest::newRow("T2 F8 K2") << int(ModelT2) << E << 0 << 0x100 << 0x04 << int(KindBias300);
    QTest::newRow("T2 F8 K3") << int(ModelT2) << E << 0 << 0x100 << 0x08 << int(KindBiasMinus600);
    QTest::newRow("T2 F8 K4") << int(ModelT2) << E << 0 << 0x100 << 0x10 << int(KindNSignal);
    // With K3 and K4 both set (0x18) the lower bit, K3, wins.
    QTest::newRow("T2 F8 K3K4 first bit")
        << int(ModelT2) << E << 0 << 0x100 << 0x18 << int(KindBiasMinus600);
    QTest::newRow("T2 F9 K=0") << int(ModelT2) << E << 0 << 0x200 << 0 << int(KindOxygen);
    QTest::newRow("T2 F9 K0") << int(ModelT2) << E << 0 << 0x200 << 1 << int(KindOxygen3);
    QTest::newRow("T2 F8 none") << int(ModelT2) << E << 0 << 0x100 << 0 << int(KindOff);
    // Classic T6 family.
    for (int model : {ModelT6, ModelT6B, ModelT6Mini}) {
        // In the classic layout channels 0 and 1 go by the format alone: F8 with no sub-kind gives
        // Dual on channel 0, and no format bit gives Single on channel 1.
        QTest::addRow("%d cls0 F8", model) << model << C << 0 << 0x100 << 0 << int(KindDual);
        QTest::addRow("%d cls1 none", model) << model << C << 1 << 0 << 0 << int(KindSingle);
        // Channel 2 lists only Oxygen, so any words give index 0.
        QTest::addRow("%d cls2", model) << model << C << 2 << 0 << 0 << int(KindOxygen);
        QTest::addRow("%d cls3 F10", model) << model << C << 3 << 0x400 << 0 << int(KindPid);
        QTest::addRow("%d cls3 F12", model) << model << C << 3 << 0x1000 << 0 << int(KindTk);
        QTest::addRow("%d cls3 F11", model) << model << C << 3 << 0x800 << 0 << int(KindMipex);
        // On channel 3 a format with none of F10, F11 or F12 falls back to Single, the first
        // entry.
        QTest::addRow("%d cls3 none", model) << model << C << 3 << 0x100 << 0 << int(KindSingle);
        // Channel 2 shows the oxygen entries by the sub-kind alone.
        QTest::addRow("%d ext2 K=0", model) << model << E << 2 << 0 << 0x300 << int(KindOxygen);
        QTest::addRow("%d ext2 K1", model) << model << E << 2 << 0x200 << 0x02 << int(KindOxygen3);
    }
    for (int model : {ModelT6, ModelT6B}) {
        QTest::addRow("%d ext0 F8K0", model) << model << E << 0 << 0x100 << 1 << int(KindSingle);
        QTest::addRow("%d ext1 F8K1", model) << model << E << 1 << 0x100 << 2 << int(KindDual);
        // In the extended layout a sub-kind with no entry of its own on the channel selects Off:
        // here F8 with K2 on channel 0.
        QTest::addRow("%d ext0 F8K2", model) << model << E << 0 << 0x100 << 4 << int(KindOff);
        QTest::addRow("%d ext3 F8K0", model) << model << E << 3 << 0x100 << 1 << int(KindSingle);
        QTest::addRow("%d ext3 F10", model) << model << E << 3 << 0x400 << 0 << int(KindPid);
        QTest::addRow("%d ext3 F12", model) << model << E << 3 << 0x1000 << 0 << int(KindTk);
        QTest::addRow("%d ext3 F11K0", model) << model << E << 3 << 0x800 << 1 << int(KindMipex);
        QTest::addRow("%d ext3 F11K1", model) << model << E << 3 << 0x800 << 2 << int(KindCubic);
        QTest::addRow("%d ext3 F11K2", model) << model << E << 3 << 0x800 << 4 << int(KindDynament);
        QTest::addRow("%d ext3 F11K3", model)
            << model << E << 3 << 0x800 << 8 << int(KindBeleadBlrm);
        QTest::addRow("%d ext3 F11K4", model)
            << model << E << 3 << 0x800 << 16 << int(KindBeleadBldm);
        QTest::addRow("%d ext3 F11 none", model) << model << E << 3 << 0x800 << 0 << int(KindOff);
        // No kind bit on extended channel 3 gives Off, the list's last entry.
        QTest::addRow("%d ext3 none", model) << model << E << 3 << 0 << 0 << int(KindOff);
    }
    QTest::newRow("Mini ext0 F8K0") << int(ModelT6Mini) << E << 0 << 0x100 << 1 << int(KindSingle);
    // The Mini's lists have no Dual and no PID entry, so F8 with K1 and F10 both fall to Off.
    QTest::newRow("Mini ext0 F8K1") << int(ModelT6Mini) << E << 0 << 0x100 << 2 << int(KindOff);
    QTest::newRow("Mini ext3 F12") << int(ModelT6Mini) << E << 3 << 0x1000 << 0 << int(KindTk);
    QTest::newRow("Mini ext3 F10") << int(ModelT6Mini) << E << 3 << 0x400 << 0 << int(KindOff);
}

// currentKindIndex must return an index into the same list that kindEntries builds. The range
// check comes first, so an index out of range fails the QVERIFY instead of reading past the
// vector.
void TestSensorKinds::current()
{
    QFETCH(int, model);
    QFETCH(int, layout);
    QFETCH(int, channel);
    QFETCH(int, format);
    QFETCH(int, sensorType);
    QFETCH(int, entry);
    const Entries list = kindEntries(quint16(model), quint16(layout), channel);
    const int index = currentKindIndex(quint16(model), quint16(layout), channel, quint16(format),
                                       quint16(sensorType));
    QVERIFY(index >= 0 && size_t(index) < list.size());
    QCOMPARE(int(list[size_t(index)]), entry);
}

// Rows of a list position and the bits that choosing it stores: formatBit 0 stores no format bit,
// and subBit -1 stores no sub-kind bit.
void TestSensorKinds::choice_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("formatBit");
    QTest::addColumn<int>("subBit");

    const int C = ClassicMap, E = ExtendedMap;
    // One pair per entry of the full list, in its order, all tried on channel 5. For example index
    // 7, Dynament, stores format bit 11 and sub-kind bit 2.
    const int fullBits[13][2] = {{8, 0},  {8, 1},  {9, -1}, {10, -1}, {12, -1}, {11, 0}, {11, 1},
                                 {11, 2}, {11, 3}, {11, 4}, {8, 2},   {9, 0},   {0, -1}};
    for (int model : {ModelT6M, ModelT6M4, ModelT8M})
        for (int layout : {C, E})
            for (int i = 0; i < 13; ++i)
                QTest::addRow("%d/%d/%d", model, layout, i)
                    << model << layout << 5 << i << fullBits[i][0] << fullBits[i][1];
    // In the extended layout both T2 models use these eight pairs: F8 with K0 to K4, then F9
    // alone, F9 with K0, and no bits for Off.
    const int t2Ext[8][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {9, -1}, {9, 0}, {0, -1}};
    for (int model : {ModelT2, ModelT2Classic}) {
        for (int i = 0; i < 8; ++i)
            QTest::addRow("%d ext %d", model, i)
                << model << E << 0 << i << t2Ext[i][0] << t2Ext[i][1];
        // In the classic layout T2 channel 0 stores nothing for index 0 and F9 for index 1. Index
        // 5, past the end of the two-entry list, still gives F9, and channel 1 stores no bits.
        QTest::addRow("%d cls0 0", model) << model << C << 0 << 0 << 0 << -1;
        QTest::addRow("%d cls0 1", model) << model << C << 0 << 1 << 9 << -1;
        QTest::addRow("%d cls0 5", model) << model << C << 0 << 5 << 9 << -1;
        QTest::addRow("%d cls1 1", model) << model << C << 1 << 1 << 0 << -1;
    }
    for (int model : {ModelT6, ModelT6B, ModelT6Mini}) {
        // Classic channels store a format bit only: Single stores none and Dual sets F8, any index
        // on channel 2 sets F9, and channel 3 maps PID, TK and the module entry to F10, F12 and
        // F11.
        QTest::addRow("%d cls0 0", model) << model << C << 0 << 0 << 0 << -1;
        QTest::addRow("%d cls1 1", model) << model << C << 1 << 1 << 8 << -1;
        QTest::addRow("%d cls2 0", model) << model << C << 2 << 0 << 9 << -1;
        QTest::addRow("%d cls2 3", model) << model << C << 2 << 3 << 9 << -1;
        QTest::addRow("%d cls3 0", model) << model << C << 3 << 0 << 0 << -1;
        QTest::addRow("%d cls3 1", model) << model << C << 3 << 1 << 10 << -1;
        QTest::addRow("%d cls3 2", model) << model << C << 3 << 2 << 12 << -1;
        QTest::addRow("%d cls3 3", model) << model << C << 3 << 3 << 11 << -1;
        // Extended channel 2: Oxygen sets F9 alone, Oxygen3 adds sub-kind bit 0, and Off stores
        // neither.
        QTest::addRow("%d ext2 0", model) << model << E << 2 << 0 << 9 << -1;
        QTest::addRow("%d ext2 1", model) << model << E << 2 << 1 << 9 << 0;
        QTest::addRow("%d ext2 2", model) << model << E << 2 << 2 << 0 << -1;
    }
    for (int model : {ModelT6, ModelT6B}) {
        QTest::addRow("%d ext0 0", model) << model << E << 0 << 0 << 8 << 0;
        QTest::addRow("%d ext1 1", model) << model << E << 1 << 1 << 8 << 1;
        QTest::addRow("%d ext1 2", model) << model << E << 1 << 2 << 0 << -1;
        // Extended channel 3 pairs, in the order of the nine-entry list in lists_data; here Single
        // stores F8 with K0.
        const int ext3[9][2] = {{8, 0},  {10, -1}, {12, -1}, {11, 0}, {11, 1},
                                {11, 2}, {11, 3},  {11, 4},  {0, -1}};
        for (int i = 0; i < 9; ++i)
            QTest::addRow("%d ext3 %d", model, i)
                << model << E << 3 << i << ext3[i][0] << ext3[i][1];
    }
    // The Mini's first entry stores what the T6's does, and its Off stores no bits.
    QTest::newRow("Mini ext0 0") << int(ModelT6Mini) << E << 0 << 0 << 8 << 0;
    QTest::newRow("Mini ext0 1") << int(ModelT6Mini) << E << 0 << 1 << 0 << -1;
    QTest::newRow("Mini ext3 0") << int(ModelT6Mini) << E << 3 << 0 << 12 << -1;
    QTest::newRow("Mini ext3 1") << int(ModelT6Mini) << E << 3 << 1 << 0 << -1;
    // A model with no table stores no bits.
    QTest::newRow("other model") << int(ModelNone) << E << 0 << 0 << 0 << -1;
}

void TestSensorKinds::choice()
{
    QFETCH(int, model);
    QFETCH(int, layout);
    QFETCH(int, channel);
    QFETCH(int, index);
    QFETCH(int, formatBit);
    QFETCH(int, subBit);
    const KindBits bits = kindChoiceBits(quint16(model), quint16(layout), channel, index);
    QCOMPARE(bits.formatBit, formatBit);
    QCOMPARE(bits.subBit, subBit);
}

// applyKindBits replaces the kind bits and keeps the rest. Format 0x1FA5 with F11 and K3 becomes
// 0x08A5: bits 8 to 12 cleared, then bit 11 set, low byte 0xA5 kept. Sensor type 0x201F becomes
// 0x2008: low sub-kind bits cleared, bit 3 set, high byte 0x20 kept. Flags 0x10007 lose bit 2 and
// become 0x10003.
void TestSensorKinds::applyKeepsCellAndClearsFlag()
{
    quint16 format = 0x1F00 | 0x00A5; // old kind bits and unit/decimal bits
    quint16 sensorType = 0x201F;      // cell 3 in the high byte, old sub-kind bits
    quint32 flags = 0x10007;
    applyKindBits(KindBits{11, 3}, format, sensorType, flags);
    QCOMPARE(format, quint16(0x08A5));
    QCOMPARE(sensorType, quint16(0x2008));
    QCOMPARE(flags, quint32(0x10003));
    // A default KindBits clears the kind bits of both words and sets none, leaving 0x00A5 and
    // 0x2000.
    applyKindBits(KindBits{}, format, sensorType, flags);
    QCOMPARE(format, quint16(0x00A5));
    QCOMPARE(sensorType, quint16(0x2000));
}

// Which words the shown entry depends on: the page shows it only once the device
// told them, and a sensor type some firmware lacks must not blank an entry that
// the format alone decides.
void TestSensorKinds::entryReads_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("readsFormat");
    QTest::addColumn<bool>("readsSensorType");
    // The full list: an electrochemical or oxygen sensor and a module by their
    // sub-kind, PID and TK by the format alone, no kind bit: "Выкл".
    QTest::newRow("T6M electrochemical")
        << int(ModelT6M) << int(ClassicMap) << 0 << 0x0100 << true << true;
    QTest::newRow("T6M oxygen") << int(ModelT6M) << int(ClassicMap) << 1 << 0x0200 << true << true;
    // PID and TK are decided by the format alone, so the page need not wait for the sensor type.
    QTest::newRow("T6M PID") << int(ModelT6M) << int(ClassicMap) << 2 << 0x0400 << true << false;
    QTest::newRow("T8M TK") << int(ModelT8M) << int(ExtendedMap) << 5 << 0x1000 << true << false;
    QTest::newRow("T6M4 module") << int(ModelT6M4) << int(ClassicMap) << 3 << 0x0800 << true
                                 << true;
    // With no kind bit the entry is Off whatever the sub-kind says, so only the format is read.
    QTest::newRow("T6M no kind") << int(ModelT6M) << int(ClassicMap) << 0 << 0 << true << false;
    // Oxygen before PID: the sub-kind decides whether it is "Кислород".
    QTest::newRow("T6M oxygen and PID")
        << int(ModelT6M) << int(ClassicMap) << 0 << 0x0600 << true << true;
    // The classic T6 lists go by the format; its oxygen channel lists one entry.
    QTest::newRow("classic T6 channel 0")
        << int(ModelT6) << int(ClassicMap) << 0 << 0x0100 << true << false;
    QTest::newRow("classic T6 channel 2")
        << int(ModelT6) << int(ClassicMap) << 2 << 0x0200 << false << false;
    // Classic channel 3 reads only the format, even with the module bit F11, since its list holds
    // a single module entry.
    QTest::newRow("classic T6 channel 3")
        << int(ModelT6) << int(ClassicMap) << 3 << 0x0800 << true << false;
    // The extended oxygen channel goes by the sub-kind alone.
    QTest::newRow("extended T6 channel 2")
        << int(ModelT6B) << int(ExtendedMap) << 2 << 0x0200 << false << true;
    // The Mini's channel 3 offers TK and Off only, so its format alone decides.
    QTest::newRow("extended T6 Mini channel 3")
        << int(ModelT6Mini) << int(ExtendedMap) << 3 << 0x1000 << true << false;
    QTest::newRow("T2 classic") << int(ModelT2Classic) << int(ClassicMap) << 0 << 0x0200 << true
                                << false;
    // On T2 the sub-kind picks among the F8 entries, so both words are read; with no kind bit only
    // the format is.
    QTest::newRow("T2 electrochemical")
        << int(ModelT2) << int(ExtendedMap) << 0 << 0x0100 << true << true;
    QTest::newRow("T2 no kind") << int(ModelT2) << int(ExtendedMap) << 0 << 0 << true << false;
    // A channel with no list depends on neither word.
    QTest::newRow("no list") << int(ModelT6) << int(ClassicMap) << 4 << 0x0100 << false << false;
}

// Checks each field separately, so a failure names the word that differs.
void TestSensorKinds::entryReads()
{
    QFETCH(int, model);
    QFETCH(int, layout);
    QFETCH(int, channel);
    QFETCH(int, format);
    QFETCH(bool, readsFormat);
    QFETCH(bool, readsSensorType);
    const KindWords words =
        kindEntryReads(quint16(model), quint16(layout), channel, quint16(format));
    QCOMPARE(words.format, readsFormat);
    QCOMPARE(words.sensorType, readsSensorType);
}

// Runs the tests without a QApplication, so nothing called here may need one.
QTEST_APPLESS_MAIN(TestSensorKinds)
#include "test_sensorkinds.moc"
