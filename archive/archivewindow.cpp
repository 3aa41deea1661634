#include "archivewindow.h"
#include "ui_archivewindow.h"

#include "accesslevel.h"
#include "appsettings.h"
#include "command.h"
#include "dialogs.h"
#include "fieldguards.h"
#include "logdownload.h"
#include "logexport.h"
#include "modeltraits.h"
#include "statusline.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

namespace
{
quint32 epochSeconds(const QDateTime& dateTime)
{
    return quint32(qBound<qint64>(0, dateTime.toSecsSinceEpoch(), 0xFFFFFFFFll));
}
} // namespace

ArchiveWindow::ArchiveWindow(QWidget* parent)
    : QDialog(parent, Qt::WindowFlags()), ui(new Ui::ArchiveWindow)
{
    ui->setupUi(this);
    const AccessLevel level = accessLevel(command.userName);
    if (level == AccessLevel::User || level == AccessLevel::Admin) {
        ui->labelBegginAddrRead->hide();
        ui->spinBoxBegginAddrRead->hide();
        ui->labelCurrentAddrRead->hide();
        ui->spinBoxCurrentAddrRead->hide();
        ui->checkBox_ArchivForService->hide();
    }
    // The settings as the image holds them, until the first refresh: a page built after a
    // failed read, whose own read then fails too, would otherwise show the form's 0, 1 min
    // and off as the device's settings.
    if (command.registerMap == ClassicMap)
        showSettingFields(command.classicDevice);
    else if (command.registerMap == ExtendedMap)
        showSettingFields(command.extendedDevice);
    showSwitchText();
    recordSize = quint16(logRecordSize(command.modelCode));
    if (recordSize == 0) {
        // Without a record layout no request can be sized and no line read.
        const QString why = tr("Прибор этой модели не ведёт архив записей");
        for (QWidget* w :
             {static_cast<QWidget*>(ui->pushButtonSyncArchive),
              static_cast<QWidget*>(ui->pushButton), static_cast<QWidget*>(ui->pushButton_2)}) {
            w->setEnabled(false);
            w->setToolTip(why);
        }
    }
    PageGuard::install(this);
}

ArchiveWindow::~ArchiveWindow()
{
    delete ui;
}

template <typename Block> bool ArchiveWindow::showSettingFields(const Block& d)
{
    // An unwrapped start below the ring's first record counts from 0.
    const quint32 start = quint32(qMax<qint64>(0, logOldestIndex()));
    // The oldest index comes from both pointers.
    const bool pointersTold =
        command.told(d.archiveStartAddress) && command.told(d.archiveCurrentAddress);
    ui->checkBoxArchive->setChecked(d.archiveEnabled != 0);
    showTold(ui->checkBoxArchive, command.told(d.archiveEnabled));
    ui->spinBoxBegginAddr->setValue(int(qMin<quint32>(start, 2000000000u)));
    showTold(ui->spinBoxBegginAddr, pointersTold);
    ui->spinBoxCurrentAddr->setValue(int(qMin<quint32>(d.archiveCurrentAddress, 2000000000u)));
    showTold(ui->spinBoxCurrentAddr, command.told(d.archiveCurrentAddress));
    // The interval boxes start at 1 min and 1 s: untold, they stand there with the dash.
    ui->spinBoxIntervalArchiv->setValue(d.archiveIntervals[0]);
    showTold(ui->spinBoxIntervalArchiv, command.told(d.archiveIntervals[0]));
    ui->spinBoxIntervalArchiv_2->setValue(d.archiveIntervals[1]);
    showTold(ui->spinBoxIntervalArchiv_2, command.told(d.archiveIntervals[1]));
    return pointersTold;
}

void ArchiveWindow::showSwitchText()
{
    if (fieldShowsUntold(ui->checkBoxArchive))
        ui->checkBoxArchive->setText(untoldFieldText());
    else
        ui->checkBoxArchive->setText(ui->checkBoxArchive->isChecked() ? tr("Вкл.") : tr("Выкл."));
}

template <typename Block> bool ArchiveWindow::showSettings(const Block& d)
{
    const bool pointersTold = showSettingFields(d);
    const quint32 start = quint32(qMax<qint64>(0, logOldestIndex()));
    deviceSerial = d.serialNumber;
    deviceSerialTold = command.told(d.serialNumber);
    currentAddress = d.archiveCurrentAddress;
    startAddress = start;
    setExportDates(d.lastBumpTestDate, d.productionDate);
    return pointersTold;
}

