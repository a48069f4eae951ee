#pragma once

#include "ui/controls/text_box.h"

namespace quendral {

/// An input with a calendar, on F2, a double click and its icon.
class CalendarInput : public tmqtextbox {
protected:
    using tmqtextbox::tmqtextbox;

    QWidget* createWidget() override;
    bool keyPressed(const QKeyEvent& key) override;
    bool doubleClicked() override;
    /// What the input holds for a day that was picked.
    virtual Value valueFor(Date date) const { return date; }

private:
    void pickFromCalendar();
};

/// A date (datum), which may be empty. "*" gives today.
class tmqdatum : public CalendarInput {
public:
    using CalendarInput::CalendarInput;

    /// Shows the day of the week beside it.
    tmqdatum& withWeekday();

protected:
    QWidget* createWidget() override;
    void display() override;
    bool keyPressed(const QKeyEvent& key) override;

private:
    QLabel* m_weekday = nullptr;
    bool m_withWeekday = false;
};

/// A time of day (uur: hour) as text. "*" gives the time now and "." goes on to the minutes.
class tmquur : public FluentText<tmquur> {
public:
    tmquur(QString caption, Binding source);

    tmquur& withSeconds() { return mask("99:99:99"); }

protected:
    bool validate(LeftBy how) override;
    bool keyPressed(const QKeyEvent& key) override;

private:
    int partCount() const;
};

/// A week as the text ww/yyyy, chosen in the calendar.
class tmqweek : public CalendarInput {
public:
    tmqweek(QString caption, Binding source);

protected:
    Value valueFor(Date date) const override;
};

/// A term (termijn) as the text yyyy/ww/d, completed when it is left.
class tmqtermijn : public FluentText<tmqtermijn> {
public:
    tmqtermijn(QString caption, Binding source);

    /// As yyyy/mm.
    tmqtermijn& byMonth() { return mask("9999/99"); }
    /// Fills it from a date; from today when that is empty.
    void setdate(Date date = {});

protected:
    bool validate(LeftBy how) override;

private:
    bool hasWeeks() const;
};

} // namespace quendral
