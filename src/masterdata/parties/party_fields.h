#pragma once

// What the forms of customers and suppliers have in common.

#include "ui/forms.h"

namespace quendral {

/// The digits of a customer's or supplier's code.
inline constexpr int partyCodeWidth = 6;
/// The room on screen for a name, a street or an e-mail address.
inline constexpr int addressWidth = 32;
/// The room in a column of a search: for a name or a street, and for a number or another short text.
inline constexpr int textRoom = 22;
inline constexpr int numberRoom = 14;

/// The same choices with their texts in capitals.
ChoiceSource inCapitals(const ChoiceSource& rows);

/// The terms of payment, in French for a French-speaking user.
ChoiceSource paymentTermChoices();
/// The terms of delivery in capitals, in the order of their text; in French for a French-speaking user.
ChoiceSource deliveryTermChoices();

/// A list of statuses. The Tab key skips it, so Alt+S goes there.
tmqcombo& statusChoice(tmqform& form, Binding status, ChoiceSource statuses);

/// The country of an address. Leaving it sets the prefix of the VAT number.
tmqcombo& countryChoice(ControlFactory& f, QString& country, QString& vatPrefix);

/// The look-up name (opvraag). Leaving it fills a name that is still empty.
tmqtextbox& lookupNameField(ControlFactory& f, QString& lookupName, QString& name);

/// Gives a form the word that an edition's settings have for its parties or sites, if they have one.
void takeEditionCaption(tmqform& form, const QString& word);

/// For `valid`: an action that runs whenever a control is left, changed or not.
Check onLeaving(Action action);

/// The key for a code of table `sector`.
tmqkeyinput& regionKey(ControlFactory& f, QString& region);

} // namespace quendral
