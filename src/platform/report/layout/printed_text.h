#pragma once

#include "platform/report/definition/text_template.h"
#include "platform/report/layout/report_rows.h"

namespace quendral {

/// A template that is ready to print: translated, and knowing the fields behind its values.
class PrintedText {
public:
    /// Without a translator the fixed texts stay as they are.
    PrintedText(const QString& content, ReportNumberFormat format, ReportRows& rows,
                const ReportTranslator& translator);

    /// The value of a sole expression, in its own type; else the whole as a text.
    Value value() const;
    /// What value() gave, as it is printed.
    QString toText(const Value& value) const
    {
        return partText(value, m_parts.size() == 1 ? formatNow(m_parts[0].format) : ReportNumberFormat());
    }
    QString text() const { return toText(value()); }

    /// The field that a sole expression reads, or null.
    const Field* field() const { return m_isSole ? m_parts[0].field : nullptr; }
    bool readsPageNumber() const { return m_readsPageNumber; }

private:
    struct Part : TextTemplate::Part {
        ReportNumberFormat format;
        const Field* field = nullptr;
        bool isOfRow = false; ///< Nothing but a field of the printed row, which is read without the interpreter.
    };
    Value partValue(const Part& part) const;
    QString partText(const Value& value, const ReportNumberFormat& format) const;
    /// The format with the decimals that its name gives for this row.
    ReportNumberFormat formatNow(const ReportNumberFormat& format) const;

    const ReportRows* m_rows;
    std::vector<Part> m_parts;
    Expression m_decimals; ///< what gives the decimals, when the format names it
    QString m_yes;
    bool m_isSole = false;
    bool m_readsPageNumber = false;
};

} // namespace quendral
