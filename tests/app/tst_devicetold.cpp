// Two detectors on one line, one after the other: nothing the first one told reaches the
// second, a file or the screen as the second one's. Device A is read whole; device B is
// then connected with one of its blocks answering every read with exception 2.

#include "calibration.h"
#include "calibrationhost.h"
#include "configurationfile.h"
#include "devicesetting_1_window.h"
#include "devicesetting_4_window.h"
#include "devicesettingallwindow.h"
#include "fieldguards.h"
#include "shard.h"
#include "twodevices.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace
{

const QString untold = "Параметры этого прибора не считаны, ничего не записано. "
                       "Считайте параметры прибора и повторите запись.";
const QString untoldConfiguration = "Параметры этого прибора не считаны: конфигурация не "
                                    "сохранена. Считайте параметры прибора и повторите сохранение.";
const QString success = "Успешная передача данных";

struct Failing {
    int function;
    int page;
    int reg;
};

} // namespace

Q_DECLARE_METATYPE(Failing)

class TestDeviceTold : public TwoDevicesTest
{
    Q_OBJECT

    // Device A, read whole; then device B on the same line, connected anew (the interface
    // rebuilt, which reads it), with `failing` answering every read with exception 2.
    void connectAThenB(quint16 model, SimDetector::Layout layout, const QString& user,
                       const Failing& failing)
    {
        const bool classic = layout == SimDetector::Layout::Classic;
        seedDevice(1, classic);
        connectAs(model, layout, user);
        QCOMPARE(status(), QString("Успешное подключение Qiro T6Max"));
        QVERIFY(command.wholeImageTold());
        seedDevice(2, classic);
        sim.addFault(
            SimFault(SimFault::Exception, failing.function, failing.page, failing.reg).code(2));
        QVERIFY(connectToSimulator(sim));
        window->setDeviceModel(model);
        window->rebuildDeviceUi();
    }

private slots:
    ROADS_TEST_FIXTURE_SLOTS

