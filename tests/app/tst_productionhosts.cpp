// The production hosts against the simulated detector: the channel choice and
// the table save of tab 5, the configuration file choice and load of tabs 5 and 6.

#include "appsettings.h"
#include "configurationfile.h"
#include "devicesettingallwindow.h"
#include "devicesettingallwindow_1.h"
#include "fieldguards.h"
#include "roadsfixture.h"
#include "unusualnames.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>

// Drives the two parameter hosts of the main window, tab 5 and tab 6, against the simulated
// detector that the RoadsTest fixture connects through `connectAs`. Each test first seeds the
// device image held in `command`, then clears the simulator's log, clicks a host button, and
// finally checks the frames sent, the dialogs asked, the status bar and the widgets' shown values.
// Dialogs never open: a hook installed through `dialogs::setHook` answers them and records each
// request, and tests that install one reset it at their end. Most tests are data driven over tab
// and register layout, and several `_data` functions reuse `hosts_data`.
class TestProductionHosts : public RoadsTest
{
    Q_OBJECT

    QList<dialogs::Request> shown;

    // Looks the channel combo box up by object name through the fixture's `find`, so each call
    // sees the combo as the last `showParameters` left it.
    QComboBox* channelCombo() const { return find<QComboBox>("comboBoxChannelNum"); }
    void clickSaveTable()
    {
        // On the tab-5 host the table save button carries the plain object name "pushButton".
        deviceSettingAllWindow->findChild<QPushButton*>("pushButton")->click();
    }
    static QWidget* host(int tab)
    {
        // Any tab other than 5 maps to the second host; the casts give both arms of the
        // conditional one common type, since the two host classes differ.
        return tab == 5 ? static_cast<QWidget*>(deviceSettingAllWindow)
                        : static_cast<QWidget*>(deviceSettingAllWindow1);
    }
    // What every box, check box and list of a host's pages shows.
    static QStringList shownValues(QWidget* w)
    {
        // A fingerprint of the host's widgets: comparing two of these proves that a refused action
        // changed nothing a user could see.
        QStringList values;
        for (auto* box : w->findChildren<QAbstractSpinBox*>())
            values << box->objectName() + "=" + box->text();
        // This covers check boxes and also push buttons, so a button's text counts too, such as
        // the file choice button, which shows the chosen path.
        for (auto* box : w->findChildren<QAbstractButton*>())
            values << box->objectName() + "=" + box->text() + "/" +
                          QString::number(box->isChecked());
        // Combo boxes are recorded by current index rather than text, so a rebuilt list with the
        // same selection compares equal.
        for (auto* combo : w->findChildren<QComboBox*>())
            values << combo->objectName() + "=" + QString::number(combo->currentIndex());
        for (auto* line : w->findChildren<QLineEdit*>())
            values << line->objectName() + "=" + line->text();
        return values;
    }

private slots:
    ROADS_TEST_FIXTURE_SLOTS

    void hookDialogs()
    {
        // Clearing first makes `shown` count only the requests of the current test; the hook then
        // accepts every dialog at once with Ok and no file name.
        shown.clear();
        dialogs::setHook([this](const dialogs::Request& r) {
            shown << r;
            return dialogs::Reply{QMessageBox::Ok, true, QString()};
        });
    }

