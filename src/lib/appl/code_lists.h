#pragma once

#include "platform/base/value.h"

#include <QList>
#include <QStringList>

namespace quendral {

/// A row of a choice list: the text that is shown and the code that is stored.
struct Code {
    QString text;
    Value code;

    bool operator==(const Code&) const = default;
};

using CodeList = QList<Code>;

/// The text of a code; empty when the list lacks it.
QString textOf(const CodeList& list, const Value& code);

/// The lists that forms throughout the program choose from. Their texts are Dutch, and translated like captions.
namespace lists {

// Built by DefPublic()
extern CodeList tbtw;      ///< VAT codes: those with a rate, then the special ones
extern CodeList tklstatus; ///< customer statuses
extern CodeList tlvstatus; ///< supplier statuses
extern CodeList tpgk;      ///< the price categories that have a name
extern CodeList uursrt;    ///< kinds of hours

// Built by appl.initdos()
extern CodeList tfirma;                    ///< the firms, by number
extern CodeList tBadgeControleToepassing;  ///< what a badge reader is used for
extern CodeList tBadgeControleToepassing2; ///< directions in the badge log

/// The languages of the program itself, which a dossier without a language table of its own has.
extern const CodeList programLanguages;
/// The languages; opening a dossier replaces them by the rows of its language table, if that has any.
extern CodeList talen;

// Weighing
extern const CodeList tweegtype;            ///< gross, tare, tractor, trailer
extern const CodeList tArtikelPrijsEenheid; ///< price units
extern const CodeList tFacturatieType;      ///< how weighings are grouped on an invoice

// Customers and suppliers
extern const CodeList tKlantSoort;               ///< VAT kinds of a customer
extern const CodeList soort;                     ///< the same, with shorter texts
extern const CodeList tStatusOndernemingsnummer; ///< outcomes of a company-number check
extern const CodeList tLogTypes;                 ///< kinds of entries in a customer's log
extern const CodeList tsrtkredlim;               ///< kinds of credit limit
extern const CodeList bezoeksoort;               ///< kinds of visit
extern const CodeList burg;                      ///< marital statuses
extern const CodeList geslacht;                  ///< sexes

// Documents and articles
extern const CodeList fak;             ///< invoicing frequencies
extern const CodeList vznfak;          ///< delivery notes per invoice
extern const CodeList vznpr;           ///< prices on delivery notes
extern const CodeList fakprj;          ///< ways to invoice a project
extern const CodeList toffstatus;      ///< quotation statuses
extern const CodeList tDocumentOpmaak; ///< text formats of document lines
extern const CodeList tIncoterms;      ///< delivery terms
extern const CodeList ttoeslag;        ///< kinds of surcharge
extern const CodeList tformule;        ///< price formulas
extern const CodeList tarttype;        ///< article statuses
extern const CodeList tArtType;        ///< the same, with promotions

// Payments and accounting
extern const CodeList betaling;         ///< what a payment term counts from
extern const CodeList tbetwijze;        ///< payment methods
extern const CodeList tbetkost;         ///< who bears the charges of a payment
extern const CodeList tBetaling_kosten; ///< the same, in the codes of SEPA messages
extern const CodeList tbetrubriek;      ///< payment sections
extern const CodeList tDomSoort;        ///< direct-debit schemes
extern const CodeList tBtwInf;          ///< VAT information of an account
extern const CodeList aard;             ///< kinds of fees

// Calendar and printing
extern const CodeList tMaanden;          ///< months
extern const CodeList tKwartaal;         ///< quarters
extern const CodeList tdagen;            ///< days of the week, from Monday
extern const CodeList tfrequentie;       ///< frequencies
extern const CodeList tTermijn_Diensten; ///< terms of a service
extern const CodeList Lades;             ///< paper trays, by the number of the paper source

/// Builds the lists that depend on settings; part of DefPublic().
void buildFromSettings();
/// Builds the lists of the firms and the badge readers; part of appl.initdos().
void buildForDossier();

} // namespace lists
} // namespace quendral