    // Every road that writes to the device, a file or the screen, after B's read failed:
    // nothing of A's reaches B, and the road says why. A block some firmware lacks may fail:
    // the rest of B is read, and the saves leave only that block out.
    void roadsCarryNothingOfAnotherDevice_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("user");
        QTest::addColumn<Failing>("failing");
        QTest::addColumn<QString>("left"); // the frame an optional block's failure leaves out
        const int ext = int(SimDetector::Layout::Extended);
        const int cls = int(SimDetector::Layout::Classic);
        const Failing tables{3, 1, 336};
        const Failing channel{3, 1, 256};
        const Failing flags{3, 10, 544};
        QTest::newRow("save, User, extended") << "save" << ext << "User" << tables << "";
        QTest::newRow("save, Admin, extended") << "save" << ext << "Admin" << tables << "";
        QTest::newRow("save, production, extended") << "save" << ext << "Dolen" << flags << "";
        QTest::newRow("save, User, classic") << "save" << cls << "User" << channel << "";
        QTest::newRow("save, Admin, classic") << "save" << cls << "Admin" << channel << "";
        QTest::newRow("save, production, classic archive")
            << "save" << cls << "Dolen" << Failing{3, 10, 528} << "";
        QTest::newRow("save, production, classic device flags")
            << "save" << cls << "Dolen" << Failing{3, 1, 544} << "";
        QTest::newRow("save, production, classic zero table")
            << "save" << cls << "Dolen" << Failing{3, 1, 352} << "";
        QTest::newRow("factory save, extended") << "factory save" << ext << "Dolen" << flags << "";
        QTest::newRow("factory save, classic")
            << "factory save" << cls << "Dolen" << Failing{3, 10, 528} << "";
        QTest::newRow("set-up page write, extended")
            << "Записать" << ext << "Dolen" << tables << "";
        QTest::newRow("set-up page write, classic")
            << "Записать" << cls << "Dolen" << channel << "";
        QTest::newRow("table save, extended") << "Сохр таблицу" << ext << "Dolen" << flags << "";
        QTest::newRow("calibration tables, extended")
            << "calibration tables" << ext << "Dolen" << tables << "";
        QTest::newRow("alarm lock box, extended") << "alarm lock" << ext << "Dolen" << flags << "";
        QTest::newRow("menu lock box, classic")
            << "menu lock" << cls << "Dolen" << Failing{3, 10, 528} << "";
        QTest::newRow("bump test, extended") << "bump test" << ext << "Dolen" << flags << "";
        QTest::newRow("configuration save, extended")
            << "configuration save" << ext << "Dolen" << tables << "";
        QTest::newRow("configuration save, classic")
            << "configuration save" << cls << "Dolen" << channel << "";
        QTest::newRow("save, production, extended, no sensor serial")
            << "save" << ext << "Dolen" << Failing{3, 1, 400} << "16/1/400/7";
        QTest::newRow("save, production, extended, no display type")
            << "save" << ext << "Dolen" << Failing{3, 10, 519} << "16/10/519/1";
        QTest::newRow("save, production, extended, no GNSS")
            << "save" << ext << "Dolen" << Failing{3, 10, 784} << "16/10/784/3";
    }
    void roadsCarryNothingOfAnotherDevice()
    {
        if (shard::rowInOtherShard())
            QSKIP("another shard runs this row");
        QFETCH(QString, road);
        QFETCH(int, layout);
        QFETCH(QString, user);
        QFETCH(Failing, failing);
        QFETCH(QString, left);
        QVERIFY(dir.isValid());
        connectAThenB(ModelT6M, SimDetector::Layout(layout), user, failing);
        const bool optional = !left.isEmpty();
        QCOMPARE(command.wholeImageTold(), optional);

        // The page of the road is chosen (which reads B again, with the same result).
        const int tab =
            road == "Записать" || road == "Сохр таблицу"                                   ? 5
            : road.contains("lock") || road.contains("calibration") || road == "bump test" ? 2
                                                                                           : 0;
        window->tabWidget()->setCurrentIndex(tab);
        QCOMPARE(window->tabWidget()->currentIndex(), tab);
        Calibration* page = calibrationWindow;
        if (road == "calibration tables") {
            page->tabWidget->setCurrentIndex(1);
            QCOMPARE(page->tabWidget->currentIndex(), 1);
        }
        const QString file = dir.filePath("config.txt");
        QFile::remove(file);
        const QVector<quint16> before = holdingStore();
        sim.clearLog();
        // An earlier command's success in the bar: the refusal must stand over it.
        window->statusBar()->showMessage(success);

        dialogs::Script script;
        script.button(QMessageBox::Yes).accept(file);
        if (road == "save") {
            click("pushButton_Save_Param");
        } else if (road == "factory save") {
            click("pushButtonSaveFactorySettings");
        } else if (road == "Записать") {
            deviceSetting4Window->findChild<QPushButton*>("pushButton")->click();
        } else if (road == "Сохр таблицу") {
            deviceSettingAllWindow->findChild<QPushButton*>("pushButton")->click();
        } else if (road == "calibration tables") {
            page->pushButton_2->click();
        } else if (road.endsWith("lock")) {
            // The box shows no state of the device's and takes no click.
            QCheckBox* box =
                road == "alarm lock" ? page->checkBox_Block_Sound : page->checkBox_BlockCalibmenu;
            QVERIFY(fieldShowsUntold(box));
            QVERIFY(!box->isEnabled());
            box->click();
        } else if (road == "bump test") {
            page->ButtoncalibrateBumpTest->click();
        } else if (road == "configuration save") {
            click("pushButtonSaveConfigPC");
        }
        QVERIFY2(changes(before).isEmpty(), qPrintable(changes(before).join('\n')));
        const QStringList frames = frameSequence(sim);
        if (optional) {
            QCOMPARE(status(), success);
            QVERIFY(frames.contains(commit));
            QVERIFY(!frames.contains(left));
            QCOMPARE(script.texts(), QStringList());
            return;
        }
        // Nothing went out, not even the clock.
        QCOMPARE(sim.countFrames(16), 0);
        if (road.endsWith("lock")) {
            QCOMPARE(status(), success); // no command ran
            QCOMPARE(script.texts(), QStringList());
            return;
        }
        const QString refusal = road == "configuration save" ? untoldConfiguration : untold;
        QCOMPARE(status(), refusal);
        if (road == "calibration tables")
            QCOMPARE(page->labelTablesStatus->text(), refusal);
        else if (road == "bump test")
            QCOMPARE(page->labelStatusInfo->text(), refusal);
        else
            QCOMPARE(script.texts(), QStringList{refusal}); // no question, no file dialog
        QVERIFY(!QFile::exists(file));
    }

    // A read that fails leaves nothing told, the edits with it: the device that failed may
    // not be the one that told the image. The page shows no value and takes no edit, the
    // save sends nothing and says why; once a read succeeds the page shows the device's
    // values, and a save changes nothing it did not.
    void failedReadLeavesNothingTold()
    {
        for (int page = 0; page < channels; ++page)
            sim.setHoldingFloat(page, 264, 12.0f); // limit 1
        connectAs(ModelT6M, SimDetector::Layout::Extended, "Admin");
        window->tabWidget()->setCurrentIndex(1);
        QCOMPARE(window->tabWidget()->currentIndex(), 1);
        auto* limit = deviceSetting1Windows[0]->findChild<QDoubleSpinBox*>("doubleSpinBoxLim_1");
        QCOMPARE(limit->value(), 12.0);
        limit->setValue(20.0);

        // The device changed meanwhile, and its next read fails at channel 2.
        for (int page = 0; page < channels; ++page)
            sim.setHoldingFloat(page, 264, 30.0f);
        sim.addFault(SimFault(SimFault::Exception, 3, 2, 258).code(2));
        dialogs::Script script;
        click("pushButton_Read_Param");
        QCOMPARE(status(), QString("Ошибка обмена данными"));
        QVERIFY(fieldShowsUntold(limit));
        QVERIFY(limit->isReadOnly());
        QVERIFY(!command.told(command.extendedChannels[0].limit1));
        QVERIFY(!command.told(command.extendedDevice.serialNumber));

        const QVector<quint16> before = holdingStore();
        sim.clearLog();
        click("pushButton_Save_Param");
        QCOMPARE(status(), untold);
        QCOMPARE(script.texts(), QStringList{untold});
        QCOMPARE(sim.countFrames(16), 0);

        sim.clearFaults();
        click("pushButton_Read_Param");
        QCOMPARE(status(), success);
        QVERIFY(!fieldShowsUntold(limit));
        QVERIFY(!limit->isReadOnly());
        QCOMPARE(limit->value(), 30.0);
        click("pushButton_Save_Param");
        QCOMPARE(status(), success);
        QCOMPARE(changes(before), QStringList());
    }

    // Detector B put on the cable in place of A, without a new connection, with one block
    // that answers every read with exception 2. The read fails, and from then on no road
    // writes anything of A's into B, nor into a file: each says to read the device.
    void swappedDetectorWhoseReadFailsGetsNothing_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("user");
        QTest::addColumn<Failing>("failing");
        const int ext = int(SimDetector::Layout::Extended);
        const int cls = int(SimDetector::Layout::Classic);
        QTest::newRow("extended, Admin") << ext << "Admin" << Failing{3, 1, 336};
        QTest::newRow("extended, production") << ext << "Dolen" << Failing{3, 10, 544};
        QTest::newRow("classic, Admin") << cls << "Admin" << Failing{3, 1, 256};
        QTest::newRow("classic, production") << cls << "Dolen" << Failing{3, 10, 528};
    }
    void swappedDetectorWhoseReadFailsGetsNothing()
    {
        QFETCH(int, layout);
        QFETCH(QString, user);
        QFETCH(Failing, failing);
        QVERIFY(dir.isValid());
        const bool classic = layout == int(SimDetector::Layout::Classic);
        seedDevice(1, classic);
        connectAs(ModelT6M, SimDetector::Layout(layout), user);
        QVERIFY(command.wholeImageTold());
        auto* serial = measureWindow->findChild<QLineEdit*>("lineEditSerialNumber");
        QVERIFY(serial && !fieldShowsUntold(serial));

        seedDevice(2, classic);
        sim.addFault(
            SimFault(SimFault::Exception, failing.function, failing.page, failing.reg).code(2));
        click("pushButton_Read_Param");
        QCOMPARE(status(), QString("Ошибка обмена данными"));
        QVERIFY(fieldShowsUntold(serial));

        QStringList roads = {"save", "configuration save"};
        if (user == "Dolen")
            roads << "factory save"
                  << "Записать";
        const QString file = dir.filePath("config.txt");
        for (const QString& road : roads) {
            QFile::remove(file);
            if (road == "Записать") {
                window->tabWidget()->setCurrentIndex(5);
                QCOMPARE(window->tabWidget()->currentIndex(), 5);
                QCOMPARE(status(), QString("Ошибка обмена данными"));
            }
            const QVector<quint16> before = holdingStore();
            sim.clearLog();
            dialogs::Script script;
            script.button(QMessageBox::Yes).accept(file);
            if (road == "save")
                click("pushButton_Save_Param");
            else if (road == "configuration save")
                click("pushButtonSaveConfigPC");
            else if (road == "factory save")
                click("pushButtonSaveFactorySettings");
            else
                deviceSetting4Window->findChild<QPushButton*>("pushButton")->click();
            QVERIFY2(changes(before).isEmpty(),
                     qPrintable(road + ": " + changes(before).join(' ')));
            QCOMPARE(sim.countFrames(16), 0);
            const QString refusal = road == "configuration save" ? untoldConfiguration : untold;
            QCOMPARE(status(), refusal);
            QCOMPARE(script.texts(), QStringList{refusal});
            QVERIFY(!QFile::exists(file));
        }
    }

    // Detector B put on the cable in place of A, without a new connection, answering
    // everything: its serial number is not A's, so nothing A told counts, and the read
    // brings the whole of B (a tab's own read leaves blocks out). The production save then
    // sends B's own values back: not one register of B changes.
    void swappedDetectorIsReadWhole_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("wholeReadOnly"); // a frame only a whole read asks
        QTest::newRow("extended") << int(SimDetector::Layout::Extended) << "3/0/768/2";
        QTest::newRow("classic") << int(SimDetector::Layout::Classic) << "3/10/512/1";
    }
    void swappedDetectorIsReadWhole()
    {
        QFETCH(int, layout);
        QFETCH(QString, wholeReadOnly);
        const bool classic = layout == int(SimDetector::Layout::Classic);
        seedDevice(1, classic);
        connectAs(ModelT6M, SimDetector::Layout(layout), "Dolen");
        const quint32 serialA =
            classic ? command.classicDevice.serialNumber : command.extendedDevice.serialNumber;

        seedDevice(2, classic);
        sim.clearLog();
        click("pushButton_Read_Param");
        QCOMPARE(status(), success);
        QVERIFY(frameSequence(sim).contains(wholeReadOnly));
        const quint32 serialB =
            classic ? command.classicDevice.serialNumber : command.extendedDevice.serialNumber;
        QVERIFY(serialB != serialA);
        QVERIFY(command.wholeImageTold());

        const QVector<quint16> before = holdingStore();
        dialogs::Script script;
        click("pushButton_Save_Param");
        QCOMPARE(status(), success);
        QVERIFY(frameSequence(sim).contains(commit));
        const QStringList changed = changesBeyondTheProgramsOwn(before, classic);
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    }

    // The reads of the measurements alone ("Авто", the calibration poll) bring no settings
    // block: they read the serial number too, so that detector B put on the line under them
    // is still told apart from A. The auto-update tick then reads B whole, and a production
    // save leaves every register of B as B had it.
    void swappedUnderAutoUpdate_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("serialRead");
        QTest::newRow("extended") << int(SimDetector::Layout::Extended) << "3/0/299/2";
        QTest::newRow("classic") << int(SimDetector::Layout::Classic) << "3/0/285/2";
    }
    void swappedUnderAutoUpdate()
    {
        QFETCH(int, layout);
        QFETCH(QString, serialRead);
        const bool classic = layout == int(SimDetector::Layout::Classic);
        seedDevice(1, classic);
        connectAs(ModelT6M, SimDetector::Layout(layout), "Dolen");
        auto* autoUpdate = find<QCheckBox>("checkBoxAutoupdate");
        autoUpdate->setChecked(true);
        sim.clearLog();
        window->onAutoUpdateTimeout();
        QStringList frames = frameSequence(sim);
        QVERIFY(frames.contains(serialRead));
        QVERIFY(!frames.contains(classic ? "3/0/256/82" : "3/0/258/55")); // no settings block

        seedDevice(2, classic);
        sim.clearLog();
        window->onAutoUpdateTimeout();
        QCOMPARE(status(), success);
        frames = frameSequence(sim);
        // The serial number, then (another detector) the whole device.
        QVERIFY(frames.indexOf(serialRead) >= 0);
        QVERIFY(frames.indexOf(classic ? "3/0/256/82" : "3/0/258/55") > frames.indexOf(serialRead));
        QVERIFY(command.wholeImageTold());

        const QVector<quint16> before = holdingStore();
        dialogs::Script script;
        click("pushButton_Save_Param");
        QVERIFY(!autoUpdate->isChecked());
        QCOMPARE(status(), success);
        const QStringList changed = changesBeyondTheProgramsOwn(before, classic);
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    }

    // A refusal speaks for the command that was refused: the tab read that fails after it,
    // the read button and a device lost on a tab change each say that they failed.
    void refusalStaysWithItsCommand()
    {
        connectAThenB(ModelT6M, SimDetector::Layout::Extended, "Admin", Failing{3, 1, 336});
        dialogs::Script script;
        click("pushButton_Save_Param");
        QCOMPARE(status(), untold);

        window->tabWidget()->setCurrentIndex(1);
        QCOMPARE(window->tabWidget()->currentIndex(), 1);
        QCOMPARE(status(), QString("Ошибка обмена данными"));

        click("pushButton_Save_Param");
        QCOMPARE(status(), untold);
        click("pushButton_Read_Param");
        QCOMPARE(status(), QString("Ошибка обмена данными"));

        click("pushButton_Save_Param");
        QCOMPARE(status(), untold);
        sim.addFault(SimFault(SimFault::Exception, 4, 10, RegModelCode).code(2));
        window->tabWidget()->setCurrentIndex(3);
        QCOMPARE(command.connected, 0);
        QCOMPARE(status(), QString("Ошибка обмена данными"));
        QCOMPARE(script.texts(), (QStringList{untold, untold, untold}));
    }

    // The archive tab of a device whose log records do not come: the box and the status bar
    // say the same, a failure.
    void archiveLogReadFailureIsTheStatus_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("extended") << int(SimDetector::Layout::Extended);
        QTest::newRow("classic") << int(SimDetector::Layout::Classic);
    }
    void archiveLogReadFailureIsTheStatus()
    {
        QFETCH(int, layout);
        sim.setLogRing(168, 100, 200);
        connectAs(ModelT6M, SimDetector::Layout(layout), "Admin");
        sim.addFault(SimFault(SimFault::Exception, 12).code(4));
        dialogs::Script script;
        window->tabWidget()->setCurrentIndex(4);
        QCOMPARE(window->tabWidget()->currentIndex(), 4);
        QCOMPARE(script.texts().value(0), QString("Ошибка обмена данными"));
        QCOMPARE(status(), QString("Ошибка обмена данными"));
    }

    // A configuration file goes into no device whose read failed: the load sends the
    // device's state (status words, the last bump test's result, calibration requests) back
    // as the device told it, never from the file, and without it told nothing could go out.
    // Nothing is asked and nothing is sent.
    void configurationLoadIntoAnUnreadDevice()
    {
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("a.txt");
        seedDevice(1, false);
        connectAs(ModelT6M, SimDetector::Layout::Extended, "Dolen");
        {
            dialogs::Script script;
            script.accept(file);
            click("pushButtonSaveConfigPC");
        }
        QCOMPARE(status(),
                 QString("Конфигурация сохранена в файл %1").arg(QDir::toNativeSeparators(file)));

        seedDevice(2, false);
        sim.addFault(SimFault(SimFault::Exception, 3, 1, 336).code(2));
        QVERIFY(connectToSimulator(sim));
        window->setDeviceModel(ModelT6M);
        window->rebuildDeviceUi();
        QVERIFY(!command.wholeImageTold());
        const QVector<quint16> before = holdingStore();
        sim.clearLog();
        dialogs::Script script;
        script.accept(file);
        click("pushButtonLoadConfigDevice");
        QCOMPARE(frameSequence(sim), QStringList());
        QCOMPARE(status(), untold);
        // The warning, and no file dialog.
        QCOMPARE(script.texts(), QStringList{untold});
        for (const dialogs::Request& shown : script.shown)
            QVERIFY(shown.kind != dialogs::Kind::OpenFile);
        QCOMPARE(changes(before), QStringList());
    }
};

QTEST_MAIN(TestDeviceTold)
#include "tst_devicetold.moc"