void ArchiveWindow::showParameters()
{
    // Without the archive pointers of this device the archive's extent is unknown: no
    // record is read to bound the filter, and no range is offered.
    pointersTold = true;
    if (command.registerMap == ClassicMap)
        pointersTold = showSettings(command.classicDevice);
    else if (command.registerMap == ExtendedMap)
        pointersTold = showSettings(command.extendedDevice);
    showSwitchText();
    if (startAddress == currentAddress || !pointersTold) {
        ui->groupBox->setEnabled(false);
        ui->groupBox_2->setEnabled(false);
        return;
    }
    ui->groupBox->setEnabled(true);
    ui->groupBox_2->setEnabled(true);
    ui->labelStatusSyncArchive->setText(tr(" "));
    // A failed read leaves the filter as it was rather than at 1970; offline
    // nothing is asked at all.
    if (command.connected == 0 || recordSize == 0)
        return;
    if (!readArchiveRecord(recordSize, false, currentAddress, startAddress))
        return;
    const QDateTime first = logDateTime(currentLogRecord().recordTime);
    if (!readArchiveRecord(recordSize, true, currentAddress, startAddress))
        return;
    const QDateTime last = logDateTime(currentLogRecord().recordTime);
    rangeStart = first;
    rangeStop = last < first ? first : last;
    ui->dateTimeEditStart->setMaximumDateTime(rangeStop);
    ui->dateTimeEditStart->setMinimumDateTime(rangeStart);
    ui->dateTimeEditStop->setMinimumDateTime(rangeStart);
    ui->dateTimeEditStart->setDateTime(rangeStart);
    ui->dateTimeEditStop->setDateTime(rangeStop);
}

void ArchiveWindow::on_dateTimeEditStart_dateTimeChanged(const QDateTime& dateTime)
{
    ui->dateTimeEditStop->setMinimumDateTime(dateTime);
}

void ArchiveWindow::on_dateTimeEditStop_dateTimeChanged(const QDateTime& dateTime)
{
    ui->dateTimeEditStart->setMaximumDateTime(dateTime);
}

void ArchiveWindow::on_pushButtonSyncArchive_clicked()
{
    // A click that reaches the page while a download or export runs (the
    // transfer lets the event loop run between blocks) does nothing.
    if (logTransferRunning())
        return;
    statusline::Outcome outcome;
    if (!logDeviceTold(outcome, true))
        return;
    // A Cancel keeps the blocks that arrived, and the next synchronisation goes on
    // after them: the operator's choice, not a failure.
    bool cancelled = false;
    if (syncLogFile(recordSize, deviceSerial, currentAddress, startAddress, &cancelled))
        outcome.succeed(tr("Архив синхронизирован"));
    else if (cancelled)
        outcome.cancel(tr("Синхронизация архива прервана"));
    else if (!command.writeRefusedForAnotherDetector()) // that refusal has said so itself
        outcome.fail(tr("Архив не синхронизирован"));
    showOutcome(outcome);
}

QString ArchiveWindow::proposedName(const QString& prefix, bool eightDigits) const
{
    // Only with the serial number this device told (logDeviceTold).
    if (eightDigits)
        return prefix + QString::asprintf("%08u", deviceSerial);
    return serialName(prefix, command.modelCode, deviceSerial);
}

QString ArchiveWindow::chooseExportFile(const QString& prefix)
{
    const QString proposed =
        lastDirectory + prefix + QDateTime::currentDateTime().toString("dd-MM-yy hh-mm") + ").txt";
    // A name typed without a suffix gets the chosen type's, which decides the export's form.
    const QString file = dialogs::getSaveFileName(this, tr("Файл архива"), proposed,
                                                  tr("(*.txt);;(*.csv);;(*.xlsx)"));
    if (file.isEmpty())
        return file;
    lastDirectory = QFileInfo(file).path();
    lastExportFile = file;
    return file;
}

bool ArchiveWindow::exportMode(ExportMode& mode) const
{
    const bool errors = ui->checkBox_ArchivOnlyErr->isChecked();
    switch (accessLevel(command.userName)) {
    case AccessLevel::User:
    case AccessLevel::Admin:
        mode = errors ? ExportErrorsOnly : ExportAll;
        return true;
    case AccessLevel::Industry:
        if (ui->checkBox_ArchivForService->isChecked())
            mode = errors ? ExportServiceErrorsOnly : ExportService;
        else
            mode = errors ? ExportErrorsOnly : ExportAll;
        return true;
    case AccessLevel::None:
        break;
    }
    return false;
}

