#pragma once

#include <QFrame>
#include <array>

#include "ui/core/AppContext.h"
#include "ui/setup/CashSettingsInput.h"

class FieldRefusal;
class LiveNumberField;
class QLineEdit;

// The "blinds" tab in cash mode: one card with the six numbers of the cash game, in two columns. Every
// edit is stored at once; there is nothing to save. A number a field refuses is not stored, and the field
// says why.
class CashSettingsForm final : public QFrame {
    Q_OBJECT
public:
    explicit CashSettingsForm(const AppContext& context, QWidget* parent = nullptr);
    ~CashSettingsForm() override;

    QLineEdit* field(CashField field) const { return m_fields[static_cast<std::size_t>(field)]; }
    FieldRefusal* refusal(CashField field) const { return m_refusals[static_cast<std::size_t>(field)]; }

private:
    void refresh();

    const AppContext& m_context;
    std::array<QLineEdit*, 6> m_fields{};
    std::array<FieldRefusal*, 6> m_refusals{};
    std::array<LiveNumberField*, 6> m_live{};
};
