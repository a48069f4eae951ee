/*
 * Shows the options of the selection as a form, and writes what the user changes back into the
 * design. refresh() reads the options from a copy of the definition and has rebuild() make new
 * editors only when the captions differ. Each editor adds one function to m_showValue, in the
 * order of the options, and refresh() calls these by place. In the other direction an editor calls
 * apply(), which finds the option again by its caption inside ReportDesign::change(). The caption
 * is therefore the key that ties editor, option and message together.
 */
#include "platform/report/designer/property_panel.h"

#include "platform/base/error_text.h"
#include "platform/report/texts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>

namespace quendral {
namespace {

using Kind = ReportOption::Kind;

/// Without the options that have no caption.
template <typename... Lists>
ReportOptionList joined(Lists&&... lists)
{
    // Keeps the order of the lists, which becomes the order of the rows in the form.
    ReportOptionList all;
    (std::ranges::copy_if(lists, std::back_inserter(all), [](auto& option) { return !option.caption.isEmpty(); }), ...);
    return all;
}

} // namespace

PropertyPanel::PropertyPanel(ReportDesign& design) : m_design(design)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumWidth(290);
}

// Selected items come first, then the current band, then the report with its page. The result has
// at least one list, so refresh() may take the front. The options work on the definition that is
// passed in, which must stay alive while they are used.
std::vector<ReportOptionList> PropertyPanel::optionsIn(ReportDefinition& definition) const
{
    std::vector<ReportOptionList> all;
    for (const auto [band, index] : m_design.selectedItems()) {
        ReportItem& item = definition.bands[band].items[index];
        all.push_back(joined(argumentsOf(item), optionsOf(item)));
    }
    if (!all.empty())
        return all;
    if (!m_design.currentBand())
        return {joined(statementsOf(definition), optionsOf(definition.page))};
    ReportBand& band = definition.bands[*m_design.currentBand()];
    if (!band.isOfGroup())
        return {joined(argumentsOf(band), optionsOf(band))};
    // A group has no selection of its own, so its options are shown with those of its bands, ahead
    // of them.
    ReportGroup& group = definition.groups[band.group];
    return {joined(argumentsOf(group), optionsOf(group), argumentsOf(band), optionsOf(band))};
}

QString PropertyPanel::heading() const
{
    const auto& items = m_design.selectedItems();
    if (items.size() > 1)
        return reportText("%1 elementen").arg(items.size());
    if (items.size() == 1)
        return itemKindNames()[size_t(m_design.item(items.front()).kind)].caption;
    const auto band = m_design.currentBand();
    return band ? bandKindNames()[size_t(m_design.definition().bands[*band].kind)].caption : reportText("Rapport");
}

void PropertyPanel::refresh()
{
    // optionsIn() wants a definition that it may change; a copy serves, as the options are only
    // read here.
    ReportDefinition copy = m_design.definition();
    const ReportOptionList options = optionsIn(copy).front();
    // Going from one text to another with the same captions keeps the editors and just puts other
    // values in them.
    if (!std::ranges::equal(options, m_captions, {}, &ReportOption::caption))
        rebuild(options);
    for (size_t place = 0; place < options.size(); ++place)
        m_showValue[place](options[place].get());
    m_heading->setText(heading());
    m_mistake->hide();
}

void PropertyPanel::rebuild(const ReportOptionList& options)
{
    m_captions.clear();
    // These functions hold pointers to the old editors, which go when setWidget() below replaces
    // the sheet.
    m_showValue.clear();
    auto* sheet = new QWidget;
    auto* form = new QFormLayout(sheet);
    form->setVerticalSpacing(3);
    form->addRow(m_heading = new QLabel);
    m_heading->setStyleSheet("font-weight: bold; padding-bottom: 4px");
    form->addRow(m_mistake = new QLabel);
    m_mistake->setObjectName("mistake");
    m_mistake->setStyleSheet("color: #b01e1e");
    // A message may quote what the user typed, and a `<` in it must not be taken for markup.
    m_mistake->setTextFormat(Qt::PlainText);
    m_mistake->setWordWrap(true);
    for (const ReportOption& option : options) {
        m_captions << option.caption;
        QWidget* editor = editorFor(option);
        // editContent() finds its line by this name.
        editor->setObjectName(option.caption);
        if (option.kind == Kind::Flag)
            form->addRow(editor);
        else
            form->addRow(option.caption, editor);
    }
    setWidget(sheet);
}

