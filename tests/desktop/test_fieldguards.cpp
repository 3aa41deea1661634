// The wheel guard of the pages and the read-only form of a field.

#include "fieldguards.h"
#include "wheel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

#include <memory>

namespace
{

// A page taller than its scroll area: boxes between tall spacers.
struct Page {
    // The scroll area is a child of window, and the boxes and their contents widget are reparented
    // into it by the layout and setWidget, so the window owns every widget and the raw pointers
    // below stay valid as long as the Page lives.
    QWidget window;
    QScrollArea* area;
    QSpinBox* spin;
    QDoubleSpinBox* doubleSpin;
    QDateTimeEdit* dateTime;
    QComboBox* combo;

    // Four boxes each follow 300 px of spacing, with 300 px more after the last, so the contents
    // stand well over 1200 px tall inside a 400 px area; that gives the vertical scroll bar a
    // positive maximum, which the wheel tests need.
    Page()
    {
        area = new QScrollArea(&window);
        auto* contents = new QWidget;
        auto* layout = new QVBoxLayout(contents);
        spin = new QSpinBox;
        spin->setRange(0, 100);
        spin->setValue(50);
        doubleSpin = new QDoubleSpinBox;
        doubleSpin->setRange(0, 100);
        doubleSpin->setValue(10);
        // A fixed date and time in UTC keep the edit's text the same on every run, so comparing
        // text before and after a wheel turn is meaningful.
        dateTime = new QDateTimeEdit(QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC));
        combo = new QComboBox;
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // Index 1 of three leaves an item on either side, so a wheel turn in either direction can
        // change the combo.
        combo->setCurrentIndex(1);
        for (QWidget* w : {static_cast<QWidget*>(spin), static_cast<QWidget*>(doubleSpin),
                           static_cast<QWidget*>(dateTime), static_cast<QWidget*>(combo)}) {
            layout->addSpacing(300);
            layout->addWidget(w);
        }
        layout->addSpacing(300);
        area->setWidget(contents);
        area->resize(300, 400);
        window.resize(300, 400);
        window.show();
        // The window is made active and pending events are run so the layout and scroll range
        // exist before a test reads them.
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }

    // The order here matches the rows 0 to 3 of the which column.
    QList<QWidget*> boxes() const { return {spin, doubleSpin, dateTime, combo}; }
};

// Gives one comparable string per box: the combo by its index, and the three spin-box kinds by
// their shown text through their common QAbstractSpinBox base.
QString valueOf(QWidget* box)
{
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return QString::number(combo->currentIndex());
    return qobject_cast<QAbstractSpinBox*>(box)->text();
}

} // namespace

