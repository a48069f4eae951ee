#pragma once

#include "ui/controls/mask.h"
#include "ui/form/control.h"

class QAction;
class QLineEdit;
class QToolButton;

namespace quendral {

/// A line of input for a text, number, date or moment: what `tmqtextbox` and its kin share.
class TextInput : public Control {
public:
    /// The text in the box, typed or shown.
    QString text() const;
    /// Puts a text in the box as if the user had typed it.
    void setText(const QString& text);

    QWidget* focusWidget() const override;
    std::vector<StoredProperty> properties() override;

protected:
    using Control::Control;

    QWidget* createWidget() override;
    void display() override;
    bool showsOnlyItsValue() const override;
    /// A mask that is worked out keeps it from showing only its value.
    ShowsLater showsLater() const override { return m_maskFrom ? ShowsLater::Never : ShowsLater::Asked; }
    void showEditable(bool editable) override;
    void loseFocusTo(QWidget* next) override;
    bool storeInput() override;
    void entered() override;
    bool keyPressed(const QKeyEvent& key) override;
    bool doubleClicked() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// The text that shows a value.
    virtual QString format(const Value& value) const;
    /// The value that a text stands for; nothing when it is none.
    virtual std::optional<Value> parse(const QString& typed) const;
    /// Whether the bound field may hold a name that a new dossier brings, which shows in the user's language.
    bool holdsShippedNames() const;
    /// What a text being typed becomes; nothing refuses the keystroke.
    virtual std::optional<QString> fit(const QString& typed) const;
    /// The number of characters that the box has room for.
    virtual int widthInCharacters() const;

    QLineEdit* lineEdit() const { return m_edit; }
    /// The mask given, else the one that the declaration implies.
    Mask textMask() const;
    NumberMask numberMask() const;
    /// Adds a small icon inside the box that runs an action while the box is editable.
    QAction* addIconAction(const QString& icon, const QString& toolTip, Action action);
    /// Makes a small button to stand beside the box. It takes no focus, so what is being typed is not checked first.
    QToolButton* sideButton(const QString& name, const QString& icon, Action action);

    /// The number in the box, typed or stored.
    Decimal typedNumber() const;
    /// Puts a value in the box, selected, as if the user had typed it.
    void propose(const Value& proposed);

    QString m_mask;
    QString m_shownMask; ///< the mask with which the value was last shown
    std::function<QString()> m_maskFrom;
    std::function<QString()> m_vatCode;
    int m_characters = 0;
    int m_leastCharacters = 0;
    int m_pointSize = 0;
    bool m_upper = false;
    bool m_password = false;
    bool m_blankWhenZero = false;
    bool m_allowZoom = true;

private:
    bool isNumber() const;
    void typed();
    void applyWidth();
    bool priceKeyPressed(const QKeyEvent& key);
    void calculate();

    QLineEdit* m_edit = nullptr;
    std::vector<QAction*> m_iconActions;
    QString m_accepted;              ///< the text before a keystroke, to go back to
    std::pair<int, int> m_selection; ///< and its selection
    /// The form's status when the value was last shown; a value that changes within one status was filled in by
    /// the program, not read with the record.
    std::optional<FormStatus> m_shownIn;
    bool m_filledForUser = false;
    /// The colour last given to the box, and its palette then: colouring it asks the palette for each colour again.
    std::optional<std::pair<QColor, qint64>> m_coloured;
};

/// The options of a `TextInput`.
template <class Self, class Base = TextInput>
class FluentText : public FluentControl<Self, Base> {
public:
    /// What can be typed, where the declaration does not say: "!!!!!!", "99.99". See `Mask`.
    Self& mask(const QString& pattern) { return this->set(this->m_mask, pattern); }
    /// A mask that is asked for at every refresh, such as the price mask of a currency.
    Self& maskFrom(std::function<QString()> get) { return this->set(this->m_maskFrom, get); }
    Self& maxLength(int length) { return mask(QString(length, 'X')); }
    Self& upper() { return this->set(this->m_upper, true); }
    /// The room on screen, in characters; it does not limit what can be typed.
    Self& width(int characters) { return this->set(this->m_characters, characters); }
    /// Where its window has not the room for that width, it gives up room down to so many characters.
    Self& narrowsTo(int characters) { return this->set(this->m_leastCharacters, characters); }
    /// Large and bold, to be read from a distance.
    Self& large(int pointSize = 18) { return this->set(this->m_pointSize, pointSize); }
    Self& password() { return this->set(this->m_password, true); }
    Self& blankWhenZero() { return this->set(this->m_blankWhenZero, true); }
    /// No zoom dialog on a double click.
    Self& noZoom() { return this->set(this->m_allowZoom, false); }

protected:
    using FluentControl<Self, Base>::FluentControl;
};

/// The single-line input field. F9 in a number opens the calculator.
class tmqtextbox : public FluentText<tmqtextbox> {
public:
    tmqtextbox(QString caption, Binding source) : FluentText(std::move(caption), std::move(source)) {}

    /// A quantity, with the number of decimals that the settings give.
    tmqtextbox& quantity();
    /// A price with this VAT code: "*" takes the VAT out, F10 and Shift+F10 convert francs.
    tmqtextbox& price(std::function<QString()> vatCode) { return set(m_vatCode, vatCode); }
    /// A price in this currency, which decides its mask.
    tmqtextbox& currency(std::function<QString()> currencyCode);
};

/// A web or mail address.
class tmqhyperlink : public FluentText<tmqhyperlink> {
public:
    tmqhyperlink(QString caption, Binding source) : FluentText(std::move(caption), std::move(source)) {}

protected:
    QWidget* createWidget() override;
    void display() override;
    bool keyPressed(const QKeyEvent& key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

/// A number with arrows, whole unless a mask or step gives decimals. A stored value outside the range is shown as
/// it is.
class tmqspinner : public FluentText<tmqspinner> {
public:
    tmqspinner(QString caption, Binding source, Decimal lowest, Decimal highest);

    /// Where the arrows stop, when that is sooner than what may be typed.
    tmqspinner& arrows(Decimal lowest, Decimal highest) { return set(m_arrows, std::pair{lowest, highest}); }
    /// What one arrow adds; 0 leaves the value as it is, so that it is typed.
    tmqspinner& step(Decimal size) { return set(m_step, size); }

protected:
    QWidget* createWidget() override;
    void showEditable(bool editable) override;
    bool validate(LeftBy how) override;
    bool keyPressed(const QKeyEvent& key) override;

private:
    void spin(int direction);

    QWidget* m_arrowButtons = nullptr;
    std::pair<Decimal, Decimal> m_range;
    std::pair<Decimal, Decimal> m_arrows;
    Decimal m_step{1};
};

} // namespace quendral
