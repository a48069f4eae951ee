#include "ui/key/key_input.h"

#include "lib/appl/appl.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/expr/expression.h"
#include "ui/form/form_registry.h"
#include "ui/grid/grid.h"
#include "ui/search/search.h"
#include "ui/style/style.h"

#include <QLineEdit>
#include <QToolButton>

namespace quendral {

namespace {

constexpr int longestToolTip = 127;
/// The characters of a code that its box keeps where the window is narrow, unless told otherwise: a plate or a
/// product's code reads whole.
constexpr int leastCode = 12;

/// Setting a tool tip announces it anew, even when it stays the same, and a key input sets two at every refresh.
void setToolTipOnce(QWidget* widget, const QString& text)
{
    if (widget->toolTip() != text)
        widget->setToolTip(text);
}

/// The tool tip of the button that opens the data form, in the language of the moment: it is looked up only when that
/// changes, and not at every refresh of every key.
const QString& dataButtonToolTip()
{
    static QString language;
    static QString text;
    if (text.isEmpty() || language != appl.taal) {
        language = appl.taal;
        text = translated("Gegevens openen");
    }
    return text;
}

} // namespace

tmqkeyinput& ControlFactory::key(const QString& caption, Binding source, const Lookup& lookup)
{
    return make<tmqkeyinput>(caption, std::move(source), lookup);
}

tmqkeyinput& ControlFactory::key(Binding source, const Lookup& lookup)
{
    return withDeclaredCaption(key({}, std::move(source), lookup));
}

tmqkeyinput::tmqkeyinput(QString caption, Binding source, Lookup lookup)
    : FluentText(std::move(caption), std::move(source)), m_lookup(std::move(lookup))
{
    noZoom();
}

tmqkeyinput& tmqkeyinput::free()
{
    return allowinvalidinput().withoutDescription().dataform({}).quickSearch({});
}

tmqkeyinput& tmqkeyinput::asMaster(Predicate accept)
{
    return set(m_acceptMaster, accept).withoutDescription().dataform({}).editableIn(FormStatus::KeyEntry);
}

void tmqkeyinput::setLookup(const Lookup& lookup)
{
    m_lookup = lookup;
}

std::vector<StoredProperty> tmqkeyinput::properties()
{
    std::vector<StoredProperty> all = FluentText::properties();
    all.insert(all.end(), {{"ALLOWBLANK", m_allowblank},
                           {"ALLOWEDITNAME", m_alloweditname},
                           {"ALLOWINVALIDINPUT", m_allowinvalidinput},
                           {"CREAFORM", m_creaform},
                           {"DATAFORM", m_lookup.dataform},
                           {"EID", m_eid},
                           {"FILTER", m_filter},
                           {"FILTFORM", m_lookup.filtform},
                           {"NULLLEAD", m_lookup.nulllead},
                           {"NULLLEAD_SEARCHFORM", m_lookup.nulllead_searchform},
                           {"NULLLEAD_SEARCHFORM_FILTER", m_quickFilter},
                           {"NULLLEADPOS", m_nullleadpos},
                           {"OPZFILT", m_opzfilt},
                           {"OPZFORM", m_lookup.opzform},
                           {"TOOLTIPEXPR", m_tooltipexpr},
                           {"UPDATEOBJECTBLANK", m_updateobjectblank}});
    return all;
}

// The widget

QWidget* tmqkeyinput::createWidget()
{
    const Field& codeField = m_lookup.mainindex.codeField();
    m_upper |= codeField.upper;
    if (m_mask.isEmpty() && source().declared().width == 0 && codeField.valueType() == ValueType::Text)
        maxLength(codeField.width);
    // A long code shows its start where the window is narrow, as its description does.
    if (m_leastCharacters == 0)
        narrowsTo(leastCode);
    QWidget* box = FluentText::createWidget();
    addIconAction("edit-find", "Opzoeken (F2)", [this] { search(); });
    if (dynamic_cast<tmqbrowse*>(container()))
        return box;

    m_dataButton = sideButton("Data", "document-open", [this] { openDataForm(); });
    m_eidButton = sideButton("tmqeid1", "user-identity", [this] { readIdentityCard(); });
    m_eidButton->setText("eID");
    m_eidButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const bool describes = m_showsDescription && (m_lookup.updatefield.field || m_describe || m_switch);
    return describes ? sideBySide({box, makeDescriptionBox(), m_dataButton, m_eidButton}, spacing::betweenLines)
                     : sideBySide({box, m_dataButton, m_eidButton}, spacing::betweenLines);
}

/// It is a control of its own, named after this one with "_oms", since the user may be allowed to type in it.
QWidget* tmqkeyinput::makeDescriptionBox()
{
    const Binding text([this] { return Value(m_shownDescription); },
                       [this](const Value& typed) { setDescription(typed.text()); });
    // Where its window has not the room, such as beside the stations' dock on a small screen, it shows the start of
    // the description, as a list shows the first characters of a name.
    const int least = m_descriptionLeast > 0 ? m_descriptionLeast : std::min(m_descriptionWidth, leastDescription);
    tmqtextbox& box = form().field({}, text).named(name() + "_oms").width(m_descriptionWidth).narrowsTo(least).always();
    box.enabledWhen([this] { return m_alloweditname && isEditable() && !row(); });
    QWidget* holder = embed(box);
    // Any room to spare would come between the description and the buttons.
    holder->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return holder;
}

void tmqkeyinput::display()
{
    if (m_switch) {
        auto [lookup, place] = m_switch();
        setLookup(lookup);
        rebind(std::move(place));
    }
    FluentText::display();
    updatechild();
    m_shown = true;
    if (!m_dataButton)
        return;
    m_dataButton->setVisible(hasDataForm());
    setToolTipOnce(m_dataButton, dataButtonToolTip());
    m_eidButton->setVisible(m_eid);
    // Enabling a button that is not there would still announce it.
    if (m_eid)
        m_eidButton->setEnabled(isEditable());
}

// The code and its row

QString tmqkeyinput::code() const
{
    return value().isEmpty() ? QString() : value().toString().trimmed();
}

QString tmqkeyinput::group() const
{
    return m_group ? m_group.get().toString() : QString();
}

const std::optional<Row>& tmqkeyinput::row() const
{
    const Found wanted{&*m_lookup.mainindex, group(), code(), m_lookup.table().changeCount()};
    if (wanted != m_foundFor) {
        m_row = m_lookup.mainindex.find(wanted.code, wanted.group);
        m_foundFor = wanted;
    }
    return m_row;
}

Row tmqkeyinput::record() const
{
    return row().value_or(Row(m_lookup.table()));
}

void tmqkeyinput::setDescription(const QString& text, const QString& shown)
{
    m_shownDescription = shown;
    // A record that is only being looked at stays as it is stored.
    if (!m_description || form().status() == FormStatus::Browse || form().setfilter())
        return;
    Binding target = m_description;
    for (Record* record : form().records())
        target.describeFrom(*record);
    target.set(target.field() ? target.field()->fit(text) : Value(text));
}

void tmqkeyinput::describeFrom(Row found)
{
    if (m_describe)
        return setDescription(m_describe(GridRow(found, -1)));
    // A name that a new dossier brings shows in the user's language, and is copied as it is stored.
    const QString stored = m_lookup.descriptionOf(found);
    const Field* described = m_lookup.updatefield.field;
    setDescription(stored, described && described->shippedNames ? shippedName(stored) : stored);
}

void tmqkeyinput::updatechild()
{
    std::optional<Row> found = form().setfilter() || m_acceptMaster ? std::nullopt : row();
    if (found)
        describeFrom(*found);
    else if (form().setfilter())
        m_shownDescription.clear();
    else if (m_description && (!m_updateobjectblank || m_alloweditname || form().status() == FormStatus::Browse))
        m_shownDescription = m_description.get().toString();
    else if (m_updateobjectblank && !m_alloweditname)
        setDescription({});
    setToolTipOnce(lineEdit(), found ? toolTipOf(*found).left(longestToolTip) : QString());
}

QString tmqkeyinput::toolTipOf(Row& found) const
{
    if (!m_tooltipexpr.isEmpty())
        return Expression::parse(m_tooltipexpr).evaluate(Scope(found)).toString().trimmed();
    return m_tooltip ? m_tooltip(GridRow(found, -1)) : QString();
}

std::optional<Value> tmqkeyinput::parse(const QString& typed) const
{
    return FluentText::parse(isPadded(typed) ? padded(typed) : typed);
}

bool tmqkeyinput::isPadded(const QString& typed) const
{
    return m_lookup.nulllead && Decimal::leading(typed.trimmed()) > 0;
}

QString tmqkeyinput::padded(const QString& typed) const
{
    // Not the width of the bound place, which may serve tables with codes of several lengths.
    return NullLead(typed, m_nullleadpos > 0 ? m_nullleadpos : m_lookup.mainindex.codeField().width);
}

/// Replaces the code that is being checked.
void tmqkeyinput::putCode(const QString& text)
{
    setText(text);
    storeInput();
}

void tmqkeyinput::setvalue(const QString& text)
{
    const Value before = value();
    setValue(Value::parse(before.isNull() ? ValueType::Text : before.type(), text).value_or(before));
    if (value() != before && form().status() != FormStatus::Browse && !form().setfilter())
        Change();
}

void tmqkeyinput::enter(const QString& text)
{
    setFocus();
    if (!isActive())
        return;
    setText(text);
    moveOn();
}

// Validation

bool tmqkeyinput::validate(LeftBy how)
{
    if (m_acceptMaster && how != LeftBy::Enter && how != LeftBy::Tab)
        return true;
    m_invalidinput = false;
    for (Verdict verdict = judge(); verdict != Verdict::Accepted; verdict = judge()) {
        if (verdict == Verdict::Refused && m_allowinvalidinput) {
            m_invalidinput = true;
            break;
        }
        if (!m_refusalExplained)
            Dsp_Message(translated("Ongeldige invoer !"), MessageKind::Warning);
        const bool browses = verdict == Verdict::Refused && ms_browse && !m_acceptMaster;
        const std::optional<QString> chosen = browses ? chooseInSearch(searchForm()) : std::nullopt;
        if (!chosen)
            return false;
        putCode(*chosen);
    }
    updatechild();
    if (m_exitfield)
        m_exitfield();
    return true;
}

tmqkeyinput::Verdict tmqkeyinput::judge()
{
    // What another workstation has added or removed meanwhile counts.
    m_foundFor = {};
    m_refusalExplained = false;
    if (code().isEmpty() && m_allowblank && !m_acceptMaster)
        return Verdict::Accepted;
    if (isPassedAsStored())
        return Verdict::Accepted;
    if (!m_checkok())
        return Verdict::RefusedAtOnce;
    if (m_acceptMaster)
        return acceptMasterKey() ? Verdict::Accepted : Verdict::RefusedAtOnce;
    if (!offerQuickSearch())
        return Verdict::RefusedAtOnce;
    if (code().isEmpty() || !(row() || creatie()))
        return Verdict::Refused;
    Row found = *row();
    return !m_endcheck || m_endcheck(GridRow(found, -1)) ? Verdict::Accepted : Verdict::Refused;
}

/// A code that the user passes without changing it, as its record or line was stored, stays as it stands: it is not
/// searched, refused or emptied. It may name a row of another table than the one that the input looks in now, as a
/// line made from an order names an article, or a row that is no longer there.
bool tmqkeyinput::isPassedAsStored() const
{
    const Record* stored = source().record();
    const Field* field = source().field();
    return !m_acceptMaster && stored && field && !stored->isNew() && value() == oldvalue() &&
           stored->getStored(*field) == value();
}

bool tmqkeyinput::acceptMasterKey()
{
    if (code().isEmpty())
        return false;
    if (m_group && m_group.get().isEmpty()) {
        Dsp_Message(translated("Groepscode mag niet leeg gelaten worden"));
        return false;
    }
    return m_acceptMaster();
}

/// Lets the user choose among the rows in which a text occurs that is no code. False when nothing came of that.
bool tmqkeyinput::offerQuickSearch()
{
    const FormRef& quick = m_lookup.nulllead_searchform;
    if (code().isEmpty() || isPadded(code()) || row() || !isFormRegistered(quick) ||
        (m_nullleadCondition && !m_nullleadCondition()))
        return true;
    const std::optional<SearchResult> chosen = quendral::search(quick, m_lookup, request(m_quickFilter));
    putCode(chosen ? take(*chosen) : QString());
    return chosen && m_checkok();
}

/// Offers to create the code; true when it exists afterwards.
bool tmqkeyinput::creatie()
{
    if (!isFormRegistered(m_creaform) || !confirm(translated("Code bestaat niet, wenst u ze aan te maken")))
        return false;
    runForm(m_creaform, {code()});
    m_foundFor = {};
    const qint64 number = code().toLongLong();
    if (row() && !m_lookup.bestandscode.isEmpty() && number > 0)
        RegisterKey(m_lookup.bestandscode, number);
    return row().has_value();
}

} // namespace quendral
