#pragma once

#include "ui/dialogs/small_dialogs.h"

namespace quendral {

/// Lets the user tick several codes. Argument: the selection so far. Result: the new one, or the old when cancelled.
class tmqmultiselect final : public SmallDialog {
public:
    /// How the ticked codes are written.
    enum class Format {
        Joined, ///< AC
        Quoted, ///< 'A','C', as literals of the expression language
    };

    /// The choices are a list, or `rowsOf` a table; `omsCaption` heads their descriptions.
    tmqmultiselect(QString caption, QString omsCaption, ChoiceSource choices, Format format);

private:
    Layout layout() override;
    QString returnCode() const;

    QString m_omsCaption;
    ChoiceSource m_choices;
    Format m_format;
    std::vector<Tick> m_rows;
};

/// Ticks a customer's interests. Argument and result: a "0" or "1" for each.
class tmqintresses final : public SmallDialog {
public:
    tmqintresses() : SmallDialog("tmqintresses", "Interesses") {}

private:
    Layout layout() override;

    std::vector<Tick> m_rows;
};

/// The button that shows and changes a string of interest flags: `make<tmqintressesbutton>(r.kl_intresses)`.
/// It exists only where the site works with interests.
class tmqintressesbutton final : public tmqbutton {
public:
    explicit tmqintressesbutton(Binding intressefield);

private:
    void display() override;

    Binding m_intressefield;
};

/// Lists the documents that belong to something, and opens the one chosen. Argument: the value of `link`.
class tmqdocbrowse final : public SmallDialog {
public:
    struct Setup {
        QString bestand;      ///< the table
        QStringList velden;   ///< the fields shown
        QString link;         ///< the field that must equal the argument
        QString docform;      ///< the form of a document
        QString keyfield;     ///< the field with its key
        QString DocType = {}; ///< the field with its kind, for a form that serves several
    };

    explicit tmqdocbrowse(Setup setup);

private:
    Layout layout() override;
    void openDocument(int row);

    Setup m_setup;
    std::vector<FormTarget> m_documents;
};

/// Chooses (keuze) the formatting (opmaak) of a document line. Argument and result: ten flags "0" or "1", of which
/// the first four are bold, underlined, italic and large. The result is empty when cancelled.
class tmqdocumentopmaak_keuze final : public SmallDialog {
public:
    tmqdocumentopmaak_keuze() : SmallDialog("tmqdocumentopmaak_keuze", "Opmaak documentlijn") {}

private:
    Layout layout() override;

    std::array<bool, 4> m_flags{};
};

/// The button that shows and changes the formatting of a document line: `make<tmqdocumentopmaak>(line.dl_opmaak)`.
class tmqdocumentopmaak final : public tmqbutton {
public:
    explicit tmqdocumentopmaak(Binding opmaak);

private:
    void display() override;
    void showCaption() override {}
    void chooseFormatting();

    Binding m_opmaak;
};

} // namespace quendral
