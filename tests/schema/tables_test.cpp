/*
 * Checks the declared schema in two ways. The parameterised tests write rows to a real database on
 * either engine and look them up through the indexes; the plain tests compare the declarations
 * with one another and need no database. Several tests loop over schemaTables(), so a new table,
 * field, index or reference is covered as soon as it is declared there.
 */
#include "platform/db/data.h"
#include "schema/codes/products.h"
#include "schema/codes/weighing.h"
#include "schema/klprz.h"
#include "schema/tables.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "support/db/test_database.h"

#include <gtest/gtest.h>

namespace quendral {
namespace {

// The tests do not name the member: creating it is enough, as insert, findById and Cursor are
// given no database.
class TablesTest : public testing::TestWithParam<Engine> {
    TestDatabase m_database{schemaTables(), GetParam()};
};

/// A value that uses all the room in the field.
Value widestValue(const Field& field)
{
    switch (field.type) {
    // A letter outside ASCII takes two bytes in UTF-8, so this fails if the width is counted in
    // bytes instead of characters.
    case FieldType::Text: return QString(field.width, u'É');
    case FieldType::Memo: return QString(1000, u'é');
    case FieldType::Integer:
    case FieldType::Decimal: {
        // The point counts in the width: width 8 with 2 decimals puts it at position 5, giving
        // 99999.99.
        QString digits(field.width, '9');
        if (field.decimals > 0)
            digits[field.width - field.decimals - 1] = '.';
        return field.convert(digits);
    }
    case FieldType::Logical: return true;
    case FieldType::Date:
    case FieldType::DateTime: return field.convert("2026-12-26");
    // Zero bytes show whether the length is kept, as text handling would stop at the first.
    case FieldType::Blob: return QByteArray(3, '\0');
    }
    return {};
}

TEST_P(TablesTest, EveryTableKeepsAFullRowAndFindsItByEveryIndex)
{
    for (const Table* table : schemaTables().tables()) {
        SCOPED_TRACE(qPrintable(table->name()));
        Row written(*table);
        for (const Field& field : table->fields())
            written.set(field, widestValue(field));
        insert(written);

        // value() throws when the row is not found, which ends the test here.
        const Row read = findById(*table, written.rowId()).value();
        for (const Field& field : table->fields())
            EXPECT_EQ(read.get(field), widestValue(field)) << qPrintable(field.name);
        // An index may leave rows out, so the row need not be found by every one; the lookup must
        // agree with what the cursor on that index says of the row.
        for (const Index& index : table->indexes())
            EXPECT_EQ(exists(index, index.keyOf(read)), Cursor<>(index).shows(read)) << qPrintable(index.name());
    }
}

TEST_P(TablesTest, WeighingNumbersAreUniqueOnceTheyAreFilled)
{
    const auto add = [](const char* code, const char* number) {
        Weeg wg;
        wg.wg_code = code;
        wg.wg_nr = number;
        insert(wg);
    };
    // Two weighings without a number may exist side by side; the clash comes with the second
    // 000001.
    add("00000001", "");
    add("00000002", "");
    add("00000003", "000001");
    EXPECT_THROW(add("00000004", "000001"), DuplicateError);
}

TEST_P(TablesTest, ABufferedWeighingIsOpenThenDueForImportThenNeither)
{
    Weeg2 wg;
    wg.wg_code = "00000001";
    wg.wg_badge = "000007";
    wg.wg_status = WeegStatus::Open;
    // Saves the same object again after each change, so one row moves through the states. The
    // import half asks whether that whole index is empty, which works because this is the only
    // row.
    const auto openAndDue = [&] {
        save(wg);
        return std::pair(exists(Weeg2::badgedat, wg.wg_badge), !Cursor(Weeg2::import).isEmpty());
    };
    EXPECT_EQ(openAndDue(), std::pair(true, false));
    wg.wg_status = WeegStatus::Complete;
    EXPECT_EQ(openAndDue(), std::pair(false, true));
    wg.wg_transfer = true;
    EXPECT_EQ(openAndDue(), std::pair(false, false));
}

TEST(Tables, EveryReferenceNamesATableWhoseCodesItCanHold)
{
    int references = 0;
    for (const Table* table : schemaTables().tables()) {
        for (const Reference& reference : table->references()) {
            ++references;
            const QString name = table->name() + '.' + reference.field->name;
            ASSERT_FALSE(reference.tables().isEmpty()) << qPrintable(name);
            for (const QString& target : reference.tables()) {
                const Table* named = schemaTables().find(target);
                ASSERT_TRUE(named && named->declaredLookup()) << qPrintable(name) << " names " << qPrintable(target);
                // The last segment of the lookup index is taken as the code. A text reference must
                // be at least as wide: a code of 6 does not fit in a field of 4. Numbers are
                // exempt from this comparison.
                const Field& code = *named->indexes()[named->declaredLookup()->index].segments.back().field;
                EXPECT_TRUE(reference.field->valueType() == ValueType::Number || code.width <= reference.field->width)
                    << qPrintable(name) << " is narrower than " << qPrintable(code.name);
            }
            if (reference.description)
                EXPECT_EQ(reference.description->type, FieldType::Text) << qPrintable(name);
        }
    }
    // Without this the test would also pass if the loops found no reference at all.
    EXPECT_GT(references, 0);
}

TEST(Tables, AWeighingsProductIsOfTheTableThatItsKindSays)
{
    // The letter of a price line says it as the weighing's kind does, so each declaration agrees with the rule.
    const auto referenceOf = [](const Table& table, const Field& field) {
        const auto& all = table.references();
        // Compares addresses, not names, so the field must be the table's own object, as fieldOf
        // gives it.
        const auto found = std::ranges::find(all, &field, &Reference::field);
        return found == all.end() ? Reference() : *found;
    };
    const Reference product = referenceOf(Weeg::staticTable(), fieldOf(&Weeg::wg_prod));
    const Reference priced = referenceOf(Klprz::staticTable(), fieldOf(&Klprz::kp_prod));
    ASSERT_EQ(product.by, &fieldOf(&Weeg::wg_soort));
    // The weighing looks its table up by the number of the kind, the price line by the letter that
    // ProductTable gives for that number.
    for (int soort = 0; soort <= Soort::ByProduct; ++soort)
        EXPECT_EQ(product.tableFor(soort), priced.tableFor(QString(ProductTable::of(soort)))) << soort;
    EXPECT_EQ(priced.tables(), (QStringList{"praanv", "prafvoer", "produkt"}));
}

// Runs each TEST_P above twice, once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, TablesTest, testing::Values(Engine::Embedded, Engine::Server));

} // namespace
} // namespace quendral
