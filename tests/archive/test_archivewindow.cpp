// The archive page against the simulated detector's log ring: refresh, the
// filter bounds, the buttons for models without records, the export mode by
// login, and the range download that finds nothing.

#include "accesslevel.h"
#include "appsettings.h"
#include "archivewindow.h"
#include "command.h"
#include "commandstate.h"
#include "dialogs.h"
#include "fieldguards.h"
#include "files.h"
#include "logdownload.h"
#include "logexport.h"
#include "simdetector.h"
#include "sourcereadfault.h"
#include "statusline.h"
#include "widgetlookup.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>

class TestArchiveWindow : public QObject
{
    Q_OBJECT

    SimDetector sim;

    void loadImage(quint32 start, quint32 current)
    {
        command.extendedDevice.archiveStartAddress = start;
        command.extendedDevice.archiveCurrentAddress = current;
        command.extendedDevice.archiveEnabled = 1;
        command.extendedDevice.archiveIntervals[0] = 5;
        command.extendedDevice.archiveIntervals[1] = 10;
        command.extendedDevice.serialNumber = 56789;
    }

private slots:
    void initTestCase() { QVERIFY2(startSimulator(sim), qPrintable(sim.errorString())); }

    void init()
    {
        resetExtendedSimulator(sim, ModelT2);
        command.userName = userLoginName;
        sim.setLogRing(48, 10, 50);
    }

    void cleanupTestCase()
    {
        QDir(logFolderPath()).removeRecursively();
        closeProgramPort();
    }

    void refreshBoundsTheFilter()
    {
        loadImage(10, 50);
        ArchiveWindow page;
        dialogs::Script script;
        page.showParameters();
        QVERIFY(script.shown.isEmpty());
        auto* start = page.findChild<QDateTimeEdit*>("dateTimeEditStart");
        auto* stop = page.findChild<QDateTimeEdit*>("dateTimeEditStop");
        QCOMPARE(start->dateTime().toSecsSinceEpoch(), qint64(1000 + 60 * 10));
        QCOMPARE(stop->dateTime().toSecsSinceEpoch(), qint64(1000 + 60 * 49));
        QCOMPARE(page.findChild<QSpinBox*>("spinBoxIntervalArchiv")->value(), 5);
        QCOMPARE(page.findChild<QSpinBox*>("spinBoxCurrentAddr")->value(), 50);
        QVERIFY(page.findChild<QCheckBox*>("checkBoxArchive")->isChecked());
        QVERIFY(page.findChild<QGroupBox*>("groupBox")->isEnabled());

        // A failed read leaves the filter as it was.
        // A reply with fewer records than asked for.
        sim.onArchiveRead([](quint16, quint16) { return SimDetector::ArchiveReply(); });
        page.showParameters();
        sim.onArchiveRead(nullptr);
        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(start->dateTime().toSecsSinceEpoch(), qint64(1000 + 60 * 10));
        QCOMPARE(stop->dateTime().toSecsSinceEpoch(), qint64(1000 + 60 * 49));
    }

    void emptyArchiveDisablesTheRange()
    {
        loadImage(50, 50);
        ArchiveWindow page;
        page.showParameters();
        QVERIFY(!page.findChild<QGroupBox*>("groupBox")->isEnabled());
        QVERIFY(!page.findChild<QGroupBox*>("groupBox_2")->isEnabled());
        QVERIFY(page.findChild<QPushButton*>("pushButtonSyncArchive")->isEnabled());
        QCOMPARE(sim.countFrames(12), 0);
    }

    void modelWithoutRecords()
    {
        command.modelCode = ModelT8M;
        ArchiveWindow page;
        for (const char* name : {"pushButtonSyncArchive", "pushButton", "pushButton_2"}) {
            auto* b = page.findChild<QPushButton*>(name);
            QVERIFY(!b->isEnabled());
            QVERIFY(!b->toolTip().isEmpty());
        }
    }

