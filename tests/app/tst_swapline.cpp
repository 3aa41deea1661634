// A batch of detectors of one model serviced on one cable: detector B put on the line in
// place of A, and a road started at once, without a read between. Every road that writes to
// the device, and every log transfer, first asks the detector on the line for its serial
// number: B's is not A's, so nothing of A's goes into B and no file of A's takes B's records.
// And a read that brings nothing is a failure, whatever the page or the exception code.

#include "archivewindow.h"
#include "calibration.h"
#include "devicesetting_1_window.h"
#include "devicesetting_3_window.h"
#include "devicesetting_4_window.h"
#include "devicesetting_5_window.h"
#include "devicesettingallwindow.h"
#include "devicesettingallwindow_1.h"
#include "fieldguards.h"
#include "files.h"
#include "shard.h"
#include "twodevices.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace
{

constexpr quint32 SerialA = 56789;
constexpr quint32 SerialB = 12345;
// The T6 Max shows its serial number as "QRT6M" and seven digits.
const QString anotherB = "На линии другой прибор, QRT6M0012345: ничего не записано. Считайте "
                         "параметры этого прибора.";
const QString exchangeError = "Ошибка обмена данными";

// The fields of a page that show the dash: what the device on the line has not told.
int dashes(const QWidget* root)
{
    int n = 0;
    for (const QWidget* w : root->findChildren<QWidget*>())
        if (w->isVisibleTo(root) && fieldShowsUntold(w))
            ++n;
    return n;
}

} // namespace

class TestSwapLine : public TwoDevicesTest
{
    Q_OBJECT

    // The serial number on every page that carries a copy of it.
    void setSerial(quint32 serial, bool classic)
    {
        const int reg = classic ? 285 : 299;
        for (int page : devicePages)
            sim.setHolding32(page, reg, serial);
    }

    // Detector `seed` with its serial number; channel 0 takes part in calibration mode
    // (format bit 10) where a start of a calibration is to switch it on.
    void seedDetector(quint32 seed, quint32 serial, bool classic, bool calibrationModeChannel)
    {
        seedDevice(seed, classic);
        setSerial(serial, classic);
        if (calibrationModeChannel)
            sim.setHolding(0, 259, 0x0400);
    }

    void goToTab(int tab)
    {
        window->tabWidget()->setCurrentIndex(tab);
        QCOMPARE(window->tabWidget()->currentIndex(), tab);
    }

private slots:
    ROADS_TEST_FIXTURE_SLOTS

