/*
 * Routes the program's message boxes, file prompts, text and item prompts and dialog runs through
 * one point: while a hook is set, each call is described as a Request and the hook's Reply stands
 * for the operator's answer, and no window waits for input; with no hook the matching Qt dialog is
 * shown. Script is such a hook: its constructor sets it and its destructor clears it. It answers
 * prompts from a queue of replies filled beforehand, records each prompt it answered, and runs
 * queued actions on dialogs given to exec. The exchange-error texts are chosen from the command
 * object's write-refusal state.
 */
#include "dialogs.h"
#include "command.h"
#include "modeltraits.h"

#include "fieldguards.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QRegularExpression>
#include <QSpacerItem>

namespace dialogs
{

namespace
{

// A function-local static, so the hook exists on first use; an empty Hook tests false and means
// that real dialogs are shown.
Hook& hook()
{
    static Hook current;
    return current;
}

// With a hook, only the button of its Reply comes back. Otherwise the kind picks the icon, and any
// kind not listed below gets the information icon.
QMessageBox::StandardButton messageBox(Kind kind, QWidget* parent, const QString& title,
                                       const QString& text, QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton)
{
    if (hook()) {
        Request r;
        r.kind = kind;
        r.parent = parent;
        r.title = title;
        r.text = text;
        r.buttons = buttons;
        r.defaultButton = defaultButton;
        return hook()(r).button;
    }
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case Kind::Warning:
        icon = QMessageBox::Warning;
        break;
    case Kind::Critical:
        icon = QMessageBox::Critical;
        break;
    case Kind::Question:
        icon = QMessageBox::Question;
        break;
    default:
        break;
    }
    // As QMessageBox's static functions build their box, made wide enough for its title.
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    // A box asked for with no buttons gets Ok, so that it can still be closed.
    box.setStandardButtons(buttons == QMessageBox::NoButton ? QMessageBox::Ok : buttons);
    // A default button that is not among the box's buttons is left unset.
    if (defaultButton != QMessageBox::NoButton && box.button(defaultButton))
        box.setDefaultButton(defaultButton);
    fitTitle(box);
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

// The hook gets the caption as the title and the start folder as the text. A rejected reply gives
// an empty name, as a cancelled Qt file dialog does, and the chosen filter changes only on
// acceptance with a non-empty filter. The open dialog is given no filter to report back.
QString fileName(Kind kind, QWidget* parent, const QString& caption, const QString& dir,
                 const QString& filter, QString* selectedFilter)
{
    if (hook()) {
        Request r;
        r.kind = kind;
        r.parent = parent;
        r.title = caption;
        r.text = dir;
        r.filter = filter;
        const Reply reply = hook()(r);
        if (reply.accepted && selectedFilter && !reply.filter.isEmpty())
            *selectedFilter = reply.filter;
        return reply.accepted ? reply.text : QString();
    }
    if (kind == Kind::SaveFile)
        return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

} // namespace

int titleWidth(const QString& title)
{
    // The caption's font where the style has one, else the box's own, whichever is
    // wider; the allowance covers the window icon, the close button and the frame.
    const QFontMetrics caption(QApplication::font("QMdiSubWindowTitleBar"));
    const QFontMetrics plain(QApplication::font("QMessageBox"));
    const int text = qMax(caption.horizontalAdvance(title), plain.horizontalAdvance(title));
    // Example: a title 200 pixels wide gives 200 + 40 + 130 = 370.
    return text + text / 5 + 130;
}

void fitTitle(QMessageBox& box)
{
    // QMessageBox sizes itself to its text and buttons and leaves the title bar
    // to cut a longer title: a spacer across the grid keeps the box as wide.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    // The spacer has no height and spans every column in a new last row, so it widens the box
    // without adding visible space.
    grid->addItem(new QSpacerItem(titleWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void setHook(Hook h)
{
    // Setting an empty Hook brings the real dialogs back.
    hook() = std::move(h);
}

QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    return messageBox(Kind::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return messageBox(Kind::Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return messageBox(Kind::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return messageBox(Kind::Question, parent, title, text, buttons, defaultButton);
}

void exchangeError(QWidget* parent, Kind kind)
{
    // Only an Ok button; the text is whatever exchangeErrorText picks at this moment.
    messageBox(kind, parent, QObject::tr("Ошибка"), exchangeErrorText(), QMessageBox::Ok,
               QMessageBox::NoButton);
}

QString exchangeErrorText()
{
    // The order decides when several refusals hold: layout first, then another detector, then
    // untold data, and only then the general exchange error.
    if (command.writeRefusedForLayout())
        return unknownLayoutText();
    // Another detector on the line is why nothing of the last one's is told any more.
    if (command.writeRefusedForAnotherDetector())
        return anotherDetectorText();
    if (command.writeRefusedForUntold())
        return untoldText();
    return QObject::tr("Ошибка обмена данными");
}

bool lastWriteRefused()
{
    // True exactly when exchangeErrorText would give one of the three specific texts rather than
    // the general one.
    return command.writeRefusedForLayout() || command.writeRefusedForUntold() ||
           command.writeRefusedForAnotherDetector();
}

QString anotherDetectorText()
{
    return QObject::tr("На линии другой прибор, %1: ничего не записано. Считайте параметры "
                       "этого прибора.")
        .arg(serialName(QStringLiteral("QRT"), command.modelCode, command.lineSerialNumber()));
}

QString untoldText()
{
    return QObject::tr("Параметры этого прибора не считаны, ничего не записано. "
                       "Считайте параметры прибора и повторите запись.");
}

void exchangeError(QWidget* parent, Kind kind, quint32 code)
{
    // The code is shown as at least two upper-case hexadecimal digits: 10 gives "0A", 0x1FF gives
    // "1FF".
    messageBox(kind, parent, QObject::tr("Ошибка"),
               QObject::tr("Ошибка обмена данными") + " " + QString::asprintf("%02X", code),
               QMessageBox::Ok, QMessageBox::NoButton);
}

QString unknownLayoutText()
{
    return QObject::tr("Карта регистров прибора не определена, ничего не записано. "
                       "Считайте параметры прибора и повторите запись.");
}

void unknownLayout(QWidget* parent)
{
    messageBox(Kind::Warning, parent, QObject::tr("Ошибка"), unknownLayoutText(), QMessageBox::Ok,
               QMessageBox::NoButton);
}

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                        const QString& filter)
{
    return fileName(Kind::OpenFile, parent, caption, dir, filter, nullptr);
}

bool confirmReplace(QWidget* parent, const QString& title, const QString& text)
{
    // No is the default, so only an explicit Yes confirms.
    return messageBox(Kind::Question, parent, title, text, QMessageBox::Yes | QMessageBox::No,
                      QMessageBox::No) == QMessageBox::Yes;
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                        const QString& filter, QString* selectedFilter)
{
    // The type the operator chose; the dialog offers the list's first one.
    QString chosenType = filter.section(QStringLiteral(";;"), 0, 0);
    // chosenType starts as the first entry of the filter list and is replaced by the dialog's or
    // the hook's choice.
    QString file = fileName(Kind::SaveFile, parent, caption, dir, filter, &chosenType);
    if (file.isEmpty())
        return file;
    if (selectedFilter)
        *selectedFilter = chosenType;
    // Qt's own dialog keeps a name typed without a suffix as it is: the type chosen
    // in the list gives it the suffix that the open dialogs filter on (and that
    // decides an export's form).
    if (!QFileInfo(file).suffix().isEmpty())
        return file;
    // Example: the filter "Config (*.cfg)" and a typed "abc" or "abc." give "abc.cfg". A pattern
    // such as "*.*" does not match, because \w+ needs a word character, and the name then stays as
    // typed.
    const QRegularExpressionMatch type =
        QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(chosenType);
    if (!type.hasMatch())
        return file;
    if (!file.endsWith(QLatin1Char('.')))
        file += QLatin1Char('.');
    file += type.captured(1);
    // The dialog asked about replacing the name as typed, not this one.
    if (QFileInfo::exists(file) &&
        !confirmReplace(parent, caption,
                        QObject::tr("Файл %1 уже существует.\nЗаменить его?")
                            .arg(QDir::toNativeSeparators(file))))
        return QString();
    return file;
}

QString getText(QWidget* parent, const QString& title, const QString& label,
                QLineEdit::EchoMode echo, const QString& text, bool* ok, Qt::WindowFlags flags)
{
    // The hook gets the label as the text and the starting text as the value; ok reports whether
    // the reply was accepted.
    if (hook()) {
        Request r;
        r.kind = Kind::Text;
        r.parent = parent;
        r.title = title;
        r.text = label;
        r.value = text;
        r.echo = echo;
        r.flags = flags;
        const Reply reply = hook()(r);
        if (ok)
            *ok = reply.accepted;
        return reply.accepted ? reply.text : QString();
    }
    return QInputDialog::getText(parent, title, label, echo, text, ok, flags);
}

QString getItem(QWidget* parent, const QString& title, const QString& label,
                const QStringList& items, int current, bool editable, bool* ok,
                Qt::WindowFlags flags)
{
    // Built here rather than through QInputDialog::getItem, so that its combo box
    // gets the wheel guard of every other window: the wheel passing over it does
    // not pick another entry unless the operator clicked it first.
    QInputDialog dialog(parent, flags);
    // The dialog is set up before the hook check, so a hook sees it through r.dialog with the
    // guard already installed. items.value gives an empty start text for an out-of-range current.
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setComboBoxItems(items);
    dialog.setTextValue(items.value(current));
    dialog.setComboBoxEditable(editable);
    PageGuard::install(&dialog);
    if (hook()) {
        Request r;
        r.kind = Kind::Item;
        r.parent = parent;
        r.title = title;
        r.text = label;
        r.items = items;
        r.current = current;
        r.editable = editable;
        r.flags = flags;
        r.dialog = &dialog;
        const Reply reply = hook()(r);
        if (ok)
            *ok = reply.accepted;
        return reply.accepted ? reply.text : QString();
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? dialog.textValue() : QString();
}

int exec(QDialog& dialog)
{
    if (hook()) {
        Request r;
        r.kind = Kind::Dialog;
        r.parent = dialog.parentWidget();
        r.title = dialog.windowTitle();
        r.text = QString::fromLatin1(dialog.metaObject()->className());
        r.dialog = &dialog;
        // Preset to Rejected, so that a hook which never accepts the dialog makes exec report
        // Rejected.
        dialog.setResult(QDialog::Rejected);
        hook()(r);
        return dialog.result();
    }
    return dialog.exec();
}

Script::Script()
{
    // Only one hook exists at a time, so a new Script takes over from any hook set before it.
    setHook([this](const Request& request) { return answer(request); });
}

Script::~Script()
{
    // Clears the hook outright rather than restoring an earlier one.
    setHook(Hook());
}

Script& Script::button(QMessageBox::StandardButton button)
{
    Queued q;
    q.cancel = false;
    q.reply.button = button;
    // Only Ok and Yes count as accepting; for example, No is queued as an answer that is not
    // accepted.
    q.reply.accepted = button == QMessageBox::Ok || button == QMessageBox::Yes;
    replies.append(q);
    return *this;
}

Script& Script::accept(const QString& text, const QString& filter)
{
    Queued q;
    q.cancel = false;
    q.reply.button = QMessageBox::Ok;
    q.reply.accepted = true;
    q.reply.text = text;
    q.reply.filter = filter;
    replies.append(q);
    return *this;
}

Script& Script::cancel()
{
    // A default Queued, the same answer that answer() falls back on once the queue is empty.
    replies.append(Queued());
    return *this;
}

Script& Script::act(std::function<void(QDialog&)> steps)
{
    actions.append(std::move(steps));
    return *this;
}

QStringList Script::titles() const
{
    QStringList list;
    for (const Request& r : shown)
        list << r.title;
    return list;
}

QStringList Script::texts() const
{
    QStringList list;
    for (const Request& r : shown)
        list << r.text;
    return list;
}

void Script::run(QDialog& dialog)
{
    // One queued action is used per dialog run, in order; a dialog with none left is only closed.
    if (!actions.isEmpty()) {
        // As exec() would: the dialog modal and shown while the operator acts.
        const std::function<void(QDialog&)> steps = actions.takeFirst();
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        steps(dialog);
    }
    // Whatever the steps leave open is closed, so no dialog outlives its run.
    if (dialog.isVisible())
        dialog.close();
}

Reply Script::answer(const Request& request)
{
    // Dialog runs are recorded by class name in ran, not in shown, and take no reply from the
    // queue.
    if (request.kind == Kind::Dialog) {
        ran.append(request.text);
        run(*request.dialog);
        return Reply();
    }
    shown.append(request);
    Queued q;
    if (!replies.isEmpty())
        q = replies.takeFirst();
    if (!q.cancel)
        return q.reply;
    // A cancelling answer presses the first of Cancel, No and Ok that the request offers. For
    // example, a Yes|No box gets No, and a request offering none of these gets a default Reply.
    Reply cancelled;
    const QMessageBox::StandardButton order[] = {QMessageBox::Cancel, QMessageBox::No,
                                                 QMessageBox::Ok};
    for (QMessageBox::StandardButton b : order) {
        if (request.buttons.testFlag(b)) {
            cancelled.button = b;
            break;
        }
    }
    return cancelled;
}

} // namespace dialogs
