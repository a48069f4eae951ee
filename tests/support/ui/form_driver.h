#pragma once

#include "ui/forms.h"

#include <QPointer>
#include <QWidget>

namespace quendral {

/// Works a form as a user does, with real key and mouse events. Controls are named as in `tmqform::control`;
/// a button, page or field may also be named by its caption as shown.
class FormDriver {
public:
    /// For a form that did not open.
    FormDriver() = default;
    explicit FormDriver(tmqform& form) : m_form(&form), m_window(form.window()) {}

    bool isOpen() const { return m_window && m_form->isOpen(); }
    /// Raises when the form is gone.
    tmqform& form() const;
    template <class Form>
    Form& as() const
    {
        return dynamic_cast<Form&>(form());
    }
    /// Raises, naming those that there are, when there is none.
    Control& control(const QString& name) const;

    /// Types into whatever has the focus; "\n" is Enter and "\t" is Tab.
    const FormDriver& type(const QString& text) const;
    const FormDriver& press(QKeyCombination key) const;
    /// Clicks a field (turning to its page first), replaces its text and leaves it with Tab.
    const FormDriver& enter(const QString& name, const QString& text) const;
    /// Clicks a control (turning to its page first), or the tab of a page.
    const FormDriver& click(const QString& name, Qt::MouseButton button = Qt::LeftButton) const;
    const FormDriver& doubleClick(const QString& name) const;
    /// Clicks any widget of the form, in its middle unless told where.
    const FormDriver& click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = {}) const;
    const FormDriver& doubleClick(QWidget* widget, QPoint at = {}) const;
    /// Picks a choice by its text in a drop-down list, an option group or a list.
    const FormDriver& choose(const QString& name, const QString& text) const;
    /// The lines of the pop-up menu that is open, without separators.
    QStringList menuLines() const;
    /// Picks a line of the pop-up menu that is open.
    const FormDriver& pickFromMenu(const QString& line) const;
    /// Clicks the close box.
    void close() const;

    /// What a control shows: the text in a box or label, the current choice, "1" or "0" for a check box.
    QString text(const QString& name) const;
    /// The texts of its choices.
    QStringList choices(const QString& name) const;
    /// Whether it and all that holds it is visible, on whatever page.
    bool isVisible(const QString& name) const;
    bool isEditable(const QString& name) const { return control(name).isEditable(); }
    /// The name of the control that has the focus; empty when none has.
    QString focus() const;
    QString title() const { return form().title(); }
    FormStatus status() const { return form().status(); }
    /// Saves a picture of the form in $QUENDRAL_GALLERY, when that is set.
    void snapshot(const QString& fileName) const;

private:
    QWindow* activeWindow() const;
    QWidget* turnTo(Control& target) const;

    tmqform* m_form = nullptr;
    QPointer<QWidget> m_window;
};

} // namespace quendral