    // Each road with B put on the line right before it (swap) or with A still there. With B:
    // the serial number read is the only frame, not a register of B changes, the status
    // names B, nothing of A's counts any more and the page shows the dash. With A: the road's
    // own frames, that read in front of them, once.
    void roadAfterASwap_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("swap");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("last"); // the road's own last write (or a frame of it)
        const int ext = int(SimDetector::Layout::Extended);
        const int cls = int(SimDetector::Layout::Classic);
        struct Road {
            const char* name;
            int tab;
            const char* extended; // empty: the road does not exist in that layout
            const char* classic;
            bool same; // a row with A still on the line too
        };
        const Road roads[] = {
            {"save", 0, "16/10/576/1", "16/10/576/1", true},
            {"factory save", 0, "16/10/592/1", "16/10/592/1", true},
            {"factory restore", 0, "16/10/594/1", "16/10/594/1", true},
            {"configuration load", 0, "16/10/576/1", "16/10/576/1", true},
            {"set-up page write", 5, "16/10/576/1", "16/10/576/1", true},
            {"table save", 5, "16/10/576/1", "16/10/576/1", false},
            {"archive clear and save", 5, "16/10/528/6", "16/10/528/6", false},
            {"calibration tables", 2, "16/10/576/1", "", false},
            {"alarm lock", 2, "16/10/544/2", "16/10/544/1", false},
            {"bump test start", 2, "16/10/544/2", "16/10/544/1", true},
            {"zero calibration start", 2, "16/0/548/2", "16/0/546/1", true},
            {"buzzer PWM", 6, "16/10/512/1", "16/10/512/1", true},
            {"temperature sensor", 6, "16/10/598/1", "16/10/598/1", false},
            {"display language", 0, "16/10/1792/1", "", false},
            {"power-off", 0, "16/10/2048/1", "16/10/2048/1", false},
            {"BLE update mode", 0, "16/10/1794/1", "16/10/1794/1", false},
        };
        for (const Road& r : roads)
            for (int layout : {ext, cls}) {
                const char* last = layout == ext ? r.extended : r.classic;
                if (!*last)
                    continue;
                const QString name =
                    QString("%1, %2").arg(r.name, layout == ext ? "extended" : "classic");
                QTest::newRow(qPrintable(name + ", B"))
                    << r.name << layout << true << r.tab << last;
                if (r.same)
                    QTest::newRow(qPrintable(name + ", A"))
                        << r.name << layout << false << r.tab << last;
            }
    }
    void roadAfterASwap()
    {
        if (shard::rowInOtherShard())
            QSKIP("another shard runs this row");
        QFETCH(QString, road);
        QFETCH(int, layout);
        QFETCH(bool, swap);
        QFETCH(int, tab);
        QFETCH(QString, last);
        QVERIFY(dir.isValid());
        const bool classic = layout == int(SimDetector::Layout::Classic);
        const QString serialRead = classic ? "3/0/285/2" : "3/0/299/2";
        const bool calibrationStart = road == "zero calibration start";
        seedDetector(1, SerialA, classic, calibrationStart);
        connectAs(ModelT6M, SimDetector::Layout(layout), "Dolen");
        QVERIFY(command.wholeImageTold());
        const QString file = dir.filePath("config.txt");
        QFile::remove(file);
        if (road == "configuration load") {
            dialogs::Script script;
            script.accept(file);
            click("pushButtonSaveConfigPC");
            QVERIFY(QFile::exists(file));
        }
        goToTab(tab);
        Calibration* calibration = calibrationWindow;
        if (road == "calibration tables") {
            calibration->tabWidget->setCurrentIndex(1);
            QCOMPARE(calibration->tabWidget->currentIndex(), 1);
        }
        if (swap)
            seedDetector(2, SerialB, classic, calibrationStart);
        QWidget* shown = window->tabWidget()->currentWidget();
        const int dashesBefore = dashes(shown);
        const QVector<quint16> before = holdingStore();
        sim.clearLog();

        dialogs::Script script;
        if (road.startsWith("factory"))
            script.button(QMessageBox::Yes);
        else if (road == "configuration load")
            script.accept(file);
        if (road == "save") {
            click("pushButton_Save_Param");
        } else if (road == "factory save") {
            click("pushButtonSaveFactorySettings");
        } else if (road == "factory restore") {
            click("pushButtonReadFactorySettings");
        } else if (road == "configuration load") {
            click("pushButtonLoadConfigDevice");
        } else if (road == "set-up page write") {
            deviceSetting4Window->findChild<QPushButton*>("pushButton")->click();
        } else if (road == "table save") {
            deviceSettingAllWindow->findChild<QPushButton*>("pushButton")->click();
        } else if (road == "archive clear and save") {
            deviceSetting3Window->findChild<QPushButton*>("pushButton_ClearArchiv")->click();
            click("pushButton_Save_Param");
        } else if (road == "calibration tables") {
            calibration->pushButton_2->click();
        } else if (road == "alarm lock") {
            calibration->checkBox_Block_Sound->click();
        } else if (road == "bump test start") {
            calibration->ButtoncalibrateBumpTest->click();
        } else if (calibrationStart) {
            calibration->ButtoncalibrateZero->click();
        } else if (road == "buzzer PWM") {
            // One step, down where the device's value stands at the top of the box.
            auto* pwm = deviceSetting5Window->findChild<QSpinBox*>("spinBoxPwmSound");
            if (pwm->value() == pwm->maximum())
                pwm->stepDown();
            else
                pwm->stepUp();
        } else if (road == "temperature sensor") {
            deviceSetting5Window->findChild<QPushButton*>("pushButton_TempsensorCalib")->click();
        } else if (road == "display language") {
            find<QRadioButton>(command.extendedLanguage == 1 ? "radioButtonLanguageRus_2"
                                                             : "radioButtonLanguageEn_2")
                ->click();
        } else if (road == "power-off") {
            click("pushButton_TurnOffDevice");
        } else if (road == "BLE update mode") {
            click("pushButtonBootloader_Ble");
        }
        const QStringList frames = frameSequence(sim);
        if (!swap) {
            // A procedure the road started ends here, while the device hears it.
            calibrationWindow->pushButton_CancelCalibrate->click();
            QVERIFY2(!frames.isEmpty() && frames.first() == serialRead,
                     qPrintable(frames.join(' ')));
            QCOMPARE(frames.count(serialRead), 1);
            QVERIFY2(frames.contains(last), qPrintable(frames.join(' ')));
            QVERIFY(command.wholeImageTold() || road == "power-off");
            QVERIFY(!script.texts().contains(anotherB));
            return;
        }
        QCOMPARE(frames, QStringList{serialRead});
        QVERIFY2(changes(before).isEmpty(), qPrintable(changes(before).join('\n')));
        QVERIFY(!command.wholeImageTold());
        QCOMPARE(command.classicDevice.serialNumber == SerialB ||
                     command.extendedDevice.serialNumber == SerialB,
                 true);
        // The pages show what is left of A: nothing.
        QVERIFY2(dashes(shown) > dashesBefore,
                 qPrintable(QString("%1 -> %2").arg(dashesBefore).arg(dashes(shown))));
        if (road == "bump test start" || calibrationStart) {
            QCOMPARE(calibration->labelStatusInfo->text(), anotherB);
            // The page as before the click.
            QCOMPARE(calibration->ButtoncalibrateZero->text(), QString("Калибровать ноль"));
            QVERIFY(calibration->ButtoncalibrateSpan->isEnabled());
            QVERIFY(calibration->ButtoncalibrateBumpTest->isEnabled());
        } else if (road == "calibration tables") {
            QCOMPARE(calibration->labelTablesStatus->text(), anotherB);
        } else if (road != "power-off") {
            QVERIFY2(script.texts().contains(anotherB), qPrintable(script.texts().join('|')));
        }
        QCOMPARE(status(), anotherB);
    }

    // After the refusal, a read brings B whole, and the same save goes out to B with B's
    // own values: not one register of B changes.
    void readAfterTheRefusalThenSave_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("extended") << int(SimDetector::Layout::Extended);
        QTest::newRow("classic") << int(SimDetector::Layout::Classic);
    }
    void readAfterTheRefusalThenSave()
    {
        if (!shard::runsUnsplit())
            QSKIP("the first shard runs this function");
        QFETCH(int, layout);
        const bool classic = layout == int(SimDetector::Layout::Classic);
        seedDetector(1, SerialA, classic, false);
        connectAs(ModelT6M, SimDetector::Layout(layout), "Dolen");
        seedDetector(2, SerialB, classic, false);
        dialogs::Script script;
        click("pushButton_Save_Param");
        QCOMPARE(status(), anotherB);
        click("pushButton_Read_Param");
        QCOMPARE(status(), QString("Успешная передача данных"));
        QVERIFY(command.wholeImageTold());
        const QVector<quint16> before = holdingStore();
        sim.clearLog();
        click("pushButton_Save_Param");
        QCOMPARE(status(), QString("Успешная передача данных"));
        QVERIFY(frameSequence(sim).contains(commit));
        const QStringList changed = changesBeyondTheProgramsOwn(before, classic);
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    }

    // The serial number of channel page 0 tells the detectors apart; a device that leaves
    // the copies on its other channel pages 0 is the same device at every read, and its
    // saves go out.
    void onlyPageZeroTellsTheDetector_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("extended") << int(SimDetector::Layout::Extended);
        QTest::newRow("classic") << int(SimDetector::Layout::Classic);
    }
    void onlyPageZeroTellsTheDetector()
    {
        if (!shard::runsUnsplit())
            QSKIP("the first shard runs this function");
        QFETCH(int, layout);
        const bool classic = layout == int(SimDetector::Layout::Classic);
        seedDetector(1, SerialA, classic, false);
        for (int page = 1; page < channels; ++page)
            sim.setHolding32(page, classic ? 285 : 299, 0);
        connectAs(ModelT6M, SimDetector::Layout(layout), "Dolen");
        for (int read = 0; read < 2; ++read) {
            click("pushButton_Read_Param");
            QCOMPARE(status(), QString("Успешная передача данных"));
            QVERIFY(command.wholeImageTold());
        }
        sim.clearLog();
        dialogs::Script script;
        click("pushButton_Save_Param");
        QCOMPARE(status(), QString("Успешная передача данных"));
        QCOMPARE(script.texts(), QStringList());
        QVERIFY(frameSequence(sim).contains(commit));
    }

    // The synchronisation and the range download with B on the line: A's files stay byte for
    // byte as they were, B gets none, and the device is asked for nothing but its serial
    // number.
    void logTransferAfterASwap_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("transfer");
        for (const char* transfer : {"synchronisation", "range download"}) {
            QTest::newRow(qPrintable(QString("extended, %1").arg(transfer)))
                << int(SimDetector::Layout::Extended) << transfer;
            QTest::newRow(qPrintable(QString("classic, %1").arg(transfer)))
                << int(SimDetector::Layout::Classic) << transfer;
        }
    }
    void logTransferAfterASwap()
    {
        if (!shard::runsUnsplit())
            QSKIP("the first shard runs this function");
        QFETCH(int, layout);
        QFETCH(QString, transfer);
        QVERIFY(dir.isValid());
        const bool classic = layout == int(SimDetector::Layout::Classic);
        const QString serialRead = classic ? "3/0/285/2" : "3/0/299/2";
        const QString logDir = QCoreApplication::applicationDirPath() + "/log";
        QDir(logDir).removeRecursively();
        seedDetector(1, SerialA, classic, false);
        sim.setLogRing(168, 100, 200);
        connectAs(ModelT6M, SimDetector::Layout(layout), "Dolen");
        goToTab(4);
        auto* page = archiveWindow;
        const QString syncA = logDir + "/QIROT6M0056789.txt";
        const QString rangeA = logDir + "/QRT00056789.txt";
        const QString exportFile = dir.filePath("export.csv");
        {
            // A's own files, as A's transfers leave them.
            dialogs::Script script;
            page->findChild<QPushButton*>("pushButtonSyncArchive")->click();
            QCOMPARE(status(), QString("Архив синхронизирован"));
            script.accept(exportFile, "(*.csv)");
            page->findChild<QPushButton*>("pushButton")->click();
            QVERIFY(QFile::exists(exportFile));
        }
        const QByteArray syncBefore = readAll(syncA);
        const QByteArray rangeBefore = readAll(rangeA);
        QCOMPARE(syncBefore.count('\n'), 100);
        QVERIFY(!rangeBefore.isEmpty());
        QFile::remove(exportFile);

        // B: other serial number, a log of its own with other record numbers.
        seedDetector(2, SerialB, classic, false);
        sim.setLogRing(168, 0, 300);
        const QStringList filesBefore = QDir(logDir).entryList(QDir::Files);
        sim.clearLog();
        dialogs::Script script;
        script.accept(exportFile, "(*.csv)");
        page->findChild<QPushButton*>(transfer == "synchronisation" ? "pushButtonSyncArchive"
                                                                    : "pushButton")
            ->click();
        QCOMPARE(frameSequence(sim), QStringList{serialRead});
        QCOMPARE(readAll(syncA), syncBefore);
        QCOMPARE(readAll(rangeA), rangeBefore);
        QCOMPARE(QDir(logDir).entryList(QDir::Files), filesBefore);
        QVERIFY(!QFile::exists(exportFile));
        QCOMPARE(status(), anotherB);
        QCOMPARE(page->findChild<QLabel*>("labelStatusSyncArchive")->text(), anotherB);
        QVERIFY(script.texts().contains(anotherB));
    }

    // The classic options page of tab 6 shows the buzzer's PWM value, which the read road
    // of that tab asks for alone: when it does not come, the read fails, the status says so
    // and the page shows the dash.
    void tabSixPwmReadFails_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("exception 4") << 4;
        QTest::newRow("exception 2") << 2;
    }
    void tabSixPwmReadFails()
    {
        if (!shard::runsUnsplit())
            QSKIP("the first shard runs this function");
        QFETCH(int, code);
        seedDetector(1, SerialA, true, false);
        connectAs(ModelT6M, SimDetector::Layout::Classic, "Dolen");
        goToTab(6);
        QCOMPARE(status(), QString("Успешная передача данных"));
        auto* pwm = deviceSetting5Window->findChild<QSpinBox*>("spinBoxPwmSound");
        QVERIFY(!fieldShowsUntold(pwm));
        goToTab(0);
        sim.addFault(SimFault(SimFault::Exception, 3, 10, 512).code(code));
        sim.clearLog();
        goToTab(6);
        QVERIFY(frameSequence(sim).contains("3/10/512/1"));
        QCOMPARE(status(), exchangeError);
        QVERIFY(fieldShowsUntold(pwm));
        QVERIFY(
            fieldShowsUntold(deviceSetting5Window->findChild<QCheckBox*>("checkBoxBlockSound")));
        QVERIFY(!command.wholeImageTold());
    }

    // A read answered with an exception brought nothing, whatever the code: the read fails,
    // the status says so, and what it would have told shows the dash.
    void readAnsweredWithAnException_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("code");
        for (int code : {1, 4, 6})
            for (int layout :
                 {int(SimDetector::Layout::Extended), int(SimDetector::Layout::Classic)})
                QTest::newRow(qPrintable(
                    QString("%1, exception %2")
                        .arg(layout == int(SimDetector::Layout::Classic) ? "classic" : "extended")
                        .arg(code)))
                    << layout << code;
    }
    void readAnsweredWithAnException()
    {
        if (!shard::runsUnsplit())
            QSKIP("the first shard runs this function");
        QFETCH(int, layout);
        QFETCH(int, code);
        const bool classic = layout == int(SimDetector::Layout::Classic);
        seedDetector(1, SerialA, classic, false);
        connectAs(ModelT6M, SimDetector::Layout(layout), "Admin");
        goToTab(1);
        auto* limit = deviceSetting1Windows[1]->findChild<QDoubleSpinBox*>("doubleSpinBoxLim_1");
        QVERIFY(!fieldShowsUntold(limit));
        // Channel 1's settings block.
        sim.addFault(SimFault(SimFault::Exception, 3, 1, classic ? 256 : 258).code(code));
        sim.clearLog();
        click("pushButton_Read_Param");
        QCOMPARE(status(), exchangeError);
        QVERIFY(fieldShowsUntold(limit));
        if (classic)
            QVERIFY(!command.told(command.classicChannels[1].limit1));
        else
            QVERIFY(!command.told(command.extendedChannels[1].limit1));
        // Asked again as any failed exchange is, then given up.
        QCOMPARE(sim.countFrames(3, 1, classic ? 256 : 258), 10);
    }
};

QTEST_MAIN(TestSwapLine)
#include "tst_swapline.moc"