void ArchiveWindow::on_pushButton_clicked()
{
    if (logTransferRunning())
        return;
    statusline::Outcome outcome;
    if (!logDeviceTold(outcome, true))
        return;
    const QString prefix = proposedName(QStringLiteral("//QRT"), false) + QLatin1Char('(');
    const QString file = chooseExportFile(prefix);
    if (file.isEmpty()) {
        outcome.cancel(tr("Экспорт отменён"));
        showOutcome(outcome);
        return;
    }
    // The device counts seconds in 32 bits: a date outside them is held at
    // the nearest end rather than wrapped to another time.
    const quint32 startSeconds = epochSeconds(ui->dateTimeEditStart->dateTime());
    const quint32 stopSeconds = epochSeconds(ui->dateTimeEditStop->dateTime());
    const quint16 channels = command.channelCount;
    ui->labelStatusSyncArchive->setText(tr("Ожидайте"));
    bool downloadCancelled = false;
    const bool ok =
        downloadLogRange(startSeconds, stopSeconds, recordSize, deviceSerial, &downloadCancelled);
    ui->spinBoxBegginAddrRead->setValue(int(qMin<quint32>(downloadedFirstIndex, 2000000000u)));
    ui->spinBoxCurrentAddrRead->setValue(int(qMin<quint32>(downloadedEndIndex, 2000000000u)));
    if (!ok && downloadCancelled) {
        // Nothing is exported from a range the operator called off.
        outcome.cancel(tr("Скачивание архива прервано"));
    } else if (!ok && command.writeRefusedForAnotherDetector()) {
        // Another detector on the line: that refusal has said so, and nothing was touched.
    } else if (!ok) {
        outcome.fail(tr("Ошибка скачивания"));
    } else if (downloadedEndIndex <= downloadedFirstIndex) {
        // Nothing to export: no empty export file.
        outcome.succeed(tr("В заданном интервале нет записей"));
    } else {
        outcome.succeed(tr("Успешное скачивание"));
        ExportMode mode = ExportAll;
        bool cancelled = false;
        if (exportMode(mode)) {
            const bool exported = exportLogRange(startSeconds, stopSeconds, channels, deviceSerial,
                                                 mode, file, &cancelled);
            reportExport(outcome, exported, cancelled);
        } else {
            // Downloaded, but the chosen file is not written: say so over the download.
            outcome.refuse(noExportText());
        }
    }
    showOutcome(outcome);
}

void ArchiveWindow::on_pushButton_2_clicked()
{
    if (logTransferRunning())
        return;
    statusline::Outcome outcome;
    // The log file exported is the one kept for this device's serial number.
    if (!logDeviceTold(outcome, false))
        return;
    const bool t6m = traitsOf(command.modelCode).group == ModelGroup::T6Max;
    const QString prefix =
        proposedName(t6m ? QStringLiteral("//QTM_CREATOR") : QStringLiteral("//QRT_CREATOR"),
                     true) +
        QLatin1Char('(');
    const QString file = chooseExportFile(prefix);
    ExportMode mode = ExportAll;
    bool cancelled = false;
    if (file.isEmpty()) {
        outcome.cancel(tr("Экспорт отменён"));
    } else if (exportMode(mode)) {
        const bool exported =
            exportLogFile(command.channelCount, deviceSerial, mode, file, &cancelled);
        reportExport(outcome, exported, cancelled);
    } else {
        outcome.refuse(noExportText());
    }
    showOutcome(outcome);
}

bool ArchiveWindow::logDeviceTold(statusline::Outcome& outcome, bool pointers)
{
    // The log files are kept by the device's serial number, and the download runs
    // between its archive pointers: another device's (or none) would file this
    // device's records under that device, or read the wrong records.
    if (deviceSerialTold && (!pointers || pointersTold))
        return true;
    outcome.refuse(tr("Серийный номер или указатели архива этого прибора не считаны. "
                      "Считайте параметры прибора и повторите."));
    showOutcome(outcome);
    return false;
}

void ArchiveWindow::reportExport(statusline::Outcome& outcome, bool exported, bool cancelled)
{
    // The download may have succeeded while the export did not: the outcome
    // says how the export ended, never the download's success alone. The
    // export's own message says what a cancel kept.
    if (cancelled)
        outcome.cancel(lastExportMessage);
    else if (!exported)
        outcome.fail(tr("Ошибка экспорта"));
    else if (!lastExportMessage.isEmpty())
        outcome.succeed(lastExportMessage);
    else
        outcome.succeed(tr("Успешный экспорт"));
}

QString ArchiveWindow::noExportText()
{
    // The export's columns depend on the access level; without a login there is none.
    return tr("Экспорт доступен после авторизации: файл не записан");
}

void ArchiveWindow::showOutcome(const statusline::Outcome& outcome)
{
    // The page's own line says what the status bar says; a command that decided
    // nothing leaves it empty rather than with an earlier command's outcome.
    ui->labelStatusSyncArchive->setText(outcome.text());
}

void ArchiveWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
