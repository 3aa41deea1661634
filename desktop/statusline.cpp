/*
 * Routes status-bar messages through a host callback the main window sets, and keeps a single
 * pointer to the outermost open Outcome. An Outcome made while none is open becomes that pointer
 * and starts a line command on the global `command`. One made while another is open only forwards
 * to it. Free `report` calls go into the open outcome, or straight to the bar when none is open.
 * When the outermost outcome is destroyed it clears the pointer, ends the line command and shows
 * its decided text again.
 */
#include "statusline.h"
#include "command.h"
#include "dialogs.h"

#include <QObject>

namespace statusline
{

namespace
{

// Function-local statics are built on first use, so calls made before any setter runs find an
// empty host.
Host& host()
{
    static Host current;
    return current;
}

// The outermost open outcome.
Outcome*& open()
{
    static Outcome* current = nullptr;
    return current;
}

PagesHost& pagesHost()
{
    static PagesHost current;
    return current;
}

} // namespace

void setHost(Host h)
{
    host() = std::move(h);
}

void show(const QString& text)
{
    if (host())
        host()(text);
}

// `outer` is captured before `open()` is assigned, so a nested outcome always points at the
// outermost one and forwards everything to it.
Outcome::Outcome() : outer(open())
{
    if (outer)
        return;
    open() = this;
    // A command checks the detector on the line before its first write, once.
    command.beginLineCommand();
}

Outcome::~Outcome()
{
    if (outer)
        return;
    // Only the outermost outcome resets the shared pointer and ends the line command; joined
    // outcomes leave both alone.
    open() = nullptr;
    command.endLineCommand();
    if (decided != Severity::None)
        show(decidedText);
}

void Outcome::report(Severity severity, const QString& text)
{
    if (outer) {
        outer->report(severity, text);
        return;
    }
    // A later report of the same weight replaces the earlier one (the last
    // success says most); a milder one never covers a graver one.
    if (severity == Severity::None || severity < decided)
        return;
    decided = severity;
    decidedText = text;
    show(text);
}

Severity Outcome::severity() const
{
    return outer ? outer->severity() : decided;
}

QString Outcome::text() const
{
    return outer ? outer->text() : decidedText;
}

void report(Severity severity, const QString& text)
{
    if (open())
        open()->report(severity, text);
    else if (severity != Severity::None)
        show(text);
}

void exchangeFailed()
{
    // The flag is read before anything else is done, since it describes only the last exchange.
    const bool anotherDetector = command.writeRefusedForAnotherDetector();
    // The text is the same either way; only its severity differs.
    if (dialogs::lastWriteRefused())
        refuse(dialogs::exchangeErrorText());
    else
        fail(dialogs::exchangeErrorText());
    if (anotherDetector)
        showPagesAgain();
}

void setPagesHost(PagesHost host)
{
    pagesHost() = std::move(host);
}

void showPagesAgain()
{
    if (pagesHost())
        pagesHost()();
}

bool layoutKnownForWrite(QWidget* parent)
{
    // Offline this always returns true, so the dialog and the refusal never appear.
    if (command.registerMapKnown())
        return true;
    dialogs::unknownLayout(parent);
    refuse(dialogs::unknownLayoutText());
    return false;
}

bool imageToldForWrite(QWidget* parent)
{
    if (command.wholeImageTold())
        return true;
    dialogs::warning(parent, QObject::tr("Ошибка"), dialogs::untoldText());
    refuse(dialogs::untoldText());
    return false;
}

QString offlineText()
{
    return QObject::tr("Нет связи с прибором (Offline режим): данные не переданы");
}

} // namespace statusline