// Whatever the kind, exactly one function must be added to m_showValue, or the values that
// refresh() shows would land in the wrong editors.
QWidget* PropertyPanel::editorFor(const ReportOption& option)
{
    const QString caption = option.caption;
    if (option.kind == Kind::Flag) {
        auto* box = new QCheckBox(caption);
        // clicked, unlike toggled, is not sent by setChecked(), so showing a value does not change
        // the design. For the same reason the list below uses activated.
        connect(box, &QCheckBox::clicked, this,
                [=, this, word = option.keyword](bool on) { apply(caption, on ? word : ""); });
        m_showValue.emplace_back([box](const QString& value) { box->setChecked(!value.isEmpty()); });
        return box;
    }
    if (option.kind != Kind::Choice)
        return lineEditorFor(option);
    auto* list = new QComboBox;
    for (const ReportOption::Choice& choice : option.choices)
        list->addItem(choice.caption, choice.keyword);
    connect(list, &QComboBox::activated, this, [=, this] { apply(caption, list->currentData().toString()); });
    m_showValue.emplace_back([list](const QString& value) { list->setCurrentIndex(list->findData(value)); });
    return list;
}

QWidget* PropertyPanel::lineEditorFor(const ReportOption& option)
{
    const QString caption = option.caption;
    auto* line = new QLineEdit;
    connect(line, &QLineEdit::editingFinished, this, [=, this] {
        // editingFinished also comes when the line merely loses the focus. setText() clears the
        // modified mark, so only typed text gets further.
        if (!line->isModified())
            return;
        // Cleared before applying, so that Enter followed by leaving the line applies a value
        // once, also when it was refused.
        line->setModified(false);
        // A line break is shown and typed as a backslash with an n, since the editor has one line.
        // The function below does the reverse.
        apply(caption, line->text().replace("\\n", "\n"));
    });
    m_showValue.emplace_back([line](QString value) {
        line->setText(value.replace('\n', "\\n"));
        line->setCursorPosition(0);
    });
    if (option.kind == Kind::Colour) {
        QAction* pick = line->addAction(QIcon::fromTheme("color-picker"), QLineEdit::TrailingPosition);
        pick->setToolTip(reportText("Kleur kiezen"));
        connect(pick, &QAction::triggered, this, [=, this] {
            // A cancelled dialog gives an invalid colour, and then nothing changes.
            if (const QColor colour = QColorDialog::getColor(line->text(), this, caption); colour.isValid())
                apply(caption, colour.name());
        });
    }
    return line;
}

void PropertyPanel::apply(const QString& caption, const QString& value)
{
    try {
        m_design.change([&](ReportDefinition& definition) {
            // The options are collected anew from the definition that change() hands over. With
            // several items selected, one that lacks this caption is passed over and the others
            // get the value.
            for (const ReportOptionList& options : optionsIn(definition)) {
                if (const auto option = std::ranges::find(options, caption, &ReportOption::caption);
                    option != options.end())
                    option->set(value);
            }
        });
    } catch (const Error& error) {
        m_mistake->setText(caption + ": " + translateMessage(error.message(), reportText));
        m_mistake->show();
    }
}

void PropertyPanel::editContent()
{
    // Does nothing when the form has no such line, as for a box without content. Selecting the
    // text lets typing replace it.
    if (auto* line = findChild<QLineEdit*>(reportText("Inhoud"))) {
        line->setFocus();
        line->selectAll();
    }
}

} // namespace quendral
