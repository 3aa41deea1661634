#include "fieldguards.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QVariant>
#include <QWidget>

namespace
{

// Where a spin box keeps the arrows of its form while it is read-only.
const char* const FormButtonsProperty = "qiroFormButtonSymbols";
// Set while a field shows no value for want of a told one; what it had before.
const char* const UntoldProperty = "qiroUntold";
const char* const EditableBeforeUntoldProperty = "qiroEditableBeforeUntold";
const char* const SpecialTextBeforeUntoldProperty = "qiroSpecialTextBeforeUntold";

// The fields the operator edits (the others only show a value).
bool inputField(const QWidget* w)
{
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QCheckBox*>(w);
}

bool guarded(const QWidget* w)
{
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w);
}

} // namespace

PageGuard::PageGuard(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("qiroPageGuard"));
}

void PageGuard::install(QWidget* page)
{
    if (!page)
        return;
    auto* guard =
        page->findChild<PageGuard*>(QStringLiteral("qiroPageGuard"), Qt::FindDirectChildrenOnly);
    if (!guard)
        guard = new PageGuard(page);
    QList<QWidget*> widgets = page->findChildren<QWidget*>();
    widgets.prepend(page);
    for (QWidget* w : widgets) {
        if (qobject_cast<QGroupBox*>(w)) {
            w->installEventFilter(guard);
            continue;
        }
        if (!guarded(w))
            continue;
        // Qt's default WheelFocus would hand the focus to a box the pointer merely
        // passes while the page scrolls; a click or Tab still gives it.
        w->setFocusPolicy(Qt::StrongFocus);
        // Installing the same filter again only moves it to the front.
        w->installEventFilter(guard);
    }
}

bool PageGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* group = qobject_cast<QGroupBox*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (group && !group->hasFocus() && (key == Qt::Key_Space || key == Qt::Key_Select)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::Wheel)
        return false;
    auto* box = qobject_cast<QWidget*>(watched);
    if (!box || !guarded(box))
        return false;
    if (box->hasFocus() && fieldEditable(box))
        return false;
    // Filtered and not accepted: Qt hands the event on to the parent widgets,
    // up to the scroll area of the page.
    event->ignore();
    return true;
}

void setFieldEditable(QWidget* field, bool editable)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
        if (!spin->property(FormButtonsProperty).isValid())
            spin->setProperty(FormButtonsProperty, int(spin->buttonSymbols()));
        spin->setReadOnly(!editable);
        spin->setButtonSymbols(
            editable ? QAbstractSpinBox::ButtonSymbols(spin->property(FormButtonsProperty).toInt())
                     : QAbstractSpinBox::NoButtons);
    } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setReadOnly(!editable);
    } else if (field) {
        field->setEnabled(editable);
    }
}

bool fieldEditable(const QWidget* field)
{
    if (!field || !field->isEnabled())
        return false;
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(field))
        return !spin->isReadOnly();
    if (auto* line = qobject_cast<const QLineEdit*>(field))
        return !line->isReadOnly();
    return true;
}

QString untoldFieldText()
{
    return QStringLiteral("\u2014");
}

bool fieldShowsUntold(const QWidget* field)
{
    return field && field->property(UntoldProperty).toBool();
}

void showTold(QWidget* field, bool told)
{
    if (!field)
        return;
    const bool wasUntold = fieldShowsUntold(field);
    auto* spin = qobject_cast<QAbstractSpinBox*>(field);
    auto* line = qobject_cast<QLineEdit*>(field);
    // Spin boxes and line edits are made read-only, the other input fields disabled;
    // what a page set of the other state (a disabled spin box) is left to the page.
    const bool readOnlyKind = spin || line;
    auto editableNow = [&] {
        if (spin)
            return !spin->isReadOnly();
        if (line)
            return !line->isReadOnly();
        return field->isEnabled();
    };
    if (told) {
        if (!wasUntold)
            return;
        if (spin)
            spin->setSpecialValueText(field->property(SpecialTextBeforeUntoldProperty).toString());
        if (auto* check = qobject_cast<QCheckBox*>(field))
            check->setTristate(false);
        if (inputField(field)) {
            const bool editable = field->property(EditableBeforeUntoldProperty).toBool();
            if (readOnlyKind)
                setFieldEditable(field, editable);
            else
                field->setEnabled(editable);
        }
        field->setProperty(UntoldProperty, QVariant());
        field->setProperty(EditableBeforeUntoldProperty, QVariant());
        field->setProperty(SpecialTextBeforeUntoldProperty, QVariant());
        return;
    }
    if (inputField(field)) {
        // Editable now means the page made it so since: its own rule for the field.
        if (!wasUntold || editableNow())
            field->setProperty(EditableBeforeUntoldProperty, editableNow());
    }
    if (spin && !wasUntold)
        field->setProperty(SpecialTextBeforeUntoldProperty, spin->specialValueText());
    field->setProperty(UntoldProperty, true);
    if (auto* box = qobject_cast<QSpinBox*>(field)) {
        box->setSpecialValueText(untoldFieldText());
        box->setValue(box->minimum());
    } else if (auto* box = qobject_cast<QDoubleSpinBox*>(field)) {
        box->setSpecialValueText(untoldFieldText());
        box->setValue(box->minimum());
    } else if (auto* edit = qobject_cast<QDateTimeEdit*>(field)) {
        edit->setSpecialValueText(untoldFieldText());
        edit->setDateTime(edit->minimumDateTime());
    } else if (line) {
        line->clear();
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        combo->setCurrentIndex(-1);
    } else if (auto* check = qobject_cast<QCheckBox*>(field)) {
        check->setTristate(true);
        check->setCheckState(Qt::PartiallyChecked);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
        text->clear();
    } else if (auto* label = qobject_cast<QLabel*>(field)) {
        label->setText(untoldFieldText());
    } else if (auto* bar = qobject_cast<QProgressBar*>(field)) {
        bar->reset();
    } else if (auto* lcd = qobject_cast<QLCDNumber*>(field)) {
        lcd->display(QStringLiteral("----"));
    }
    if (inputField(field)) {
        if (readOnlyKind)
            setFieldEditable(field, false);
        else
            field->setEnabled(false);
    }
}
