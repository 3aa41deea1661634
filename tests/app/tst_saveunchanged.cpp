// A save without edits changes nothing on the device.

#include "calibration.h"
#include "logrecord.h"
#include "roadsfixture.h"
#include "shard.h"

#include <QRegularExpression>
#include <QSpinBox>

class TestSaveunchanged : public RoadsTest
{
    Q_OBJECT

private slots:
    ROADS_TEST_FIXTURE_SLOTS

    void saveWithoutEditsChangesNothing_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("user");
        // The device's archive pointers, and the records it logs between the read and the save.
        QTest::addColumn<quint32>("start");
        QTest::addColumn<quint32>("current");
        QTest::addColumn<int>("logged");
        QTest::newRow("classic T6 Dolen") << int(ModelT6) << int(SimDetector::Layout::Classic)
                                          << "Dolen" << quint32(100) << quint32(5000) << 0;
        QTest::newRow("classic T6 Max Dolen") << int(ModelT6M) << int(SimDetector::Layout::Classic)
                                              << "Dolen" << quint32(100) << quint32(5000) << 0;
        QTest::newRow("classic T2 Admin")
            << int(ModelT2Classic) << int(SimDetector::Layout::Classic) << "Admin" << quint32(100)
            << quint32(5000) << 0;
        QTest::newRow("extended T8 Max Dolen")
            << int(ModelT8M) << int(SimDetector::Layout::Extended) << "Dolen" << quint32(100)
            << quint32(5000) << 0;
        QTest::newRow("extended T6 User") << int(ModelT6) << int(SimDetector::Layout::Extended)
                                          << "User" << quint32(100) << quint32(5000) << 0;
        QTest::newRow("extended T8 Max Dolen, start ahead of current")
            << int(ModelT8M) << int(SimDetector::Layout::Extended) << "Dolen" << quint32(33000)
            << quint32(100) << 0;
        QTest::newRow("extended T8 Max Dolen, start equal to current")
            << int(ModelT8M) << int(SimDetector::Layout::Extended) << "Dolen" << quint32(500)
            << quint32(500) << 0;
        QTest::newRow("extended T6 Dolen, empty archive")
            << int(ModelT6) << int(SimDetector::Layout::Extended) << "Dolen" << quint32(0)
            << quint32(0) << 0;
        QTest::newRow("classic T6 Dolen, records logged since the read")
            << int(ModelT6) << int(SimDetector::Layout::Classic) << "Dolen" << quint32(100)
            << quint32(5000) << 10;
        QTest::newRow("extended T8 Max Dolen, records logged since the read")
            << int(ModelT8M) << int(SimDetector::Layout::Extended) << "Dolen" << quint32(33000)
            << quint32(100) << 10;
        // The calibration tab: its refresh and its collect of the tables,
        // with the tables tab never opened and opened without an edit.
        QTest::newRow("extended T8 Max Dolen, tab 2")
            << int(ModelT8M) << int(SimDetector::Layout::Extended) << "Dolen" << quint32(100)
            << quint32(5000) << 0;
        QTest::newRow("extended T8 Max Dolen, tab 2 tables")
            << int(ModelT8M) << int(SimDetector::Layout::Extended) << "Dolen" << quint32(100)
            << quint32(5000) << 0;
        QTest::newRow("classic T6 Dolen, tab 2")
            << int(ModelT6) << int(SimDetector::Layout::Classic) << "Dolen" << quint32(100)
            << quint32(5000) << 0;
        // The archive tab reads the oldest and newest records for its filter.
        QTest::newRow("classic T6 Dolen, tab 4")
            << int(ModelT6) << int(SimDetector::Layout::Classic) << "Dolen" << quint32(100)
            << quint32(5000) << 0;
        QTest::newRow("extended T6 Admin, tab 4")
            << int(ModelT6) << int(SimDetector::Layout::Extended) << "Admin" << quint32(100)
            << quint32(5000) << 0;
        // The device options tab: its refresh reads the classic PWM register
        // and must never write it back.
        QTest::newRow("classic T6 Dolen, tab 6")
            << int(ModelT6) << int(SimDetector::Layout::Classic) << "Dolen" << quint32(100)
            << quint32(5000) << 0;
        QTest::newRow("classic T6 Max Dolen, tab 6")
            << int(ModelT6M) << int(SimDetector::Layout::Classic) << "Dolen" << quint32(100)
            << quint32(5000) << 0;
        QTest::newRow("classic T2 Dolen, tab 6")
            << int(ModelT2Classic) << int(SimDetector::Layout::Classic) << "Dolen" << quint32(100)
            << quint32(5000) << 0;
        QTest::newRow("extended T6 Dolen, tab 6")
            << int(ModelT6) << int(SimDetector::Layout::Extended) << "Dolen" << quint32(100)
            << quint32(5000) << 0;
        QTest::newRow("extended T2 Dolen, tab 6")
            << int(ModelT2) << int(SimDetector::Layout::Extended) << "Dolen" << quint32(100)
            << quint32(5000) << 0;
    }

    void saveWithoutEditsChangesNothing()
    {
        if (shard::rowInOtherShard())
            QSKIP("another shard runs this row");
        QFETCH(int, model);
        QFETCH(int, layout);
        QFETCH(QString, user);
        QFETCH(quint32, start);
        QFETCH(quint32, current);
        QFETCH(int, logged);
        const bool classic = layout == int(SimDetector::Layout::Classic);
        QRandomGenerator random(model * 7 + layout);
        const int pages = classic ? (model == ModelT6M ? 6 : model == ModelT2Classic ? 1 : 4) : 10;
        seedRandomHolding(sim, random, pages, classic);
        // Channel 0 takes part in calibration mode and was left in it: building
        // the calibration page switches it off, a write of its own that comes
        // before the save and is not part of it.
        const int flagsReg = classic ? 546 : 548;
        sim.setHolding(0, 259, sim.holding(0, 259) | (1u << 10));
        sim.setHolding(0, flagsReg, sim.holding(0, flagsReg) | (1u << 8));
        // The classic device mirrors each channel's flag and status words in its
        // input registers, which the reads take them from.
        auto mirrorFlags = [&] {
            for (int page = 0; page < pages && classic; ++page) {
                sim.setInput(10, 48 + 2 * page, sim.holding(page, 546));
                sim.setInput(10, 49 + 2 * page, sim.holding(page, 547));
                sim.setInput(page, 34, sim.holding(page, 546));
                sim.setInput(page, 35, sim.holding(page, 547));
            }
        };
        mirrorFlags();
        sim.setHolding32(10, 529, start);
        sim.setHolding32(10, 531, current);
        // The archive tab reads its oldest and newest records from the log ring.
        if (QString::fromLatin1(QTest::currentDataTag()).contains("tab 4")) {
            const quint16 intervals = sim.holding(10, 528);
            const quint16 enabled = sim.holding(10, 533);
            sim.setLogRing(logRecordSize(quint16(model)), start, current);
            sim.setHolding(10, 528, intervals);
            sim.setHolding(10, 533, enabled);
        }

        connectAs(quint16(model), SimDetector::Layout(layout), user);
        QVERIFY(!sim.calibrationMode(0));
        mirrorFlags();
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // The buzzer PWM value changes on the device after the connection, so
        // that the options tab's refresh changes its box.
        if (tag.contains("tab 6")) {
            auto* pwm = find<QSpinBox>("spinBoxPwmSound");
            QVERIFY(pwm);
            sim.setHolding(10, 512, pwm->value() == 500 ? 501 : 500);
        }
        const quint16 pwmSeeded = sim.holding(10, 512);
        // Rows named "tab N" read and save from that tab.
        const QRegularExpressionMatch onTab = QRegularExpression("tab (\\d)").match(tag);
        if (onTab.hasMatch()) {
            window->tabWidget()->setCurrentIndex(onTab.captured(1).toInt());
            QCOMPARE(window->tabWidget()->currentIndex(), onTab.captured(1).toInt());
        }
        click("pushButton_Read_Param");
        if (tag.endsWith("tab 2 tables")) {
            QVERIFY(calibrationWindow);
            calibrationWindow->showParameters(1);
        }
        // The production level has both device-wide tabs, which must be refreshed too
        // (the T8 Max has no interface of its own: its window shows as without a device).
        if (user == QLatin1String("Dolen") && model != ModelT8M)
            QCOMPARE(find<QTabWidget>("tabWidget")->count(), 7);
        // The service tab's sensor pages refresh from the same image when it
        // is read; a box that cannot hold a value exactly must not change it.
        // Rows that save from a tab of their own stay on it.
        auto* tabWidget = find<QTabWidget>("tabWidget");
        if (!onTab.hasMatch() && tabWidget->isTabEnabled(3)) {
            tabWidget->setCurrentIndex(3);
            QCOMPARE(tabWidget->currentIndex(), 3);
        }
        // The production level's tab 5 refreshes its pages the same way.
        if (!onTab.hasMatch() && tabWidget->count() > 5) {
            tabWidget->setCurrentIndex(5);
            QCOMPARE(tabWidget->currentIndex(), 5);
        }
        if (!onTab.hasMatch() && tabWidget->count() > 6) {
            tabWidget->setCurrentIndex(6);
            QCOMPARE(tabWidget->currentIndex(), 6);
        }
        // No refresh writes the buzzer PWM register, whatever its box could show.
        QCOMPARE(sim.countFrames(16, 10, 512), 0);
        QCOMPARE(sim.holding(10, 512), pwmSeeded);
        // The device goes on logging: the save must not set its pointers back.
        sim.setHolding32(10, 531, current + quint32(logged));
        // Registers the device does not hold: 288 is sent as 0 whatever it
        // reads, 560-563 and the device page's 576-599 are commands.
        auto skipped = [classic](int page, int reg) {
            return (classic && reg == 288) || (reg >= 560 && reg <= 563) ||
                   (page == 10 && reg >= 576 && reg < 600);
        };
        auto snapshot = [&] {
            QVector<quint16> regs;
            for (int page : QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
                for (int reg = 258; reg < 800; ++reg) {
                    if (skipped(page, reg))
                        continue;
                    regs << sim.holding(page, reg);
                }
            return regs;
        };
        const QVector<quint16> before = snapshot();
        sim.clearLog();
        click("pushButton_Save_Param");
        QVERIFY(frameSequence(sim).contains(commit));
        QCOMPARE(status(), QString("Успешная передача данных"));
        const QVector<quint16> after = snapshot();
        QStringList changed;
        int i = 0;
        for (int page : QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
            for (int reg = 258; reg < 800; ++reg) {
                if (skipped(page, reg))
                    continue;
                if (before[i] != after[i])
                    changed << QString("%1/%2: %3 -> %4")
                                   .arg(page)
                                   .arg(reg)
                                   .arg(before[i])
                                   .arg(after[i]);
                ++i;
            }
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join("\n")));
    }

    // A channel left in calibration mode (flag word bit 8) is switched out of it when
    // the calibration page is built. The classic devices report the flag word in
    // input registers too, and these may still show the word from before the
    // switch-off: no save may take the mode back to the device from them.
    void savesKeepCalibrationModeOff_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("layout");
        QTest::newRow("classic T6 Mini") << int(ModelT6Mini) << int(SimDetector::Layout::Classic);
        QTest::newRow("classic T6 Max") << int(ModelT6M) << int(SimDetector::Layout::Classic);
        QTest::newRow("extended T6") << int(ModelT6) << int(SimDetector::Layout::Extended);
    }
    void savesKeepCalibrationModeOff()
    {
        if (shard::rowInOtherShard())
            QSKIP("another shard runs this row");
        QFETCH(int, model);
        QFETCH(int, layout);
        const bool classic = layout == int(SimDetector::Layout::Classic);
        // Channel 2 takes part in calibration mode (format bit 10) and is in it.
        const quint16 inMode = 46865; // bit 8 set
        const quint16 modeOff = 46609;
        sim.setHolding(2, 259, quint16(1u << 10));
        auto flags = [&] { return classic ? quint32(sim.holding(2, 546)) : sim.holding32(2, 548); };
        if (classic) {
            sim.setHolding(2, 546, inMode);
            // The input copies keep that word whatever is written later.
            sim.setInput(10, 48 + 2 * 2, inMode);
            sim.setInput(2, 34, inMode);
        } else {
            sim.setHolding32(2, 548, inMode);
        }

        connectAs(quint16(model), SimDetector::Layout(layout), "Dolen");
        QCOMPARE(flags(), quint32(modeOff));
        for (int tab : {0, 0, 5}) {
            window->tabWidget()->setCurrentIndex(tab);
            QCOMPARE(window->tabWidget()->currentIndex(), tab);
            sim.clearLog();
            click("pushButton_Save_Param");
            QCOMPARE(status(), QString("Успешная передача данных"));
            QVERIFY(sim.countFrames(16, 2, classic ? 546 : 548) > 0);
            QCOMPARE(flags(), quint32(modeOff));
        }
    }
};

QTEST_MAIN(TestSaveunchanged)
#include "tst_saveunchanged.moc"