    // Each layout has its own expected frames for the same table save, but both rows end with the
    // fixture's `commit` frame.
    void saveTable_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("frames");
        QTest::newRow("extended") << int(SimDetector::Layout::Extended)
                                  << QStringList{"3/0/299/2", "16/1/336/60", commit};
        QTest::newRow("classic") << int(SimDetector::Layout::Classic)
                                 << QStringList{"3/0/285/2", "16/1/296/40", commit};
    }
    void saveTable()
    {
        QFETCH(int, layout);
        QFETCH(QStringList, frames);
        hookDialogs();
        connectAs(ModelT6, SimDetector::Layout(layout), "Dolen");
        QVERIFY(deviceSettingAllWindow);
        // `activated` is the user-choice signal and is not emitted when the index is set in code,
        // so it is emitted directly to act like a user picking the second channel.
        emit channelCombo()->activated(1);
        QCOMPARE(command.currentChannel, quint16(1));
        // Clears the log so that `frameSequence` holds only the save's frames.
        sim.clearLog();
        // A success message left from an earlier read; the final status check proves that the save
        // replaces it.
        window->statusBar()->showMessage("Успешная передача данных"); // an earlier read's
        clickSaveTable();
        QCOMPARE(frameSequence(sim), frames);
        QVERIFY(shown.isEmpty());
        // Channel index 1 appears as channel 2, because the status text numbers channels from one.
        QCOMPARE(status(), QString("Таблицы канала 2 записаны в прибор"));
        dialogs::setHook({});
    }

    void failedTableWriteIsNotCommitted()
    {
        hookDialogs();
        connectAs(ModelT6, SimDetector::Layout::Extended, "Dolen");
        // Channel 0 makes the save send "16/0/336/60", where channel 1 in `saveTable` sent
        // "16/1/336/60"; the injected fault uses the same arguments, so it hits exactly this
        // write.
        command.currentChannel = 0;
        sim.addFault(SimFault(SimFault::Exception, 16, 0, 336).code(2));
        sim.clearLog();
        clickSaveTable();
        // A failed table write must not be followed by the commit frame; on failure the message
        // lists the whole frame sequence.
        QVERIFY2(!frameSequence(sim).contains(commit), qPrintable(frameSequence(sim).join(" ")));
        QVERIFY(frameSequence(sim).contains("16/0/336/60"));
        // The failure is reported once as a dialog, and the same text goes to the status bar.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QString("Ошибка обмена данными"));
        QCOMPARE(status(), QString("Ошибка обмена данными"));
        dialogs::setHook({});
    }

    void channelTexts()
    {
        connectAs(ModelT6, SimDetector::Layout::Extended, "Dolen");
        // The empty third formula checks that a channel with no formula still gets an entry,
        // ending in a bare dash.
        const char* formulas[] = {"CO", "H2S", "", "CH4"};
        // The channel count, not the array size, decides how many entries `showParameters` builds
        // into the combo.
        command.channelCount = 4;
        for (int ch = 0; ch < 4; ++ch)
            qstrncpy(command.extendedChannels[ch].gasFormula, formulas[ch], 10);
        deviceSettingAllWindow->showParameters();
        QStringList texts;
        for (int i = 0; i < channelCombo()->count(); ++i)
            texts << channelCombo()->itemText(i);
        QCOMPARE(texts, (QStringList{"Канал 1-CO", "Канал 2-H2S", "Канал 3-", "Канал 4-CH4"}));
    }

    // A gas formula the device now connected has not told names no gas in the channel
    // choice: the channel shows a dash where the formula would be.
    void channelTextsShowOnlyToldFormulas_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("extended") << int(SimDetector::Layout::Extended);
        QTest::newRow("classic") << int(SimDetector::Layout::Classic);
    }
    void channelTextsShowOnlyToldFormulas()
    {
        QFETCH(int, layout);
        // The classic and extended layouts keep channel records in different arrays, so every
        // access below picks the array that matches.
        const bool classic = layout == int(SimDetector::Layout::Classic);
        connectAs(ModelT6, SimDetector::Layout(layout), "Dolen");
        QVERIFY(deviceSettingAllWindow);
        command.channelCount = 3;
        const char* formulas[] = {"CO", "H2S", "CH4"};
        for (int ch = 0; ch < 3; ++ch)
            qstrncpy(classic ? command.classicChannels[ch].gasFormula
                             : command.extendedChannels[ch].gasFormula,
                     formulas[ch], 10);
        // After forgetting, only the second channel's formula counts as told; the combo must show
        // a dash for the other two even though their bytes still hold formulas.
        CommandTestAccess::forgetWhatWasTold();
        command.markTold(classic ? command.classicChannels[1].gasFormula
                                 : command.extendedChannels[1].gasFormula,
                         10);
        // Building the channel texts must neither alter the image nor send a frame, which the
        // snapshot and the empty log check.
        const QByteArray before = imageSnapshot();
        sim.clearLog();
        deviceSettingAllWindow->showParameters();
        QStringList texts;
        for (int i = 0; i < channelCombo()->count(); ++i)
            texts << channelCombo()->itemText(i);
        QCOMPARE(texts, (QStringList{"Канал 1-—", "Канал 2-H2S", "Канал 3-—"}));
        // The choice is the program's own: it stays open.
        QVERIFY(channelCombo()->isEnabled());
        QCOMPARE(imageSnapshot(), before);
        QVERIFY(frameSequence(sim).isEmpty());

        // Once everything counts as told again, the stored formulas appear, so the dashes above
        // came from the told state alone.
        CommandTestAccess::tellEverything();
        deviceSettingAllWindow->showParameters();
        texts.clear();
        for (int i = 0; i < channelCombo()->count(); ++i)
            texts << channelCombo()->itemText(i);
        QCOMPARE(texts, (QStringList{"Канал 1-CO", "Канал 2-H2S", "Канал 3-CH4"}));
    }

    // Tab 6 shows only what the device told: its refresh and its collect store nothing
    // of untold fields. A configuration file loaded through it fills what the saves send,
    // but not a block this device's firmware may lack (GNSS) and did not tell: the save
    // would leave it out.
    void optionsHostShowsOnlyWhatWasTold()
    {
        hookDialogs();
        connectAs(ModelT6, SimDetector::Layout::Extended, "Dolen");
        QVERIFY(deviceSettingAllWindow1);
        // Battery level and GNSS configuration are set before the file is saved, so the file
        // carries both; later the load brings back the battery but not the GNSS block.
        command.extendedDevice.batteryLevels[0] = 4150;
        command.extendedDevice.gnssConfig = 0x02000009u;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        lastSavedConfigFile = dir.filePath("t6.txt");
        // The saved file becomes the one the tab-6 load button reads.
        QVERIFY(saveConfigurationFile());
        lastLoadedConfigFile = lastSavedConfigFile;

        // From here on, nothing counts as told, so the host must show placeholders and store
        // nothing from them.
        CommandTestAccess::forgetWhatWasTold();
        const QByteArray before = imageSnapshot();
        sim.clearLog();
        deviceSettingAllWindow1->showParameters();
        auto* battery = deviceSettingAllWindow1->findChild<QSpinBox*>("spinBoxBattery_max");
        auto* table = deviceSettingAllWindow1->findChild<QTableWidget*>("myTableGPS");
        QVERIFY(battery && table);
        auto* row0 = qobject_cast<QCheckBox*>(table->cellWidget(0, 0));
        QVERIFY(row0);
        // An untold battery field shows the dash placeholder and is read-only, so its displayed
        // value cannot be edited back into the image.
        QVERIFY(fieldShowsUntold(battery));
        QCOMPARE(battery->text(), QString("—"));
        QVERIFY(battery->isReadOnly());
        QVERIFY(fieldShowsUntold(row0));
        // The T6 has its navigation page disabled: the row by itself.
        QVERIFY(!row0->isEnabledTo(table));
        // Collecting from untold fields must write nothing into the image and send nothing.
        deviceSettingAllWindow1->collectParameters();
        QCOMPARE(imageSnapshot(), before);
        QVERIFY(frameSequence(sim).isEmpty());

        // The load fills the battery field from the file and makes it editable, but the GNSS row
        // stays untold, and no write frame is sent.
        deviceSettingAllWindow1->findChild<QPushButton*>("pushButton_ReadConfig")->click();
        QCOMPARE(status(), QString("Конфигурация считана из файла t6.txt"));
        QVERIFY(shown.isEmpty());
        QVERIFY(!fieldShowsUntold(battery));
        QCOMPARE(battery->value(), 4150);
        QVERIFY(!battery->isReadOnly());
        QVERIFY(fieldShowsUntold(row0));
        QCOMPARE(sim.countFrames(16), 0);
        dialogs::setHook({});
    }

    // A channel chosen under a model with more channels is never used to index
    // a record beyond this model's channels.
    void channelBeyondTheCountIsClamped()
    {
        connectAs(ModelT6, SimDetector::Layout::Extended, "Dolen");
        // Current channel 7 with only two channels: `showParameters` must reset it to 0 and select
        // the first combo entry, not index past the records.
        command.channelCount = 2;
        command.currentChannel = 7;
        deviceSettingAllWindow->showParameters();
        QCOMPARE(command.currentChannel, quint16(0));
        QCOMPARE(channelCombo()->currentIndex(), 0);
    }

    void hosts_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("layout");
        // Four rows: each host tab with each register layout.
        for (int tab : {5, 6}) {
            QTest::addRow("tab %d extended", tab) << tab << int(SimDetector::Layout::Extended);
            QTest::addRow("tab %d classic", tab) << tab << int(SimDetector::Layout::Classic);
        }
    }

    void fileChoice_data() { hosts_data(); }
    void fileChoice()
    {
        QFETCH(int, tab);
        QFETCH(int, layout);
        connectAs(ModelT6, SimDetector::Layout(layout), "Dolen");
        QVERIFY(host(tab));
        QCOMPARE(window->tabWidget()->tabText(tab),
                 tab == 5 ? QString("Общие параметры") : QString("Общие параметры_1"));
        // Starting directory and previous file, which a cancelled choice must leave untouched.
        lastDirectory = "/start/here";
        lastLoadedConfigFile = "/start/here/old.txt";
        auto* button = host(tab)->findChild<QPushButton*>("pushButton_FileConfig");
        const QString text = button->text();
        // Empty means the hook answers "not accepted"; the hook captures `chosen` by reference, so
        // setting it later changes the next reply.
        QString chosen; // cancelled
        QList<dialogs::Request> asked;
        dialogs::setHook([&](const dialogs::Request& r) {
            asked << r;
            return dialogs::Reply{QMessageBox::NoButton, !chosen.isEmpty(), chosen};
        });
        button->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().kind, dialogs::Kind::OpenFile);
        // The open-file request carries the starting directory in its text field and a filter
        // limited to .txt files.
        QCOMPARE(asked.first().text, QString("/start/here"));
        QCOMPARE(asked.first().filter, QString("(*.txt)"));
        QCOMPARE(button->text(), text);
        QCOMPARE(lastDirectory, QString("/start/here"));
        QCOMPARE(lastLoadedConfigFile, QString("/start/here/old.txt"));

        // An accepted choice shows the full path on the button and moves the last directory to the
        // chosen file's directory, "/other/place".
        chosen = "/other/place/new.txt";
        button->click();
        QCOMPARE(button->text(), chosen);
        QCOMPARE(lastDirectory, QString("/other/place"));
        QCOMPARE(lastLoadedConfigFile, chosen);
        dialogs::setHook({});
    }

    // A refused load leaves every page as it was, though the image behind it
    // changed since the pages showed it.
    void wrongSizeLoadChangesNoWidget_data() { hosts_data(); }
    void wrongSizeLoadChangesNoWidget()
    {
        QFETCH(int, tab);
        QFETCH(int, layout);
        const bool classic = layout == int(SimDetector::Layout::Classic);
        hookDialogs();
        connectAs(ModelT6, SimDetector::Layout(layout), "Dolen");
        QVERIFY(host(tab));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        lastLoadedConfigFile = dir.filePath("short.txt");
        QFile file(lastLoadedConfigFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A single short line, so the load is refused for its size rather than for failing to
        // open.
        file.write("0102030405\n");
        file.close();

        const QStringList before = shownValues(host(tab));
        // The image changes behind the widgets: XOR with a nonzero mask always flips some bit, and
        // x % 900 + 7 never equals x (250 gives 257), so each touched field differs.
        if (classic) {
            command.classicDevice.deviceFlags ^= 0x1C0E;
            command.classicDevice.serialNumber ^= 0x55;
            command.classicDevice.pwmSound = quint16(command.classicDevice.pwmSound % 900 + 7);
        } else {
            command.extendedDevice.deviceFlags ^= 0xBE0E;
            command.extendedDevice.serialNumber ^= 0x55;
            command.extendedDevice.ledPeriod = quint16(command.extendedDevice.ledPeriod % 900 + 7);
            command.extendedDevice.gnssConfig ^= 0x0200000Fu;
        }
        sim.clearLog();
        host(tab)->findChild<QPushButton*>("pushButton_ReadConfig")->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QString("Ошибка размера файла конфигурации"));
        // The refused load must not refresh the pages from the changed image, and must send
        // nothing.
        QCOMPARE(shownValues(host(tab)), before);
        QVERIFY(frameSequence(sim).isEmpty());
        dialogs::setHook({});
        // The same change does reach the widgets through a refresh.
        if (tab == 5)
            deviceSettingAllWindow->showParameters();
        else
            deviceSettingAllWindow1->showParameters();
        // Proves the changes above are visible after a refresh, so the equality after the refusal
        // could not pass for lack of any change.
        QVERIFY(shownValues(host(tab)) != before);
    }

    // The hosts' load says how it ended in the status bar, over an earlier command's
    // success. While no probe has told the layout (after an upload) no file is read into
    // the image: the refusal, as for the main window's load.
    void configurationLoadOutcome_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("layoutKnown");
        for (int tab : {5, 6}) {
            QTest::addRow("tab %d", tab) << tab << true;
            QTest::addRow("tab %d, layout unknown", tab) << tab << false;
        }
    }
    void configurationLoadOutcome()
    {
        QFETCH(int, tab);
        QFETCH(bool, layoutKnown);
        // The refusal text expected both as the single dialog and in the status bar when the
        // layout is unknown.
        const QString refused = "Карта регистров прибора не определена, ничего не записано. "
                                "Считайте параметры прибора и повторите запись.";
        hookDialogs();
        connectAs(ModelT6, SimDetector::Layout::Classic, "Dolen");
        QVERIFY(host(tab));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        lastSavedConfigFile = dir.filePath("t6.txt");
        // 321 goes into the file; then the image is set to 5, so a successful load shows up as the
        // value returning to 321.
        command.classicChannels[1].limit2 = 321;
        QVERIFY(saveConfigurationFile());
        command.classicChannels[1].limit2 = 5;
        lastLoadedConfigFile = lastSavedConfigFile;
        if (!layoutKnown)
            command.forgetLayout(); // as after a firmware upload
        const QByteArray before = imageSnapshot();
        // A prior success message; each outcome must replace it in the status bar.
        window->statusBar()->showMessage("Успешная передача данных");
        sim.clearLog();
        host(tab)->findChild<QPushButton*>("pushButton_ReadConfig")->click();
        QCOMPARE(sim.countFrames(16), 0); // the load only fills the image
        if (layoutKnown) {
            // The status names only the file name, not its directory.
            QCOMPARE(status(), QString("Конфигурация считана из файла t6.txt"));
            QCOMPARE(shown.size(), 0);
            QCOMPARE(int(command.classicChannels[1].limit2), 321);
        } else {
            QCOMPARE(status(), refused);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text, refused);
            // With the layout unknown, the image is left exactly as it was before the click.
            QCOMPARE(imageSnapshot(), before);
        }
        dialogs::setHook({});
    }

    // Choosing the file is a command of its own: cancelled or chosen, it says so.
    void configurationFileChoice_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("chosen");
        for (int tab : {5, 6}) {
            QTest::addRow("tab %d, chosen", tab) << tab << true;
            QTest::addRow("tab %d, cancelled", tab) << tab << false;
        }
    }
    void configurationFileChoice()
    {
        QFETCH(int, tab);
        QFETCH(bool, chosen);
        connectAs(ModelT6, SimDetector::Layout::Classic, "Dolen");
        QVERIFY(host(tab));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("chosen.txt");
        lastLoadedConfigFile = QStringLiteral("/earlier/config.txt");
        window->statusBar()->showMessage("Конфигурация считана из файла t6.txt");
        // Without an accepted answer in the script, the file choice acts as cancelled, as the
        // expected status and the unchanged last file show.
        dialogs::Script script;
        if (chosen)
            script.accept(file);
        host(tab)->findChild<QPushButton*>("pushButton_FileConfig")->click();
        // The status names only the chosen file's name, and a cancel is reported too.
        QCOMPARE(status(), QString(chosen ? "Выбран файл конфигурации chosen.txt"
                                          : "Файл конфигурации не выбран"));
        QCOMPARE(lastLoadedConfigFile, chosen ? file : QString("/earlier/config.txt"));
        QCOMPARE(sim.countFrames(16), 0);
    }

    // Names that are no plain file, chosen as the configuration to read into the
    // pages: the open error at once, no frame, and no widget changed.
    void unusualFileRefused_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("tab 5") << 5;
        QTest::newRow("tab 6") << 6;
    }
    void unusualFileRefused()
    {
        QFETCH(int, tab);
        hookDialogs();
        connectAs(ModelT6, SimDetector::Layout::Extended, "Dolen");
        QVERIFY(host(tab));
        const QStringList before = shownValues(host(tab));
        // Fresh temporary directories for each kind, so one kind's leftovers cannot affect the
        // next.
        for (const QString& kind : unusualNameKinds()) {
            QTemporaryDir dir;
            QTemporaryDir elsewhere;
            QVERIFY(dir.isValid() && elsewhere.isValid());
            lastLoadedConfigFile = dir.filePath("config.txt");
            const UnusualName unusual(kind, lastLoadedConfigFile, elsewhere.path());
            // Setting up the unusual name must succeed, or the refusal below would prove nothing.
            QVERIFY2(unusual.ok(), qPrintable(kind));
            // Per-kind reset, so each kind must raise exactly one open-error dialog and send no
            // frame.
            shown.clear();
            sim.clearLog();
            host(tab)->findChild<QPushButton*>("pushButton_ReadConfig")->click();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text, QString("Ошибка открытия файла"));
            QVERIFY2(frameSequence(sim).isEmpty(), qPrintable(kind));
            // Widgets are compared with the values taken before the loop, so no kind may change
            // them.
            QCOMPARE(shownValues(host(tab)), before);
            // The load must leave the unusual name, and whatever it points to, as it was set up.
            QVERIFY2(unusual.unchanged(), qPrintable(kind));
        }
        dialogs::setHook({});
    }
};

// Builds the Qt application and runs every private slot as a test, each `_data` slot feeding its
// rows to the slot of the same name.
QTEST_MAIN(TestProductionHosts)
#include "tst_productionhosts.moc"