    void exportMode_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("service");
        QTest::addColumn<bool>("errors");
        QTest::addColumn<int>("mode"); // -1: no export
        QTest::newRow("user") << userLoginName << true << false << int(ExportAll);
        QTest::newRow("user, errors") << userLoginName << true << true << int(ExportErrorsOnly);
        QTest::newRow("admin, errors") << adminLoginName << false << true << int(ExportErrorsOnly);
        QTest::newRow("industry") << industryLoginName << false << false << int(ExportAll);
        QTest::newRow("industry, service")
            << industryLoginName << true << false << int(ExportService);
        QTest::newRow("industry, both")
            << industryLoginName << true << true << int(ExportServiceErrorsOnly);
        QTest::newRow("other name") << QString("Somebody") << false << false << -1;
    }
    void exportMode()
    {
        QFETCH(QString, user);
        QFETCH(bool, service);
        QFETCH(bool, errors);
        QFETCH(int, mode);
        command.userName = user;
        ArchiveWindow page;
        page.findChild<QCheckBox*>("checkBox_ArchivForService")->setChecked(service);
        page.findChild<QCheckBox*>("checkBox_ArchivOnlyErr")->setChecked(errors);
        ExportMode got = ExportAll;
        QCOMPARE(page.exportMode(got), mode >= 0);
        if (mode >= 0)
            QCOMPARE(int(got), mode);
    }

    // A range without records: no export, the page says so.
    void emptyRange()
    {
        loadImage(10, 50);
        sim.onRangeSearch([](quint32, quint32) { return std::make_pair(10u, 9u); });
        ArchiveWindow page;
        page.showParameters();
        dialogs::Script script;
        script.accept(QDir::tempPath() + "/qiro_archive_test.txt");
        page.findChild<QPushButton*>("pushButton")->click();
        sim.onRangeSearch(nullptr);
        QCOMPARE(script.shown.size(), 1); // the save dialog only: no export message
        QCOMPARE(page.findChild<QLabel*>("labelStatusSyncArchive")->text(),
                 QString("В заданном интервале нет записей"));
        QCOMPARE(page.findChild<QSpinBox*>("spinBoxBegginAddrRead")->value(), 10);
        QCOMPARE(page.findChild<QSpinBox*>("spinBoxCurrentAddrRead")->value(), 10);
    }

    void syncFromThePage()
    {
        loadImage(10, 50);
        QDir(logFolderPath()).removeRecursively();
        ArchiveWindow page;
        page.showParameters();
        dialogs::Script script;
        page.findChild<QPushButton*>("pushButtonSyncArchive")->click();
        QCOMPARE(page.findChild<QLabel*>("labelStatusSyncArchive")->text(),
                 QString("Архив синхронизирован"));
        QFile f(syncLogFilePath(ModelT2, 56789));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.size(), qint64(40 * logLineBytes(48))); // records 10 to 49
        QVERIFY(f.readLine().startsWith(SimDetector::logRingRecord(10, 48).toHex().toUpper()));
    }

    // The save dialog offers the three types; a name typed without a suffix
    // takes the suffix of the type chosen in the list, and the export writes
    // that form, as Python's csv module and openpyxl read it back.
    void exportTypeChosenInTheList_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("txt") << "(*.txt)"
                             << "txt";
        QTest::newRow("csv") << "(*.csv)"
                             << "csv";
        QTest::newRow("xlsx") << "(*.xlsx)"
                              << "xlsx";
    }
    void exportTypeChosenInTheList()
    {
        QFETCH(QString, type);
        QFETCH(QString, suffix);
        loadImage(10, 50);
        QDir(logFolderPath()).removeRecursively();
        ArchiveWindow page;
        page.showParameters();
        QTemporaryDir exportDir;
        QVERIFY(exportDir.isValid());
        dialogs::Script script;
        child<QPushButton>(page, "pushButtonSyncArchive")->click();
        script.accept(exportDir.filePath("report"), type);
        child<QPushButton>(page, "pushButton_2")->click();
        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(script.shown[0].filter, QString("(*.txt);;(*.csv);;(*.xlsx)"));
        const QString written = exportDir.filePath("report." + suffix);
        QCOMPARE(lastExportFile, written);
        QCOMPARE(child<QLabel>(page, "labelStatusSyncArchive")->text(),
                 QString("Успешный экспорт"));
        QCOMPARE(QDir(exportDir.path()).entryList(QDir::Files), QStringList{"report." + suffix});
        // Records 10 to 49: the even ones measurements, the odd ones power-offs.
        const QString reader = QStringLiteral(
            "import sys,json\n"
            "form,path=sys.argv[1],sys.argv[2]\n"
            "if form=='xlsx':\n"
            "  import openpyxl\n"
            "  ws=openpyxl.load_workbook(path).active\n"
            "  kinds=[str(r[2].value or '').strip() for r in ws.iter_rows() if len(r)>2]\n"
            "elif form=='csv':\n"
            "  import csv\n"
            "  rows=csv.reader(open(path,encoding='utf-8',newline=''))\n"
            "  kinds=[r[2].strip() for r in rows if len(r)>2]\n"
            "else:\n"
            "  text=open(path,encoding='utf-8',newline='').read()\n"
            "  kinds=[w for l in text.split('\\r\\n') for w in l.split()\n"
            "         if w in ('Измерение','Выключение')]\n"
            "print(json.dumps([kinds.count('Измерение'),kinds.count('Выключение')]))\n");
        QProcess python;
        python.start("/usr/bin/python3", {"-c", reader, suffix, written});
        QVERIFY(python.waitForFinished(60000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("[20, 20]"));
    }

    // A name typed without a suffix that names an existing file once the
    // suffix is added: the dialog asked about the typed name only, so the page
    // asks before that file is replaced; No leaves it as it was.
    void completedNameAsksBeforeReplacing()
    {
        loadImage(10, 50);
        QDir(logFolderPath()).removeRecursively();
        ArchiveWindow page;
        page.showParameters();
        QTemporaryDir exportDir;
        QVERIFY(exportDir.isValid());
        const QString existing = exportDir.filePath("report.csv");
        {
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the operator's own file\r\n");
        }
        dialogs::Script script;
        child<QPushButton>(page, "pushButtonSyncArchive")->click();
        script.accept(exportDir.filePath("report"), "(*.csv)");
        child<QPushButton>(page, "pushButton_2")->click();
        QCOMPARE(script.shown.size(), 2);
        QCOMPARE(int(script.shown[1].kind), int(dialogs::Kind::Question));
        QCOMPARE(int(script.shown[1].defaultButton), int(QMessageBox::No));
        QVERIFY(script.shown[1].text.contains(QDir::toNativeSeparators(existing)));
        QCOMPARE(readAll(existing), QByteArray("the operator's own file\r\n"));
        script.accept(exportDir.filePath("report"), "(*.csv)").button(QMessageBox::Yes);
        child<QPushButton>(page, "pushButton_2")->click();
        QVERIFY(readAll(existing).contains("Измерение"));
    }

    // Every command of the page ends with its own outcome, in the page's line and
    // in the status bar, never with an earlier command's success: a failed
    // synchronisation, an export the operator called off (no file chosen, or No
    // to replacing the completed name), and a range the device refused, which also
    // leaves no earlier range beside the emptied range file.
    void commandOutcomes_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        QTest::newRow("synchronisation fails") << "sync fails"
                                               << "Архив не синхронизирован";
        QTest::newRow("export, no file chosen") << "export cancelled"
                                                << "Экспорт отменён";
        QTest::newRow("export, replacing answered No") << "export No"
                                                       << "Экспорт отменён";
        QTest::newRow("range, no file chosen") << "range cancelled"
                                               << "Экспорт отменён";
        QTest::newRow("range refused") << "range refused"
                                       << "Ошибка скачивания";
        // A Cancel in the progress dialog is a cancel, whatever the export kept.
        QTest::newRow("export, Cancel, text") << "export Cancel report.txt"
                                              << "Экспорт прерван";
        QTest::newRow("export, Cancel, xlsx") << "export Cancel report.xlsx"
                                              << "Экспорт прерван";
        QTest::newRow("range, Cancel") << "range Cancel range.csv"
                                       << "Экспорт прерван";
        // A Cancel of a download is a cancel too, on the page and in the status bar; a
        // block the device refused is still a failure.
        QTest::newRow("synchronisation, Cancel") << "sync Cancel"
                                                 << "Синхронизация архива прервана";
        QTest::newRow("range, download Cancel") << "range download Cancel"
                                                << "Скачивание архива прервано";
        QTest::newRow("range, block refused") << "range block refused"
                                              << "Ошибка скачивания";
        // A name that is no login gives no export: the chosen file is not written, and
        // the page says so rather than nothing (or the download's success).
        QTest::newRow("export, no login") << "export no login"
                                          << "Экспорт доступен после авторизации: файл не записан";
        QTest::newRow("range, no login") << "range no login"
                                         << "Экспорт доступен после авторизации: файл не записан";
        // The log file cannot be read to its end: a failure, not a cancel, and the
        // earlier export under the name stays as it was (none is made where there was none).
        QTest::newRow("export, log read fails, txt") << "export read fails report.txt"
                                                     << "Ошибка экспорта";
        QTest::newRow("export, log read fails, xlsx") << "export read fails report.xlsx"
                                                      << "Ошибка экспорта";
        QTest::newRow("range, log read fails, txt") << "range read fails range.txt"
                                                    << "Ошибка экспорта";
        QTest::newRow("range, log read fails, csv") << "range read fails range.csv"
                                                    << "Ошибка экспорта";
    }
    void commandOutcomes()
    {
        QFETCH(QString, what);
        QFETCH(QString, expected);
        loadImage(10, 50);
        QDir(logFolderPath()).removeRecursively();
        QString bar;
        statusline::setHost([&bar](const QString& text) { bar = text; });
        ArchiveWindow page;
        page.showParameters();
        auto* label = child<QLabel>(page, "labelStatusSyncArchive");
        auto* first = child<QSpinBox>(page, "spinBoxBegginAddrRead");
        auto* end = child<QSpinBox>(page, "spinBoxCurrentAddrRead");
        QTemporaryDir exportDir;
        QVERIFY(exportDir.isValid());
        dialogs::Script script;
        // Earlier successes: a synchronisation, an export, a range of records 20 to 49.
        child<QPushButton>(page, "pushButtonSyncArchive")->click();
        QCOMPARE(bar, QString("Архив синхронизирован"));
        script.accept(exportDir.filePath("report.txt"));
        child<QPushButton>(page, "pushButton_2")->click();
        QCOMPARE(label->text(), QString("Успешный экспорт"));
        sim.onRangeSearch([](quint32, quint32) { return std::make_pair(20u, 49u); });
        script.accept(exportDir.filePath("range.txt"));
        child<QPushButton>(page, "pushButton")->click();
        QCOMPARE(label->text(), QString("Успешный экспорт"));
        QCOMPARE(first->value(), 20);
        QCOMPARE(end->value(), 50);
        statusline::show("Успешная передача данных"); // the tab's read
        script.shown.clear();

        if (what == "sync fails") {
            sim.addFault(SimFault(SimFault::Exception, 3, 10, 528).code(2));
            child<QPushButton>(page, "pushButtonSyncArchive")->click();
            QCOMPARE(script.texts(), QStringList{"Ошибка обмена данными 40"});
        } else if (what == "export cancelled") {
            child<QPushButton>(page, "pushButton_2")->click();
            QCOMPARE(script.shown.size(), 1);
        } else if (what == "export No") {
            script.accept(exportDir.filePath("report")).button(QMessageBox::No);
            child<QPushButton>(page, "pushButton_2")->click();
            QCOMPARE(script.shown.size(), 2);
            QCOMPARE(int(script.shown[1].kind), int(dialogs::Kind::Question));
        } else if (what == "range cancelled") {
            child<QPushButton>(page, "pushButton")->click();
            QCOMPARE(script.shown.size(), 1);
        } else if (what.contains(" Cancel ")) {
            const QString name = what.section(' ', 2);
            exportLineHook = [] {
                if (command.progressDialog)
                    command.progressDialog->cancel();
            };
            script.accept(exportDir.filePath(name));
            if (QFileInfo::exists(exportDir.filePath(name)))
                script.button(QMessageBox::Yes); // replace the earlier export
            child<QPushButton>(page, what.startsWith("range") ? "pushButton" : "pushButton_2")
                ->click();
            exportLineHook = nullptr;
            QCOMPARE(script.texts().filter("Ошибка"), QStringList());
        } else if (what.endsWith("no login")) {
            command.userName = QStringLiteral("Somebody");
            script.accept(exportDir.filePath("nologin.txt"));
            child<QPushButton>(page, what.startsWith("range") ? "pushButton" : "pushButton_2")
                ->click();
            QCOMPARE(script.shown.size(), 1);
            QVERIFY(!QFileInfo::exists(exportDir.filePath("nologin.txt")));
        } else if (what == "sync Cancel") {
            // Fifty new records since: three blocks, cancelled after the first.
            sim.setLogRingCurrent(100);
            loadImage(10, 100);
            page.showParameters();
            logBlockWritten = [](int) { command.progressDialog->cancel(); };
            child<QPushButton>(page, "pushButtonSyncArchive")->click();
            logBlockWritten = nullptr;
            QCOMPARE(script.texts(), QStringList());
            // The block that arrived stays: records 10 to 73.
            QCOMPARE(QFileInfo(syncLogFilePath(ModelT2, 56789)).size(),
                     qint64(64 * logLineBytes(48)));
        } else if (what == "range download Cancel" || what == "range block refused") {
            // Records 20 to 49: two blocks, cancelled after the first or the second
            // refused; no export.
            if (what.endsWith("Cancel"))
                logBlockWritten = [](int) { command.progressDialog->cancel(); };
            else
                sim.addFault(SimFault(SimFault::Exception, 12).attempts(2, -1));
            sim.clearLog();
            script.accept(exportDir.filePath("range3.txt"));
            child<QPushButton>(page, "pushButton")->click();
            logBlockWritten = nullptr;
            // The Cancel is seen before the second block is asked for.
            if (what.endsWith("Cancel"))
                QCOMPARE(sim.countFrames(12), 1);
            QCOMPARE(script.texts().filter("Ошибка").size(), what.endsWith("Cancel") ? 0 : 1);
            QCOMPARE(first->value(), 20);
            QCOMPARE(end->value(), 50);
            QVERIFY(!QFileInfo::exists(exportDir.filePath("range3.txt")));
        } else if (what.contains(" read fails ")) {
            // A log of 240 records (23,520 bytes), more than the reader buffers at once:
            // records 10 to 249, synchronised or downloaded whole.
            const QString name = what.section(' ', 3);
            const bool inRange = what.startsWith("range");
            sim.setLogRingCurrent(250);
            loadImage(10, 250);
            page.showParameters();
            child<QPushButton>(page, "pushButtonSyncArchive")->click();
            QCOMPARE(bar, QString("Архив синхронизирован"));
            sim.onRangeSearch([](quint32, quint32) { return std::make_pair(10u, 249u); });
            statusline::show("Успешная передача данных");
            script.shown.clear();
            const QString dest = exportDir.filePath(name);
            const bool previous = QFileInfo::exists(dest);
            const QByteArray before = readAll(dest);
            const QString source =
                inRange ? rangeLogFilePath(56789) : syncLogFilePath(ModelT2, 56789);
            int failing = 0;
            exportLineHook = [&] {
                if (failing == 0)
                    failing = failFurtherReadsOf(source);
            };
            script.accept(dest);
            if (previous)
                script.button(QMessageBox::Yes);
            child<QPushButton>(page, inRange ? "pushButton" : "pushButton_2")->click();
            exportLineHook = nullptr;
            QCOMPARE(failing, 1);
            QVERIFY(script.texts().contains("Ошибка чтения файла лога: файл экспорта не записан"));
            if (previous)
                QCOMPARE(readAll(dest), before);
            else
                QVERIFY(!QFileInfo::exists(dest));
            QCOMPARE(QDir(exportDir.path()).entryList({name + "*"}, QDir::Files),
                     previous ? QStringList{name} : QStringList());
        } else if (what == "range refused") {
            sim.addFault(SimFault(SimFault::Exception, 20).code(4));
            script.accept(exportDir.filePath("range2.txt"));
            child<QPushButton>(page, "pushButton")->click();
            QCOMPARE(script.texts().value(1), QString("Ошибка обмена данными 04"));
            QCOMPARE(readAll(rangeLogFilePath(56789)), QByteArray());
            QCOMPARE(first->value(), 0);
            QCOMPARE(end->value(), 0);
            QVERIFY(!QFileInfo::exists(exportDir.filePath("range2.txt")));
        }
        sim.clearFaults();
        sim.onRangeSearch(nullptr);
        statusline::setHost(statusline::Host());
        QCOMPARE(label->text(), expected);
        QCOMPARE(bar, expected);
    }

    // While a synchronisation or an export runs, its event processing may
    // deliver clicks on the page's buttons (the window-modal dialog stops the
    // mouse, not a queued or programmatic click): each does nothing.
    void clicksDuringATransferDoNothing_data()
    {
        QTest::addColumn<bool>("duringExport");
        QTest::newRow("during a synchronisation") << false;
        QTest::newRow("during an export") << true;
    }
    void clicksDuringATransferDoNothing()
    {
        QFETCH(bool, duringExport);
        loadImage(10, 50);
        QDir(logFolderPath()).removeRecursively();
        ArchiveWindow page;
        page.showParameters();
        auto* label = child<QLabel>(page, "labelStatusSyncArchive");
        auto* sync = child<QPushButton>(page, "pushButtonSyncArchive");
        auto* range = child<QPushButton>(page, "pushButton");
        auto* exportFile = child<QPushButton>(page, "pushButton_2");
        QTemporaryDir exportDir;
        QVERIFY(exportDir.isValid());
        const QString destination = exportDir.filePath("nested.txt");
        dialogs::Script script;
        if (duringExport) {
            sync->click();
            QCOMPARE(label->text(), QString("Архив синхронизирован"));
            script.accept(destination);
        }
        sim.clearLog();
        int clicked = 0;
        auto clickAll = [&] {
            if (clicked++ != 0)
                return;
            QTimer::singleShot(0, sync, &QPushButton::click);
            QTimer::singleShot(0, range, &QPushButton::click);
            QTimer::singleShot(0, exportFile, &QPushButton::click);
        };
        logBlockWritten = [&](int) { clickAll(); };
        exportLineHook = clickAll;
        if (duringExport)
            exportFile->click();
        else
            sync->click();
        logBlockWritten = nullptr;
        exportLineHook = nullptr;
        QVERIFY(clicked > 0);
        // No file dialog but the export's own, no request but the two blocks.
        QCOMPARE(script.shown.size(), duringExport ? 1 : 0);
        QCOMPARE(sim.countFrames(20), 0);
        QCOMPARE(sim.countFrames(12), duringExport ? 0 : 2);
        QFile f(syncLogFilePath(ModelT2, 56789));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.size(), qint64(40 * logLineBytes(48))); // records 10 to 49
        if (duringExport)
            QCOMPARE(label->text(), QString("Успешный экспорт"));
        else
            QCOMPARE(label->text(), QString("Архив синхронизирован"));
    }

    // A device whose reads told nothing yet: the archive settings show nothing, no record is
    // read at indexes another device's pointers give, no range is offered, and no proposed
    // file name carries a serial number; the refresh changes nothing in the image. Then the
    // device tells all but one part: the rest shows, and the part left untold stays blank
    // (pointers: no range; serial number: names without it).
    void untoldSettingsShowNothing_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("recordSize");
        QTest::addColumn<QString>("leftUntold");
        QTest::addColumn<QStringList>("blank");
        QTest::addColumn<QString>("rangeName");  // empty: none (no range, or refused)
        QTest::addColumn<QString>("exportName"); // empty: refused
        const QStringList pointers{"spinBoxBegginAddr", "spinBoxCurrentAddr"};
        QTest::newRow("T2, all told")
            << int(ModelT2) << 48 << "" << QStringList() << "//QRT00056789("
            << "//QRT_CREATOR00056789(";
        QTest::newRow("T2, pointers untold") << int(ModelT2) << 48 << "pointers" << pointers << ""
                                             << "//QRT_CREATOR00056789(";
        QTest::newRow("T2, archive switch untold")
            << int(ModelT2) << 48 << "archiveEnabled" << QStringList{"checkBoxArchive"}
            << "//QRT00056789("
            << "//QRT_CREATOR00056789(";
        QTest::newRow("T2, serial number untold")
            << int(ModelT2) << 48 << "serialNumber" << QStringList() << ""
            << "";
        QTest::newRow("T6 Max(4), all told")
            << int(ModelT6M4) << 120 << "" << QStringList() << "//QRT6M0056789("
            << "//QTM_CREATOR00056789(";
        QTest::newRow("T6 Max(4), serial number untold")
            << int(ModelT6M4) << 120 << "serialNumber" << QStringList() << ""
            << "";
    }
    void untoldSettingsShowNothing()
    {
        QFETCH(int, model);
        QFETCH(int, recordSize);
        QFETCH(QString, leftUntold);
        QFETCH(QStringList, blank);
        QFETCH(QString, rangeName);
        QFETCH(QString, exportName);
        command.modelCode = quint16(model);
        sim.setProfile(SimDetector::Layout::Extended, quint16(model));
        sim.setLogRing(recordSize, 10, 50);
        loadImage(10, 50);
        const auto restoreDirectory =
            qScopeGuard([saved = lastDirectory] { lastDirectory = saved; });
        lastDirectory = QStringLiteral("/archive");
        const QStringList shown{"checkBoxArchive", "spinBoxBegginAddr", "spinBoxCurrentAddr",
                                "spinBoxIntervalArchiv", "spinBoxIntervalArchiv_2"};
        // The export of the synchronised file proposes its name and is cancelled.
        auto proposedExport = [](ArchiveWindow& page, const char* button) {
            dialogs::Script script;
            child<QPushButton>(page, button)->click();
            return script.shown.size() == 1 ? script.shown[0].text : QString();
        };

        CommandTestAccess::forgetWhatWasTold();
        const QByteArray before = imageSnapshot();
        ArchiveWindow page;
        page.showParameters();
        QCOMPARE(imageSnapshot(), before);
        for (const QString& name : shown) {
            QWidget* w = child<QWidget>(page, qPrintable(name));
            QVERIFY2(fieldShowsUntold(w), qPrintable(name));
            QVERIFY2(!fieldEditable(w), qPrintable(name));
        }
        QCOMPARE(child<QCheckBox>(page, "checkBoxArchive")->text(), QString("—"));
        QCOMPARE(child<QSpinBox>(page, "spinBoxCurrentAddr")->text(), QString("—"));
        QVERIFY(!child<QGroupBox>(page, "groupBox")->isEnabled());
        QVERIFY(!child<QGroupBox>(page, "groupBox_2")->isEnabled());
        QCOMPARE(sim.countFrames(3), 0);
        QCOMPARE(sim.countFrames(12), 0);
        // The log files go by the device's serial number: without it nothing is offered.
        const QString refused = "Серийный номер или указатели архива этого прибора не считаны. "
                                "Считайте параметры прибора и повторите.";
        for (const char* button : {"pushButton_2", "pushButtonSyncArchive"}) {
            QCOMPARE(proposedExport(page, button), QString());
            QCOMPARE(child<QLabel>(page, "labelStatusSyncArchive")->text(), refused);
        }
        QString proposed;

        CommandTestAccess::tellEverything();
        auto& d = command.extendedDevice;
        if (leftUntold == "pointers") {
            command.markUntold(&d.archiveStartAddress, sizeof d.archiveStartAddress);
            command.markUntold(&d.archiveCurrentAddress, sizeof d.archiveCurrentAddress);
        } else if (leftUntold == "archiveEnabled") {
            command.markUntold(&d.archiveEnabled, sizeof d.archiveEnabled);
        } else if (leftUntold == "serialNumber") {
            command.markUntold(&d.serialNumber, sizeof d.serialNumber);
        }
        page.showParameters();
        for (const QString& name : shown)
            QVERIFY2(fieldShowsUntold(child<QWidget>(page, qPrintable(name))) ==
                         blank.contains(name),
                     qPrintable(name));
        // The switch stays disabled, the boxes read-only, told or not.
        for (const QString& name : shown)
            QVERIFY2(!fieldEditable(child<QWidget>(page, qPrintable(name))), qPrintable(name));
        QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalArchiv")->value(), 5);
        QCOMPARE(child<QSpinBox>(page, "spinBoxIntervalArchiv_2")->value(), 10);
        if (blank.contains("checkBoxArchive")) {
            QCOMPARE(child<QCheckBox>(page, "checkBoxArchive")->text(), QString("—"));
        } else {
            QCOMPARE(child<QCheckBox>(page, "checkBoxArchive")->checkState(), Qt::Checked);
            QCOMPARE(child<QCheckBox>(page, "checkBoxArchive")->text(), QString("Вкл."));
        }
        if (!blank.contains("spinBoxCurrentAddr")) {
            QCOMPARE(child<QSpinBox>(page, "spinBoxBegginAddr")->value(), 10);
            QCOMPARE(child<QSpinBox>(page, "spinBoxCurrentAddr")->value(), 50);
        }
        const bool rangeOffered = leftUntold != "pointers";
        QCOMPARE(child<QGroupBox>(page, "groupBox")->isEnabled(), rangeOffered);
        QCOMPARE(child<QGroupBox>(page, "groupBox_2")->isEnabled(), rangeOffered);
        if (!rangeOffered) {
            QCOMPARE(sim.countFrames(12), 0);
        } else {
            // Records 10 and 49, a minute apart from 1000 s on.
            QCOMPARE(sim.countFrames(12), 2);
            QCOMPARE(child<QDateTimeEdit>(page, "dateTimeEditStart")->dateTime(),
                     QDateTime::fromSecsSinceEpoch(1600));
            QCOMPARE(child<QDateTimeEdit>(page, "dateTimeEditStop")->dateTime(),
                     QDateTime::fromSecsSinceEpoch(3940));
            proposed = proposedExport(page, "pushButton");
            if (rangeName.isEmpty()) {
                QCOMPARE(proposed, QString());
                QCOMPARE(child<QLabel>(page, "labelStatusSyncArchive")->text(), refused);
            } else {
                QVERIFY2(proposed.startsWith("/archive" + rangeName), qPrintable(proposed));
                QVERIFY2(proposed.endsWith(").txt"), qPrintable(proposed));
            }
        }
        proposed = proposedExport(page, "pushButton_2");
        if (exportName.isEmpty()) {
            QCOMPARE(proposed, QString());
            QCOMPARE(child<QLabel>(page, "labelStatusSyncArchive")->text(), refused);
        } else {
            QVERIFY2(proposed.startsWith("/archive" + exportName), qPrintable(proposed));
            QVERIFY2(proposed.endsWith(").txt"), qPrintable(proposed));
        }
        // The names are offered only: cancelled, nothing went to the device.
        QCOMPARE(sim.countFrames(20), 0);
    }

    // A page built after the device's first read failed, whose own read then failed too (so
    // that no refresh reached it): the archive settings show the dash, never the form's 0, 0,
    // 1 min, 1 s and off as the device's; building it sends nothing and stores nothing. Then
    // the device tells its settings, and the refresh shows them.
    void unreadDeviceShowsNoSettings_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<quint32>("start");
        QTest::addColumn<quint32>("current");
        QTest::addColumn<int>("enabled");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        // The texts once told: the two pointers, the two intervals, the switch.
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("extended T2, archive on")
            << int(ExtendedMap) << 10u << 50u << 1 << 5 << 10
            << QStringList{"10", "50", "5 мин", "10 с", "Вкл."};
        // The intervals' own minimum, told, is a value like any other.
        QTest::newRow("classic T2, archive off, empty")
            << int(ClassicMap) << 20u << 20u << 0 << 1 << 1
            << QStringList{"20", "20", "1 мин", "1 с", "Выкл."};
        QTest::newRow("extended T2, longest intervals")
            << int(ExtendedMap) << 30u << 30u << 1 << 240 << 240
            << QStringList{"30", "30", "240 мин", "240 с", "Вкл."};
    }
    void unreadDeviceShowsNoSettings()
    {
        QFETCH(int, map);
        QFETCH(quint32, start);
        QFETCH(quint32, current);
        QFETCH(int, enabled);
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        QFETCH(QStringList, shown);
        command.registerMap = quint16(map);
        auto fill = [&](auto& d) {
            d.archiveStartAddress = start;
            d.archiveCurrentAddress = current;
            d.archiveEnabled = quint16(enabled);
            d.archiveIntervals[0] = quint8(minutes);
            d.archiveIntervals[1] = quint8(seconds);
            d.serialNumber = 56789;
        };
        if (map == ClassicMap)
            fill(command.classicDevice);
        else
            fill(command.extendedDevice);
        const char* const names[] = {"spinBoxBegginAddr", "spinBoxCurrentAddr",
                                     "spinBoxIntervalArchiv", "spinBoxIntervalArchiv_2"};

        CommandTestAccess::forgetWhatWasTold();
        const QByteArray before = imageSnapshot();
        ArchiveWindow page;
        QCOMPARE(imageSnapshot(), before);
        QCOMPARE(sim.requests().size(), 0);
        for (const char* name : names) {
            auto* box = child<QSpinBox>(page, name);
            QVERIFY2(fieldShowsUntold(box), name);
            QVERIFY2(!fieldEditable(box), name);
            QCOMPARE(box->text(), QString("—"));
        }
        auto* archive = child<QCheckBox>(page, "checkBoxArchive");
        QVERIFY(fieldShowsUntold(archive));
        QCOMPARE(archive->checkState(), Qt::PartiallyChecked);
        QCOMPARE(archive->text(), QString("—"));
        QVERIFY(!archive->isEnabled());

        CommandTestAccess::tellEverything();
        page.showParameters();
        QCOMPARE(imageSnapshot(), before);
        QStringList texts;
        for (const char* name : names) {
            auto* box = child<QSpinBox>(page, name);
            QVERIFY2(!fieldShowsUntold(box), name);
            QVERIFY2(!fieldEditable(box), name);
            texts << box->text();
        }
        QVERIFY(!fieldShowsUntold(archive));
        QCOMPARE(archive->checkState(), enabled ? Qt::Checked : Qt::Unchecked);
        QVERIFY(!archive->isEnabled());
        texts << archive->text();
        QCOMPARE(texts, shown);
    }

    // A stop date later than the device's clock can count: on a T2 Classic
    // (0.9375 s a tick) the ticks end in 2097, and every model's seconds in
    // 2106. The range asks up to the last tick rather than a wrapped time.
    void farStopDate_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<double>("secondsPerTick");
        QTest::addColumn<int>("year");
        QTest::addColumn<quint32>("stopTicks");
        QTest::newRow("T2 Classic, 2100") << int(ModelT2Classic) << 0.9375 << 2100 << 0xFFFFFFFFu;
        QTest::newRow("T2, 2100") << int(ModelT2) << 1.0 << 2100 << 4102444800u;
        QTest::newRow("T2, 2200") << int(ModelT2) << 1.0 << 2200 << 0xFFFFFFFFu;
    }
    void farStopDate()
    {
        QFETCH(int, model);
        QFETCH(double, secondsPerTick);
        QFETCH(int, year);
        QFETCH(quint32, stopTicks);
        command.modelCode = quint16(model);
        command.secondsPerTick = secondsPerTick;
        loadImage(10, 50);
        std::atomic<quint32> sent{0};
        sim.onRangeSearch([&sent](quint32, quint32 stop) {
            sent = stop;
            return std::make_pair(10u, 9u);
        });
        ArchiveWindow page;
        page.showParameters();
        child<QDateTimeEdit>(page, "dateTimeEditStop")
            ->setDateTime(QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC));
        QTemporaryDir exportDir;
        dialogs::Script script;
        script.accept(exportDir.filePath("range.txt"));
        child<QPushButton>(page, "pushButton")->click();
        sim.onRangeSearch(nullptr);
        QCOMPARE(sim.countFrames(20), 1);
        QCOMPARE(quint32(sent), stopTicks);
    }
};

QTEST_MAIN(TestArchiveWindow)
#include "test_archivewindow.moc"