class TestFieldGuards : public QObject
{
    Q_OBJECT

private slots:
    void unfocusedBoxPassesTheWheelToThePage_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("spin box") << 0;
        QTest::newRow("double spin box") << 1;
        QTest::newRow("date-time edit") << 2;
        QTest::newRow("combo box") << 3;
    }

    // First the box has no focus and the wheel must scroll the page without changing the box or
    // focusing it; after a click the same turn must change the box and leave the page still.
    void unfocusedBoxPassesTheWheelToThePage()
    {
        QFETCH(int, which);
        Page page;
        PageGuard::install(&page.window);
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        QWidget* box = page.boxes()[which];
        QScrollBar* bar = page.area->verticalScrollBar();
        // Scrolling to half the maximum leaves room to move up, which is the direction the check
        // below expects for a delta of 120.
        bar->setValue(bar->maximum() / 2);
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        const QString value = valueOf(box);

        turnWheel(box, 120);
        QCOMPARE(valueOf(box), value);
        QVERIFY2(bar->value() < scrolled, "the page did not scroll");
        QVERIFY2(!box->hasFocus(), "the wheel gave the box the focus");
        // The box keeps StrongFocus, so a click or Tab still gives it the focus even though the
        // wheel does not.
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus);

        // Clicked, the box has the focus and takes the wheel; the page stays.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                          QPoint(box->width() / 4, box->height() / 2));
        // A click on a combo opens its popup, which is hidden so the wheel reaches the box itself.
        if (auto* combo = qobject_cast<QComboBox*>(box))
            combo->hidePopup();
        QVERIFY(box->hasFocus());
        // Read after the click, so the comparison below measures only the effect of the wheel.
        const int atClick = bar->value();
        turnWheel(box, 120);
        QVERIFY(valueOf(box) != value);
        QCOMPARE(bar->value(), atClick);
    }

    // Focus from Tab counts like a click: a turn of -120 moves the spin box one step, from 50 to
    // 49.
    void focusByTabTakesTheWheel()
    {
        Page page;
        PageGuard::install(&page.window);
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        page.spin->setFocus(Qt::TabFocusReason);
        turnWheel(page.spin, -120);
        QCOMPARE(page.spin->value(), 49);
    }

    // Focus alone is not enough: a focused read-only box keeps its value of 50 and the page
    // scrolls instead.
    void guardOfAFocusedReadOnlyBoxScrollsThePage()
    {
        Page page;
        PageGuard::install(&page.window);
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        setFieldEditable(page.spin, false);
        page.spin->setFocus(Qt::MouseFocusReason);
        QScrollBar* bar = page.area->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const int scrolled = bar->value();
        turnWheel(page.spin, 120);
        QCOMPARE(page.spin->value(), 50);
        QVERIFY(bar->value() < scrolled);
    }

    // Installing twice on one window leaves a single PageGuard, and the second install covers a
    // box created after the first.
    void boxAddedAfterwardsIsGuardedByASecondInstall()
    {
        Page page;
        PageGuard::install(&page.window);
        // Placed in the contents widget but not in its layout; it needs show() below because a
        // child added to a visible parent stays hidden.
        auto* late = new QSpinBox(page.area->widget());
        late->setValue(5);
        PageGuard::install(&page.window);
        QCOMPARE(page.window.findChildren<PageGuard*>().size(), 1);
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        late->show();
        turnWheel(late, 120);
        QCOMPARE(late->value(), 5);
    }

    // A checkable group box is a channel's on/off switch: the space bar that a
    // read-only field in it leaves unused must not toggle it.
    void spaceInAFieldLeavesItsGroupAlone()
    {
        // No PageGuard and no scroll area here: the check is only that a space bar the read-only
        // field leaves unused does not reach the checkable group.
        QWidget window;
        auto* group = new QGroupBox(QStringLiteral("CO"), &window);
        group->setCheckable(true);
        group->setChecked(true);
        auto* field = new QLineEdit(QStringLiteral("SN42"), group);
        setFieldEditable(field, false);
        PageGuard::install(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_Space);
        QVERIFY(group->isChecked());
        QCOMPARE(field->text(), QStringLiteral("SN42"));
        // Its own check box, focused, still toggles with the space bar.
        group->setFocus(Qt::TabFocusReason);
        QTest::keyClick(group, Qt::Key_Space);
        QVERIFY(!group->isChecked());
    }

    void readOnlyFieldShowsItsValueAndTakesNoEdit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("spin box") << "spin";
        QTest::newRow("line edit") << "line";
        QTest::newRow("combo box") << "combo";
        QTest::newRow("check box") << "check";
    }

    // Each row makes one kind of field, makes it read-only, tries a click and the keys that would
    // edit some kind, then checks the shown value did not change.
    void readOnlyFieldShowsItsValueAndTakesNoEdit()
    {
        QFETCH(QString, kind);
        QWidget window;
        std::unique_ptr<QWidget> owner;
        QWidget* field = nullptr;
        // The check box is shown as the number of its check state, so all four kinds can be
        // compared as a QString.
        auto text = [&]() -> QString {
            if (auto* s = qobject_cast<QSpinBox*>(field))
                return s->text();
            if (auto* l = qobject_cast<QLineEdit*>(field))
                return l->text();
            if (auto* c = qobject_cast<QComboBox*>(field))
                return c->currentText();
            return QString::number(qobject_cast<QCheckBox*>(field)->checkState());
        };
        if (kind == QLatin1String("spin")) {
            auto* s = new QSpinBox(&window);
            s->setValue(42);
            field = s;
        } else if (kind == QLatin1String("line")) {
            field = new QLineEdit(QStringLiteral("SN42"), &window);
        } else if (kind == QLatin1String("combo")) {
            auto* c = new QComboBox(&window);
            c->addItems({QStringLiteral("a"), QStringLiteral("b")});
            field = c;
        } else {
            field = new QCheckBox(QStringLiteral("x"), &window);
        }
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Taken before the field is made read-only, so the next comparison checks that becoming
        // read-only does not change what is shown.
        const QString shown = text();
        setFieldEditable(field, false);
        QVERIFY(!fieldEditable(field));
        QCOMPARE(text(), shown);
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier,
                          QPoint(field->width() / 4, field->height() / 2));
        if (auto* c = qobject_cast<QComboBox*>(field))
            c->hidePopup();
        field->setFocus(Qt::TabFocusReason);
        // Up and Down would step a spin box or combo, Space would toggle the check box, and 7
        // would type into a line edit or spin box.
        QTest::keyClick(field, Qt::Key_Up);
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Space);
        QTest::keyClicks(field, QStringLiteral("7"));
        QCOMPARE(text(), shown);

        setFieldEditable(field, true);
        QVERIFY(fieldEditable(field));
    }

    // A spin box gets back the button form it had, and one that already had NoButtons keeps it.
    void spinBoxGetsItsArrowsBack()
    {
        QSpinBox arrows;
        QSpinBox none;
        none.setButtonSymbols(QAbstractSpinBox::NoButtons);
        for (QSpinBox* box : {&arrows, &none}) {
            const auto form = box->buttonSymbols();
            setFieldEditable(box, false);
            QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
            QVERIFY(box->isReadOnly());
            // A second read-only call must not record NoButtons as the form to restore; otherwise
            // the arrows box would stay without arrows.
            setFieldEditable(box, false);
            setFieldEditable(box, true);
            QCOMPARE(box->buttonSymbols(), form);
            QVERIFY(!box->isReadOnly());
        }
    }
    // A field the device has not told shows no value and takes no edit; told again, it
    // shows what the page set and gets back the state the page gave it, read-only by level
    // or disabled included.
    void untoldFieldShowsNoValue_data()
    {
        // Six kinds times three starting states make 18 rows.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("before"); // editable, read-only, disabled
        for (const char* kind : {"spin", "double", "date", "line", "combo", "check"})
            for (const char* before : {"editable", "read-only", "disabled"})
                QTest::addRow("%s, %s", kind, before) << kind << before;
    }
    void untoldFieldShowsNoValue()
    {
        QFETCH(QString, kind);
        QFETCH(QString, before);
        QSpinBox spin;
        // The spin box has a negative minimum and a special value text, and the double spin box a
        // minimum above zero; the special value text must be back once the field is told again.
        spin.setRange(-5, 100);
        spin.setSpecialValueText(QStringLiteral("auto"));
        QDoubleSpinBox doubleSpin;
        doubleSpin.setRange(1.5, 100);
        QDateTimeEdit date;
        QLineEdit line;
        QComboBox combo;
        combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
        QCheckBox check;
        // Only the chosen field is made untold; the other five are checked below to keep what the
        // page set.
        QWidget* field = kind == "spin"     ? static_cast<QWidget*>(&spin)
                         : kind == "double" ? static_cast<QWidget*>(&doubleSpin)
                         : kind == "date"   ? static_cast<QWidget*>(&date)
                         : kind == "line"   ? static_cast<QWidget*>(&line)
                         : kind == "combo"  ? static_cast<QWidget*>(&combo)
                                            : static_cast<QWidget*>(&check);
        // What a page sets from the image.
        auto fill = [&] {
            spin.setValue(42);
            doubleSpin.setValue(7.25);
            date.setDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6), Qt::UTC));
            line.setText(QStringLiteral("QRT0012"));
            combo.setCurrentIndex(1);
            check.setChecked(true);
        };
        fill();
        if (before == "read-only")
            setFieldEditable(field, false);
        else if (before == "disabled")
            field->setEnabled(false);
        // The state from before the field is untold, which being told again must restore.
        const bool editable = fieldEditable(field);
        const bool enabled = field->isEnabled();

        // Two rounds: a page that fills the field again while it is untold still sees it blank,
        // and a second untold call must not overwrite the state saved by the first.
        for (int refresh = 0; refresh < 2; ++refresh) {
            fill();
            showTold(field, false);
            QVERIFY(fieldShowsUntold(field));
            QVERIFY(!fieldEditable(field));
        }
        // The field blank, every other one as the page set it.
        QCOMPARE(spin.text(), field == &spin ? QStringLiteral("\u2014") : QStringLiteral("42"));
        QCOMPARE(doubleSpin.text(),
                 field == &doubleSpin ? QStringLiteral("\u2014") : QStringLiteral("7.25"));
        // The date's filled text depends on the display format, so only whether it shows the dash
        // is compared.
        QCOMPARE(date.text() == QStringLiteral("\u2014"), field == &date);
        QCOMPARE(line.text(), field == &line ? QString() : QStringLiteral("QRT0012"));
        // An untold combo has no current item (-1), and an untold check box is partially checked.
        QCOMPARE(combo.currentIndex(), field == &combo ? -1 : 1);
        QCOMPARE(check.checkState(), field == &check ? Qt::PartiallyChecked : Qt::Checked);

        fill();
        showTold(field, true);
        QVERIFY(!fieldShowsUntold(field));
        QCOMPARE(fieldEditable(field), editable);
        QCOMPARE(field->isEnabled(), enabled);
        QCOMPARE(spin.text(), QStringLiteral("42"));
        QCOMPARE(spin.specialValueText(), QStringLiteral("auto"));
        QCOMPARE(doubleSpin.value(), 7.25);
        QCOMPARE(line.text(), QStringLiteral("QRT0012"));
        QCOMPARE(combo.currentIndex(), 1);
        QCOMPARE(check.checkState(), Qt::Checked);
        // The check box's partial state while untold must not leave it tristate.
        QVERIFY(!check.isTristate());
        // A page that enables the field later finds it editable, not left read-only.
        if (before == "disabled") {
            field->setEnabled(true);
            QVERIFY(fieldEditable(field));
        }
    }
};

// QTEST_MAIN makes the QApplication these widget tests need, and the moc include is required
// because the Q_OBJECT test class is declared in this source file.
QTEST_MAIN(TestFieldGuards)
#include "test_fieldguards.moc"
