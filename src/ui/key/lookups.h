#pragma once

#include "platform/db/lookup.h"

/// How each master table is looked up.
namespace quendral::lookups {

// Parties
extern const Lookup& klant;        ///< customers
extern const Lookup& leverancier;  ///< suppliers
extern const Lookup& transporteur; ///< transporters
extern const Lookup& verwerker;    ///< waste processors
extern const Lookup& firma;        ///< firms

// Products
extern const Lookup& produkt;        ///< products of internal and third-party weighings
extern const Lookup& aanvoer;        ///< incoming products
extern const Lookup& afvoer;         ///< outgoing products
extern const Lookup& stroom;         ///< product streams
extern const Lookup& categorie;      ///< product categories
extern const Lookup& selecties;      ///< sets of selections that a weighing ticks
extern const Lookup& recept;         ///< recipes
extern const Lookup& voorwaarden;    ///< conditions printed with a product
extern const Lookup& berekening;     ///< calculations of the net weight
extern const Lookup& toeslag;        ///< surcharges of a weighing
extern const Lookup& factuurToeslag; ///< surcharges of an invoice
extern const Lookup& order;          ///< weighing orders
extern const Lookup& betonOrder;     ///< concrete orders

// Places
extern const Lookup& herkomst;   ///< origins
extern const Lookup& bestemming; ///< destinations
extern const Lookup& silo;       ///< silos
extern const Lookup& locatie;    ///< batch locations
extern const Lookup& grond;      ///< soil projects; the data form is the edition's
extern const Lookup& grondLot;   ///< soil lots
extern const Lookup& postnummer; ///< post codes
extern const Lookup& sector;     ///< regions

// Vehicles
extern const Lookup& tarra;     ///< number plates
extern const Lookup& oplegger;  ///< trailers
extern const Lookup& chauffeur; ///< drivers
extern const Lookup& container; ///< containers
extern const Lookup& laadmax;   ///< load limits
extern const Lookup& badge;     ///< badges

// Information files
extern const Lookup& infobestand1;
extern const Lookup& infobestand2;
extern const Lookup& info1;
extern const Lookup& info2;
extern const Lookup& info4;

// Set-up
extern const Lookup& printer;          ///< ticket printers
extern const Lookup& printerdriver;    ///< drivers of port printers
extern const Lookup& ticket;           ///< ticket layouts
extern const Lookup& afdrukinstelling; ///< ticket print settings
extern const Lookup& aanduider;        ///< indicator types
extern const Lookup& badgetoestel;     ///< badge reader types
extern const Lookup& touchscreen;      ///< touch terminal types
extern const Lookup& gebruikersgroep;  ///< user groups

// Reference codes
extern const Lookup& taal;        ///< languages
extern const Lookup& titel;       ///< salutations
extern const Lookup& leveringsvw; ///< terms of delivery
extern const Lookup& betalingsvw; ///< terms of payment
extern const Lookup& klanttype;   ///< customer types
extern const Lookup& levtype;     ///< supplier types
extern const Lookup& eenheid;     ///< units
extern const Lookup& land;        ///< countries
extern const Lookup& munt;        ///< currencies
extern const Lookup& rekening;    ///< ledger accounts

} // namespace quendral::lookups
